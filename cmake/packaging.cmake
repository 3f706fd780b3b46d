# The Debian package: "cpack -G DEB" in the build folder (or ./setup.sh package) makes
# quillory_VERSION-1_ARCH.deb from the install rules, its dependencies worked out from the
# programs by dpkg-shlibdeps.
set(QUILLORY_MAINTAINER "Brenvolt <quillory@brenvolt.invalid>" CACHE STRING "The package's maintainer")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillory)
set(CPACK_PACKAGE_VENDOR Brenvolt)
set(CPACK_PACKAGE_CONTACT "${QUILLORY_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminder program for the desktop")
# CPack puts the summary first and indents these lines; an empty line separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quillory keeps a list of up to 2000 named reminders, each with a
start date, one of 29 kinds of recurrence, days of notice, links to a web
address, a file and an e-mail address, and notes. Started at log-on it checks
the list once and shows what falls due in pop-up windows; its main window
creates, edits and searches reminders and writes a report, a look-ahead and a
monthly calendar as web pages.

The package also holds quillory-cli, which reads the same data file for
scripts and terminals.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/brenvolt/quillory)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded, not linked, so dpkg-shlibdeps cannot see it: Qt's SVG plugins draw the main window's
# picture and the window icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Not linked, but used: the fonts the windows ask for have these stand-ins, links open
# through xdg-open, Wayland sessions need Qt's plugin for it, and Qt's own texts (Yes, No, the file
# dialogs) come in the user's language from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core, xdg-utils, qt6-wayland, qt6-translations-l10n")
include(CPack)
