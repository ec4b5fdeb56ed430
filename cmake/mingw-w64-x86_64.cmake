# Builds Windows x86-64 programs on Linux with mingw-w64 (posix threads) and runs them under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-compilers.cmake)

# Without -static a program needs the compiler's DLLs beside it, and Wine, not finding them,
# ends it without a word.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest and test discovery start each program through Wine, in a Wine prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
