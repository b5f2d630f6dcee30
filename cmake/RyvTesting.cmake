# The functions that declare tests, fuzz targets and benchmarks.

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# The peers need Debian's Python packages, which another python3 on the PATH would not see.
set(RYV_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that runs the peers and the end-to-end tests")

# ryv_add_test(<name> SOURCES <file>... [LIBS <target>...] [DEPENDS <target>...])
# A GoogleTest program; each of its tests is a CTest test. DEPENDS names modules that it loads.
function(ryv_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;DEPENDS")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} RyvTestMain)
    # Optimising the tests' own code would take most of a release build's time, and show nothing.
    target_compile_options(${name} PRIVATE -O0)
    if(arg_DEPENDS)
        add_dependencies(${name} ${arg_DEPENDS})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
endfunction()

# ryv_add_python_test(<file>...)
# Each pytest file is a CTest test, run after the program has been installed into $RYV_PROGRAM.
function(ryv_add_python_test)
    foreach(file IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/tests OUTPUT_VARIABLE name)
        add_test(NAME ${name} COMMAND ${RYV_PYTHON} -B -m pytest ${file} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "RYV_BUILD=${PROJECT_BINARY_DIR};RYV_PROGRAM=${PROJECT_BINARY_DIR}/installed"
            FIXTURES_REQUIRED installed
            COST 100
            TIMEOUT 900)
    endforeach()
endfunction()

# ryv_add_fuzzer(<name> SOURCES <file>... LIBS <target>... CORPUS <folder>)
# A libFuzzer target under the "fuzz" preset. In every build, a test replays its corpus.
function(ryv_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "CORPUS" "SOURCES;LIBS")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} RyvTestSupport)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
    cmake_path(ABSOLUTE_PATH arg_CORPUS)
    if(RYV_FUZZ)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        file(WRITE ${PROJECT_BINARY_DIR}/fuzzers/${name}.corpus ${arg_CORPUS})
    else()
        target_link_libraries(${name} PRIVATE RyvFuzzReplay)
    endif()
    add_dependencies(fuzzers ${name})
    add_test(NAME ${name} COMMAND ${name} -runs=0 ${arg_CORPUS})
endfunction()

# ryv_add_benchmark(<name> SOURCES <file>... [LIBS <target>...] [DEPENDS <target>...])
# A Google Benchmark program that prints the ratios it declares (bench/support/ratio.h). bench/run runs them all.
function(ryv_add_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;DEPENDS")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBS} RyvBenchMain)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
    if(arg_DEPENDS)
        add_dependencies(${name} ${arg_DEPENDS})
    endif()
    add_dependencies(benchmarks ${name})
endfunction()

add_custom_target(fuzzers)
add_custom_target(benchmarks)

add_test(NAME install
    COMMAND sh -c "rm -rf installed && '${CMAKE_COMMAND}' --install . --prefix '${PROJECT_BINARY_DIR}/installed'")
set_tests_properties(install PROPERTIES FIXTURES_SETUP installed COST 1000)
