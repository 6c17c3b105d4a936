# The stand-ins of the platform interfaces that the tests and the benchmarks share: message boxes answered from
# a script and a print device that records. Without GoogleTest, so that the benchmarks build without the tests.
add_library(talvoren_test_doubles STATIC ${CMAKE_CURRENT_LIST_DIR}/scripted_messages.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/recording_print_device.cpp)
target_include_directories(talvoren_test_doubles PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(talvoren_test_doubles PUBLIC talvoren_core)
target_compile_options(talvoren_test_doubles PRIVATE ${TALVOREN_WARNINGS})
