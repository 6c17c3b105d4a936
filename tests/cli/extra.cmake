# The driver's tests call its commands in-process.
if(TARGET talvoren_cli_tests)
  target_link_libraries(talvoren_cli_tests PRIVATE talvoren_cli_lib)
endif()
# The concurrency test starts the real program in parallel processes.
if(TARGET talvoren_cli_tests)
  target_compile_definitions(talvoren_cli_tests PRIVATE TALVOREN_CLI_PATH="$<TARGET_FILE:talvoren-cli>")
  add_dependencies(talvoren_cli_tests talvoren-cli)
endif()

# scripts/run where there is no display: one line that points to the command-line driver, not Qt's plugin error.
if(TALVOREN_GUI)
  add_test(NAME scripts.run_without_display
           COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TALVOREN_PREBUILT=${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR}/scripts/run ${CMAKE_BINARY_DIR}/no-such.tur)
  set_tests_properties(scripts.run_without_display PROPERTIES LABELS cli
    PASS_REGULAR_EXPRESSION "^scripts/run: no display to open the window on; use the command-line driver instead: [^\n]*/src/cli/talvoren-cli --help\n$")
endif()
