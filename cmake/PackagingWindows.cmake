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

# The notices of the software of others that keywright.exe holds: Qt, and the parts it bundles
# that the link took in. The linker's map says which object files of Qt it took; the Qt build's
# record (attributions.json, written by scripts/build-qt-windows.sh) which parts each of them
# carries, with the licences' texts from the sources that were built.
set(attributions ${qt_prefix}/attributions.json)
if(NOT EXISTS ${attributions})
    message(FATAL_ERROR "The Qt for Windows in ${qt_prefix} has no record of the parts it bundles "
        "(attributions.json), which the installer's notices are made from: build it with "
        "scripts/build-qt-windows.sh.")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(link_map ${CMAKE_BINARY_DIR}/main/keywright.map)
target_link_options(keywright PRIVATE "LINKER:-Map=${link_map}")
set(notices ${CMAKE_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
add_custom_command(OUTPUT ${notices}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/third-party-notices.py
        ${link_map} ${attributions} ${notices} "KeyWright Typing Tutor ${PROJECT_VERSION}"
    DEPENDS keywright ${CMAKE_CURRENT_LIST_DIR}/third-party-notices.py ${attributions})
add_custom_target(third_party_notices ALL DEPENDS ${notices})
install(FILES ${notices} DESTINATION .)

# The installer shows the notices on a page of their own after the licence's, as a text to read
# rather than one to agree to. (NSIS's single quotes: CPack passes double ones on broken.)
string(CONCAT CPACK_NSIS_LICENSE_PAGE
    "!insertmacro MUI_PAGE_LICENSE '${CPACK_RESOURCE_FILE_LICENSE}'\n"
    "  !define MUI_PAGE_HEADER_TEXT 'Software of others'\n"
    "  !define MUI_PAGE_HEADER_SUBTEXT 'The notices of the software of others in KeyWright.'\n"
    "  !define MUI_LICENSEPAGE_TEXT_TOP 'KeyWright holds Qt and the parts of others it bundles.'\n"
    "  !define MUI_LICENSEPAGE_TEXT_BOTTOM 'These notices are installed beside the program, as THIRD-PARTY-NOTICES.txt.'\n"
    "  !define MUI_LICENSEPAGE_BUTTON '$(^NextBtn)'\n"
    "  !insertmacro MUI_PAGE_LICENSE '${notices}'\n"
    # The uninstaller's last words in its title, where Modern UI leaves a space.
    "  UninstallSubCaption 2 ': Completed'")

# CPack's uninstaller removes the program's own registry key but leaves the vendor's, empty.
set(vendor_key ${CMAKE_BINARY_DIR}/nsis-uninstall-vendor-key.nsh)
configure_file(${CMAKE_CURRENT_LIST_DIR}/nsis-uninstall-vendor-key.nsh.in ${vendor_key} @ONLY)
# A 64-bit installer for a 64-bit program, so that it runs wherever the program does: makensis
# makes a 32-bit one by default, which 64-bit Wine alone cannot start.
# The installer and its uninstaller carry the program's version and maker, as keywright.exe does,
# for Explorer's properties.
string(CONCAT CPACK_NSIS_DEFINES
    "Target amd64-unicode\n"
    "!include '${vendor_key}'\n"
    "!include '${CMAKE_CURRENT_LIST_DIR}/nsis-titles.nsh'\n"
    "VIProductVersion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0\n"
    "VIAddVersionKey /LANG=1033 ProductName '${CPACK_NSIS_PACKAGE_NAME}'\n"
    "VIAddVersionKey /LANG=1033 ProductVersion '${PROJECT_VERSION}'\n"
    "VIAddVersionKey /LANG=1033 CompanyName '${CPACK_PACKAGE_VENDOR}'\n"
    "VIAddVersionKey /LANG=1033 FileDescription '${CPACK_NSIS_PACKAGE_NAME} Setup'\n"
    "VIAddVersionKey /LANG=1033 FileVersion '${PROJECT_VERSION}'\n"
    "VIAddVersionKey /LANG=1033 LegalCopyright 'Copyright (C) ${KEYWRIGHT_COPYRIGHT}. GPL-3.0-or-later.'")

include(CPack)
