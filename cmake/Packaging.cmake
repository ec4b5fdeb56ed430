# `cpack -G DEB` in the build directory makes a Debian package of the tutor.
set(CPACK_PACKAGE_NAME keywright)
set(CPACK_PACKAGE_VENDOR "The KeyWright Project")
set(CPACK_PACKAGE_CONTACT "The KeyWright Project <keywright@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Typing tutor: a timed phrase test and an alphabet drill")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://keywright.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The stand-in face for the layouts' font, and the plugin that opens an X display.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
