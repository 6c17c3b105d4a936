# The installed tree and the Debian package, checked with the tools a desktop and Debian use on them.
find_program(TALVOREN_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(TALVOREN_APPSTREAMCLI appstreamcli)
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME install.tree
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_tree_test.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_BINARY_DIR}/test-scratch/install-tree $<IF:$<BOOL:${TALVOREN_GUI}>,ON,OFF>)
  set_tests_properties(install.tree PROPERTIES LABELS install)
endif()
if(NOT CMAKE_CROSSCOMPILING AND NOT TALVOREN_SANITIZE)
  # The sanitizer build's programs need the sanitizer's run-time, which no package should depend on.
  add_test(NAME install.package
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_BINARY_DIR}/test-scratch/package $<IF:$<BOOL:${TALVOREN_GUI}>,ON,OFF>)
  set_tests_properties(install.package PROPERTIES LABELS install)
endif()
