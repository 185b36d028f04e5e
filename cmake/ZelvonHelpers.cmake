# Under the sanitizers, LeakSanitizer skips what the system libraries under the
# workbench (fontconfig, GTK, GLib, Pango) keep until exit, so that it reports
# the project's own leaks only.
set(ZELVON_TEST_PROPERTIES TIMEOUT 300)
if(ZELVON_SANITIZE)
  list(APPEND ZELVON_TEST_PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan-suppressions.txt")
endif()

# zelvon_gtests(<dir> [LIBS <libs...>])
# Builds one GoogleTest executable per <dir>/*_test.cc and registers its cases.
function(zelvon_gtests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cc)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" prefix "${rel}")
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    set(target "${prefix}_${name}")
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE zelvon GTest::gtest_main GTest::gmock ${ARG_LIBS})
    target_compile_definitions(${target} PRIVATE
      ZELVON_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
      ZELVON_TOOLS_DIR="${PROJECT_BINARY_DIR}/src/tools")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${ZELVON_TEST_PROPERTIES})
  endforeach()
endfunction()

# zelvon_benchmarks(<dir> [LIBS <libs...>])
# Builds one Google Benchmark executable per <dir>/*_bench.cc (not run by ctest).
function(zelvon_benchmarks dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_bench.cc)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE zelvon benchmark::benchmark ${ARG_LIBS})
  endforeach()
endfunction()

# zelvon_gui_tests(<dir> APP <source> [LIBS <libs...>])
# Builds one GoogleTest executable per <dir>/*_test.cc on the workbench test
# main, with the application object from APP, and registers its cases; each
# case runs on an X server of its own (Xvfb).
function(zelvon_gui_tests dir)
  cmake_parse_arguments(ARG "" "APP" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cc)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" prefix "${rel}")
  set(common ${PROJECT_SOURCE_DIR}/tests/gui/common)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    set(target "${prefix}_${name}")
    add_executable(${target} ${src} ${common}/gui_test_main.cc ${ARG_APP})
    target_include_directories(${target} PRIVATE ${common})
    target_link_libraries(${target} PRIVATE zelvon GTest::gtest GTest::gmock ${ARG_LIBS})
    target_compile_definitions(${target} PRIVATE
      ZELVON_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
      ZELVON_TOOLS_DIR="${PROJECT_BINARY_DIR}/src/tools")
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${common}/xvfb-run-test.sh)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${ZELVON_TEST_PROPERTIES})
  endforeach()
endfunction()
