# weft_library(NAME SOURCES... [DEPS targets...])
# A library, shared in the sanitizer build and static elsewhere, whose headers are included from
# the source root ("foundation/text/UnicodeString.h").
function(weft_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# weft_test(NAME SOURCES... DEPS targets...)
# One GoogleTest executable per library, run through CTest with the shared test main,
# which pins the fonts and points the folders at temporary places.
function(weft_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} weft_test_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
