# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install`
# puts in place, with its library dependencies computed by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME quadratic)
set(CPACK_PACKAGE_VENDOR "The Quadratic Equation developers")
set(CPACK_PACKAGE_CONTACT "The Quadratic Equation developers <quadratic@kvadratnoe.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solve quadratic equations typed as text")
# The extended description: lines of at most 80 characters, as Debian requires.
set(CPACK_PACKAGE_DESCRIPTION
    "A one-window desktop program for pupils and teachers: type an equation such\n"
    "as 2x^2-7x+9=0, press Solve («Решить»), and see whether it is a full or an\n"
    "incomplete quadratic equation and its real roots, rounded to 0 to 6 digits.\n"
    "All texts are Russian. quadratic-cli runs the same logic on the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Russian texts for the context menus and standard dialogs, the font of the steps with
# every sign they write, and FLINT, loaded when a polynomial is first factored, are not linked,
# so dpkg-shlibdeps cannot find them; CPack adds the libraries it finds to this list.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-translations-l10n, fonts-dejavu-core, ${QUADRATIC_FLINT_PACKAGE}")
# The fallback font stands in for the one the window asks for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")

include(CPack)
