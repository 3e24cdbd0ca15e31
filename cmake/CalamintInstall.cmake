# What `cmake --install` puts where. The desktop entry is written at install
# time, so that its Exec names the installed program under whatever prefix
# the install uses (DESTDIR staging included).
include(GNUInstallDirs)

install(TARGETS calamint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Everything the build made for share/calamint: the dictionary and whatever
# other features add there (completion files, languages, help).
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/calamint DESTINATION ${CMAKE_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/man/calamint.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/calamint-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME calamint.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/calamint.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(CODE "set(CM_BINDIR \"${CMAKE_INSTALL_BINDIR}\")\nset(CM_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/install_desktop_entry.cmake)
