# `cmake --install`: the installed layout. Proplens and proplens-cli in bin/; the
# companions with their caption files in lib/proplens/tools, linked from bin/; the
# shipped files read-only in share/proplens, whose "tools" links the companions' folder
# so that a user's data folder can show them in the Tools menu; the desktop entries,
# icons, AppStream metainfo and file types where the desktop looks for them.
set(PL_ID "com.corvalendesigns")
set(PL_DESKTOP_SRC "${CMAKE_SOURCE_DIR}/data/desktop")
set(PL_ICONS_SRC "${CMAKE_SOURCE_DIR}/data/icons")

install(TARGETS Proplens proplens-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS PLBackup PLUpdater RUNTIME DESTINATION "${PL_INSTALL_TOOLS_DIR}")
install(FILES "${CMAKE_SOURCE_DIR}/src/backup/PLBackup.desktop" "${CMAKE_SOURCE_DIR}/src/updater/PLUpdater.desktop"
    DESTINATION "${PL_INSTALL_TOOLS_DIR}")

install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/conf" "${CMAKE_SOURCE_DIR}/data/help" "${CMAKE_SOURCE_DIR}/data/lib"
    "${CMAKE_SOURCE_DIR}/data/samples" DESTINATION "${PL_INSTALL_SHIPPED_DIR}")

# Relative links, made inside the staging folder too (DESTDIR, CPack).
file(RELATIVE_PATH pl_tools_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${PL_INSTALL_TOOLS_DIR}")
file(RELATIVE_PATH pl_tools_from_shipped "${CMAKE_INSTALL_FULL_DATADIR}/proplens"
    "${CMAKE_INSTALL_PREFIX}/${PL_INSTALL_TOOLS_DIR}")
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    foreach(program PLBackup PLUpdater)
        file(CREATE_LINK \"${pl_tools_from_bin}/\${program}\" \"\${root}/${CMAKE_INSTALL_BINDIR}/\${program}\" SYMBOLIC)
    endforeach()
    file(CREATE_LINK \"${pl_tools_from_shipped}\" \"\${root}/${PL_INSTALL_SHIPPED_DIR}/tools\" SYMBOLIC)
")

foreach(program Proplens PLBackup PLUpdater)
    install(FILES "${PL_DESKTOP_SRC}/${PL_ID}.${program}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${PL_ICONS_SRC}/${PL_ID}.${program}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES "${PL_ICONS_SRC}/${size}x${size}/${PL_ID}.${program}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
    endforeach()
endforeach()
install(FILES "${PL_DESKTOP_SRC}/${PL_ID}.Proplens.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${PL_DESKTOP_SRC}/proplens-mime.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages"
    RENAME proplens.xml)

# The manual pages and the package's own documents (the copyright and the changelog),
# compressed as Debian keeps them.
set(pl_manuals "")
foreach(program Proplens PLBackup PLUpdater proplens-cli)
    set(manual "${CMAKE_BINARY_DIR}/man/${program}.1.gz")
    add_custom_command(OUTPUT "${manual}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/man"
        COMMAND gzip -9 -n -c "${CMAKE_SOURCE_DIR}/packaging/man/${program}.1" > "${manual}"
        DEPENDS "${CMAKE_SOURCE_DIR}/packaging/man/${program}.1"
        COMMENT "Compressing the manual page of ${program}")
    list(APPEND pl_manuals "${manual}")
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${pl_manuals})
install(FILES ${pl_manuals} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(pl_changelog "${CMAKE_BINARY_DIR}/changelog.gz")
add_custom_command(OUTPUT "${pl_changelog}"
    COMMAND gzip -9 -n -c "${CMAKE_SOURCE_DIR}/packaging/changelog" > "${pl_changelog}"
    DEPENDS "${CMAKE_SOURCE_DIR}/packaging/changelog"
    COMMENT "Compressing the changelog")
add_custom_target(package_changelog ALL DEPENDS "${pl_changelog}")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" "${pl_changelog}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/proplens")
