# The Debian package of the program: `cpack` in a build folder makes
# orvane_<version>_<arch>.deb there (scripts/package runs it).
#
# It holds the install component Runtime alone (the program, its desktop
# entry and icons). CPack's DEB generator otherwise makes one package of
# every component, the toolkit's development files included, so it works
# per component here and is given just the one.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME orvane)
# <name>_<version>_<arch>.deb rather than CPack's own <Name>-<version>-Linux-Runtime.deb.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build folder; the package gets lean binaries.
set(CPACK_STRIP_FILES ON)

set(CPACK_PACKAGE_VENDOR Orvane)
set(CPACK_PACKAGE_CONTACT "Orvane <support@orvane.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://www.orvane.example/")  # gauge/Vendor.h
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated aircraft heading indicator")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A compass card that eases behind a fixed aircraft symbol inside a
bevelled bezel, every frame drawn off-screen by a render thread.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)

# The libraries' packages come from dpkg-shlibdeps. The fonts do not: the
# program loads Tahoma from /usr/share/wine/fonts and asks fontconfig for
# DejaVu Sans and WenQuanYi Micro Hei by name (app/fonts), which no library
# scan sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-dejavu-core, fonts-wqy-microhei")

include(CPack)
