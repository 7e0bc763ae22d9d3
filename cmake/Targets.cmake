# Helpers that make one target from every source file of a folder, so that adding a file needs no edit here.

# qp2_folder_library(<target> <folder below src/> [DEPS <libs...>])
function(qp2_folder_library target folder)
    cmake_parse_arguments(ARG "WHOLE" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    if(NOT sources)
        # A folder that holds only headers so far.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
    target_compile_options(${target} PRIVATE ${QP2_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# qp2_folder_test(<name> <folder below tests/> [WHOLE] [DEPS <libs...>]): one GoogleTest program per folder.
function(qp2_folder_test name folder)
    cmake_parse_arguments(ARG "WHOLE" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
    target_compile_options(${name} PRIVATE ${QP2_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} qp2_test_support GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE QP2_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               QP2_BUILD_DIR="${CMAKE_BINARY_DIR}")
    # The test environment (drivers, sanitizer suppressions) is set by the programs themselves
    # (tests/support/test_environment.cpp), so that they run the same under ctest and alone.
    if(ARG_WHOLE)
        # One process for the whole program, for tests that share an expensive fixture on disk.
        add_test(NAME ${name} COMMAND ${name})
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
