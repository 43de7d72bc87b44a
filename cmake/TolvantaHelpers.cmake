# One helper per kind of target, so every folder declares only its sources and what it uses.
#
# The libraries are the layers of the program, each used by the ones above it and never the
# other way round: tolvanta::model and tolvanta::typeset (plain C++), tolvanta::typeset_qt,
# tolvanta::ui, tolvanta::output, tolvanta::editor; the programs in app/ sit on top.

# tolvanta_add_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included from the project root, also known as
# tolvanta::<NAME without its "tolvanta_" prefix>. DEPS are what its headers include, so
# whoever links it gets them too; PRIVATE_DEPS only its sources use.
function(tolvanta_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    string(REGEX REPLACE "^tolvanta_" "" alias ${name})
    add_library(tolvanta::${alias} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    target_compile_options(${name} PRIVATE ${TOLVANTA_WARNINGS})
endfunction()

# tolvanta_add_executable(NAME SOURCES ... [DEPS ...] [BESIDE_PROGRAM] [EXCLUDE_FROM_ALL])
# A program or a developer tool. BESIDE_PROGRAM builds it into the folder of the program,
# where it finds the program's data files as the program does; EXCLUDE_FROM_ALL builds it
# only when asked for by name.
function(tolvanta_add_executable name)
    cmake_parse_arguments(ARG "BESIDE_PROGRAM;EXCLUDE_FROM_ALL" "" "SOURCES;DEPS" ${ARGN})
    if(ARG_EXCLUDE_FROM_ALL)
        add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    else()
        add_executable(${name} ${ARG_SOURCES})
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${TOLVANTA_WARNINGS})
    if(ARG_BESIDE_PROGRAM)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/app)
    endif()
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
