# SPDX-FileCopyrightText: 2026 Quillora developers
# SPDX-License-Identifier: LicenseRef-proprietary
# The Debian package: "cpack -G DEB" in the build folder (scripts/package.sh
# builds and checks it). It holds what "cmake --install" installs, under /usr.
set(CPACK_PACKAGE_NAME quillora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillora developers")
set(CPACK_PACKAGE_CONTACT "Quillora developers <developers@quillora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Collatz trajectories in a table and a chart")
# The long description, wrapped as Debian's control files want it.
set(CPACK_PACKAGE_DESCRIPTION "Quillora computes the Collatz trajectory of a whole number of at most nine
digits, stores every step in an SQLite database, shows the steps in a grid
and as a line chart, logs each calculation and prints the chart. It speaks
Portuguese, German, English, Spanish, French and Italian.
.
For private, non-commercial use only.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quillora.example/)
# Libraries come from shlibdeps; the plugins Qt loads at run time (the SQLite
# driver, SVG pictures) are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6svg6, qt6-qpa-plugins")
# The design fonts and the face that stands in for them; Wayland sessions
# need Qt's Wayland platform (without it the program runs through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-dejavu-core, fonts-dejavu-extra, qt6-wayland")

include(CPack)
