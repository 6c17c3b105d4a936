# What `cmake --install BUILD --prefix P` puts where:
#   P/bin/talvoren, P/bin/talvoren-cli                 the programs
#   P/share/talvoren/guide.html, .../example/           the user guide and the example tournament
#   P/share/man/man1/talvoren.1.gz, talvoren-cli.1.gz   manual pages (the CLI's made from its help texts)
#   P/share/applications, icons/hicolor, mime/packages, metainfo   the desktop entry, icon, file type, AppStream
# The programs find the guide relative to their own folder (platform/program_files.h), so the tree can be
# moved as a whole.
include(GNUInstallDirs)

set(talvoren_data ${CMAKE_SOURCE_DIR}/data)
set(talvoren_share ${CMAKE_INSTALL_DATADIR}/talvoren)

if(TALVOREN_GUI)
  install(TARGETS talvoren RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS talvoren-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/guide.html DESTINATION ${talvoren_share})

# The example tournament is built by the driver itself (examples/make-example) and installed with its sources.
if(NOT CMAKE_CROSSCOMPILING)
  set(example_tur ${CMAKE_BINARY_DIR}/example/example.tur)
  add_custom_command(
    OUTPUT ${example_tur}
    COMMAND ${CMAKE_COMMAND} -E env TALVOREN_CLI=$<TARGET_FILE:talvoren-cli>
            ${CMAKE_SOURCE_DIR}/examples/make-example ${example_tur}
    DEPENDS talvoren-cli ${CMAKE_SOURCE_DIR}/examples/make-example ${CMAKE_SOURCE_DIR}/examples/example.script
            ${CMAKE_SOURCE_DIR}/examples/players.txt
    COMMENT "Building the example tournament"
    VERBATIM)
  add_custom_target(talvoren_example ALL DEPENDS ${example_tur})
  install(FILES ${example_tur} ${CMAKE_SOURCE_DIR}/examples/players.txt ${CMAKE_SOURCE_DIR}/examples/example.script
          DESTINATION ${talvoren_share}/example)
endif()

if(WIN32)
  return()  # no freedesktop places and no manual pages on Windows
endif()

# The Latin-ASCII table of the Windows build, made from ICU (not built by default; see the tool).
add_executable(talvoren_make_latin_ascii_table EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/make_latin_ascii_table.cpp)
target_link_libraries(talvoren_make_latin_ascii_table PRIVATE talvoren_platform)
target_compile_options(talvoren_make_latin_ascii_table PRIVATE ${TALVOREN_WARNINGS})

# Manual pages, compressed as Debian wants them (gzip -n: no name or time stamp, so builds are reproducible).
add_executable(talvoren_make_manpage ${CMAKE_SOURCE_DIR}/tools/make_manpage.cpp)
target_link_libraries(talvoren_make_manpage PRIVATE talvoren_cli_lib)
target_compile_options(talvoren_make_manpage PRIVATE ${TALVOREN_WARNINGS})
set(man_dir ${CMAKE_BINARY_DIR}/man)
configure_file(${talvoren_data}/talvoren.1.in ${man_dir}/talvoren.1 @ONLY)
find_program(TALVOREN_GZIP gzip)
set(man_pages ${man_dir}/talvoren-cli.1)
if(TALVOREN_GUI)
  list(APPEND man_pages ${man_dir}/talvoren.1)
endif()
if(TALVOREN_GZIP)
  add_custom_command(
    OUTPUT ${man_dir}/talvoren-cli.1 ${man_dir}/talvoren-cli.1.gz ${man_dir}/talvoren.1.gz
    COMMAND talvoren_make_manpage ${man_dir}/talvoren-cli.1
    COMMAND ${TALVOREN_GZIP} -9nc ${man_dir}/talvoren-cli.1 > ${man_dir}/talvoren-cli.1.gz
    COMMAND ${TALVOREN_GZIP} -9nc ${man_dir}/talvoren.1 > ${man_dir}/talvoren.1.gz
    DEPENDS talvoren_make_manpage ${man_dir}/talvoren.1
    COMMENT "Writing the manual pages")
  list(TRANSFORM man_pages APPEND .gz OUTPUT_VARIABLE man_installed)
else()
  add_custom_command(
    OUTPUT ${man_dir}/talvoren-cli.1
    COMMAND talvoren_make_manpage ${man_dir}/talvoren-cli.1
    DEPENDS talvoren_make_manpage
    COMMENT "Writing the manual page of talvoren-cli")
  set(man_installed ${man_pages})
endif()
add_custom_target(talvoren_manpages ALL DEPENDS ${man_installed})
install(FILES ${man_installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The desktop entry, the icon, the file type of *.tur and the AppStream metadata.
if(TALVOREN_GUI)
  install(FILES ${talvoren_data}/talvoren.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
install(FILES ${talvoren_data}/icons/talvoren.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${talvoren_data}/icons/talvoren-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME talvoren.png)
endforeach()
install(FILES ${talvoren_data}/talvoren-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME talvoren.xml)
if(TALVOREN_GUI)
  configure_file(${talvoren_data}/org.talvoren.Talvoren.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/org.talvoren.Talvoren.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/org.talvoren.Talvoren.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
