# Where everything goes on `cmake --install`; the desktop entry starts the program in
# its data folder, where it finds its background picture fon.bmp.
include(GNUInstallDirs)

set(QUADRATIC_APP_ID io.github.kvadratnoe.Quadratic)

install(TARGETS quadratic quadratic-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES assets/fon.bmp DESTINATION ${CMAKE_INSTALL_DATADIR}/quadratic)

install(FILES assets/quadratic.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
    RENAME ${QUADRATIC_APP_ID}.png)
install(FILES assets/quadratic.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${QUADRATIC_APP_ID}.svg)

# The data folder is known only when installing: `cmake --install --prefix` and the Debian
# package choose the prefix then.
set(desktop_entry ${CMAKE_CURRENT_BINARY_DIR}/${QUADRATIC_APP_ID}.desktop)
install(CODE "
    set(QUADRATIC_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/quadratic\")
    configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/data/${QUADRATIC_APP_ID}.desktop.in\"
        \"${desktop_entry}\" @ONLY)")
install(FILES ${desktop_entry}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${QUADRATIC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages are installed compressed, as Debian expects them.
add_custom_command(OUTPUT quadratic-cli.1.gz
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/data/quadratic-cli.1 > quadratic-cli.1.gz
    DEPENDS data/quadratic-cli.1)
add_custom_target(manpages ALL DEPENDS quadratic-cli.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quadratic-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
