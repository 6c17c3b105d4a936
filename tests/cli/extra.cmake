# The driver's tests call its commands in-process.
if(TARGET talvoren_cli_tests)
  target_link_libraries(talvoren_cli_tests PRIVATE talvoren_cli_lib)
endif()
# The concurrency test starts the real program in parallel processes.
if(TARGET talvoren_cli_tests)
  target_compile_definitions(talvoren_cli_tests PRIVATE TALVOREN_CLI_PATH="$<TARGET_FILE:talvoren-cli>")
  add_dependencies(talvoren_cli_tests talvoren-cli)
endif()
