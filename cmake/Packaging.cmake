# The packages of the tutor, made by cpack in the build directory.
set(CPACK_PACKAGE_NAME keywright)
set(CPACK_PACKAGE_VENDOR "The KeyWright Project")
set(CPACK_PACKAGE_CONTACT "The KeyWright Project <keywright@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Typing tutor: a timed phrase test and an alphabet drill")
set(CPACK_PACKAGE_DESCRIPTION [[
KeyWright is a small desktop typing tutor. One learner at a time practises
touch typing in one window, which shows the lesson, a box to type into, a
picture of the keyboard with the home keys in bold, and a hint line.

There are two lessons: a timed phrase test that ends in a words-per-minute
score, kept with the learner's name and the date in a score log, and an
untimed alphabet drill whose hint line names the hand and finger for each
next key.]])
set(CPACK_PACKAGE_HOMEPAGE_URL "https://keywright.example.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

include(${CMAKE_CURRENT_LIST_DIR}/DebianPackage.cmake)

include(CPack)
