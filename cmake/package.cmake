# A Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelmora)
set(CPACK_PACKAGE_VENDOR "The Quelmora project")
set(CPACK_PACKAGE_CONTACT "The Quelmora project <quelmora@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "see point symmetry by turning a copy of a figure")
set(CPACK_PACKAGE_DESCRIPTION
    "A classroom program about point symmetry. A six-cornered figure is drawn in
red around a centre point; a black copy of it is turned about that point, six
degrees per click. Point-symmetric figures fall onto themselves at 180
degrees. The interface is in Japanese.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: Qt's X11 platform plugin. The faces are built in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/quelmora/quelmora")

include(CPack)
