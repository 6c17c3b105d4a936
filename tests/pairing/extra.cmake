# The matching tests check the solver against LEMON's maximum-weight perfect matching (headers only).
# Only the tests use it: the program never links it. SYSTEM keeps its warnings out of -Werror.
find_path(LEMON_INCLUDE_DIR lemon/matching.h)
if(TARGET talvoren_pairing_tests)
  if(LEMON_INCLUDE_DIR)
    target_include_directories(talvoren_pairing_tests SYSTEM PRIVATE ${LEMON_INCLUDE_DIR})
    target_compile_definitions(talvoren_pairing_tests PRIVATE TALVOREN_HAVE_LEMON=1)
  else()
    message(WARNING "LEMON (liblemon-dev) not found: the large matching comparisons are left out")
  endif()
endif()
