# The protections Debian builds its packages with, in every build of this tree for Linux: the
# program loads at a random address (PIE), its relocations are resolved at start-up and then made
# read-only (full RELRO with BIND_NOW), the C library's string and memory functions check their
# bounds (_FORTIFY_SOURCE), the stack is guarded against overruns and clashes, and indirect
# jumps are marked for the processor's control-flow checks (-fcf-protection). The sanitizer
# and fuzzing builds switch them off: their own checks watch memory, and the C library's checked
# functions would stop a fault before the sanitizer could say where it is.
option(KEYWRIGHT_HARDENING "Build with the compiler's and the linker's protections" ON)

# The Windows linker marks programs for address randomisation and no-execute data by itself.
if(NOT KEYWRIGHT_HARDENING OR WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Each flag only where this compiler knows it for this target.
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "KEYWRIGHT_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
        add_compile_options(${flag})
    endif()
endforeach()

# The checked functions need the optimiser; without it the C library warns and checks nothing.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)

if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
