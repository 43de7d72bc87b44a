# One helper per kind of target, so every folder declares only its sources.

# tolvanta_add_library(NAME SOURCES ... [DEPS ...])
# A static library whose headers are included from the project root.
function(tolvanta_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${TOLVANTA_WARNINGS})
endfunction()

# tolvanta_add_gtest(NAME SOURCES ... [DEPS ...])
# A GoogleTest executable registered with ctest, run from the build folder.
function(tolvanta_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main)
    target_compile_options(${name} PRIVATE ${TOLVANTA_WARNINGS})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tolvanta_add_qtest(NAME SOURCES ... [DEPS ...])
# A QtTest executable for windows, run on the offscreen platform.
function(tolvanta_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} Qt6::Test)
    target_compile_options(${name} PRIVATE ${TOLVANTA_WARNINGS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# tolvanta_add_benchmark(NAME SOURCES ... [DEPS ...])
# A Google Benchmark executable; benchmarks measure and are never run by ctest.
function(tolvanta_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
    target_compile_options(${name} PRIVATE ${TOLVANTA_WARNINGS})
endfunction()
