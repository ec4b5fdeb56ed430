# `cpack -G NSIS` in the Windows build directory makes KeyWright-<version>-setup.exe with
# makensis: the program and its licence in their own folder under Program Files, a Start menu
# entry with the program's icon, and an uninstaller that Windows lists under its installed
# programs.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME KeyWright)
set(CPACK_PACKAGE_VENDOR "The KeyWright Project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Typing tutor: a timed phrase test and an alphabet drill")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://keywright.example.org/")
set(CPACK_PACKAGE_FILE_NAME "KeyWright-${PROJECT_VERSION}-setup")
set(CPACK_PACKAGE_INSTALL_DIRECTORY KeyWright)
set(CPACK_PACKAGE_EXECUTABLES keywright "KeyWright Typing Tutor")
set(CPACK_NSIS_DISPLAY_NAME "KeyWright Typing Tutor")
set(CPACK_NSIS_PACKAGE_NAME "KeyWright Typing Tutor")
set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME keywright.exe)
set(CPACK_NSIS_MUI_ICON ${KEYWRIGHT_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KEYWRIGHT_ICON})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_STRIP_FILES ON)

# The licence, shown on the installer's licence page and installed beside the program, with the
# line ends Windows' editors expect.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/LICENSE.txt CONTENT "${licence}" @ONLY NEWLINE_STYLE CRLF)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt)
install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)

# CPack's uninstaller removes the program's own registry key but leaves the vendor's, empty.
set(vendor_key ${CMAKE_BINARY_DIR}/nsis-uninstall-vendor-key.nsh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/nsis-uninstall-vendor-key.nsh.in ${vendor_key} @ONLY)
# A 64-bit installer for a 64-bit program, so that it runs wherever the program does: makensis
# makes a 32-bit one by default, which 64-bit Wine alone cannot start.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include '${vendor_key}'")

include(CPack)
