# Shared build settings for every Milliner target.

add_library(milliner_options INTERFACE)
target_compile_options(milliner_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                  -Wno-missing-field-initializers)
if(MILLINER_WERROR)
  target_compile_options(milliner_options INTERFACE -Werror)
endif()
if(MILLINER_SANITIZE)
  target_compile_options(milliner_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(milliner_options INTERFACE -fsanitize=address,undefined)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(milliner_options INTERFACE -Wno-gnu-zero-variadic-macro-arguments)
endif()

# milliner_library(NAME <target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A library of one subsystem; headers sit next to their sources, included from the repository root.
function(milliner_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE milliner_options ${ARG_PRIVATE_DEPS})
endfunction()

# Every test binary (and through the end-to-end tests the program they start): what ctest
# needs built, without the tools and benchmarks that `all` adds.
add_custom_target(milliner_tests)

# milliner_test(NAME <binary> LABEL unit|gl|e2e SOURCES ... DEPS ...)
# One GoogleTest binary with the shared test helpers (tests/support); every test in it is
# registered with ctest under the given label.
function(milliner_test)
  cmake_parse_arguments(ARG "" "NAME;LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gtest_main GTest::gmock
                                              milliner_options)
  target_compile_definitions(${ARG_NAME} PRIVATE MILLINER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 MILLINER_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Named cases keep their names; without NO_PRETTY_VALUES ctest appends the bytes of each
  # parameter to them.
  gtest_discover_tests(${ARG_NAME} NO_PRETTY_VALUES PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
  add_dependencies(milliner_tests ${ARG_NAME})
endfunction()

# milliner_bench(NAME <binary> SOURCES ... DEPS ...)
# Also a ctest test labelled `bench`: one short pass of every benchmark, so that they keep
# building and running; the figures go to <build>/bench-results/<binary>.json.
function(milliner_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark milliner_options)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/bench-results)
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --benchmark_min_time=0.01
                                    --benchmark_out=${PROJECT_BINARY_DIR}/bench-results/${ARG_NAME}.json
                                    --benchmark_out_format=json)
  # One at a time, so that no benchmark's figures include another's load.
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS bench RUN_SERIAL TRUE)
endfunction()
