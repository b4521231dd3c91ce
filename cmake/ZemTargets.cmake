# Sources are globbed per library so that adding a class means adding its two files only.
function(zem_glob_sources out)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per test folder, registered with CTest.
#   zem_add_gtest(NAME <name> [LIBS <targets...>])
# Sources: every .cpp below the calling folder.
function(zem_add_gtest)
  cmake_parse_arguments(T "" "NAME" "LIBS" ${ARGN})
  zem_glob_sources(_src ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${T_NAME} ${_src})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ZEM_SANITIZE)
    target_sources(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/sanitizer/SanitizerDefaults.cpp)
    target_compile_definitions(${T_NAME} PRIVATE
      ZEM_SANITIZER_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/scripts/sanitizer-suppressions.txt")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZEM_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/fixtures/data")
endfunction()
