# The driver's tests call its commands in-process.
if(TARGET talvoren_cli_tests)
  target_link_libraries(talvoren_cli_tests PRIVATE talvoren_cli_lib)
endif()
