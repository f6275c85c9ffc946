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

# Manual pages and the changelog are installed compressed, as Debian expects them; -n keeps
# the file's name and time out of the archive, so the same text gives the same bytes.
function(quadratic_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${output}
        DEPENDS ${source})
endfunction()
quadratic_gzip(data/quadratic.1 quadratic.1.gz)
quadratic_gzip(data/quadratic-cli.1 quadratic-cli.1.gz)
quadratic_gzip(data/changelog changelog.gz)
add_custom_target(compressed_docs ALL
    DEPENDS quadratic.1.gz quadratic-cli.1.gz changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quadratic.1.gz ${CMAKE_CURRENT_BINARY_DIR}/quadratic-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence as a machine-readable copyright file, and the changelog, whose latest entry
# must be the version being built.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/changelog)
file(STRINGS data/changelog latest_entry LIMIT_COUNT 1)
string(REGEX MATCH "^quadratic \\(([^)]*)\\)" latest_entry "${latest_entry}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "data/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()
install(FILES data/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
