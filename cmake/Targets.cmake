# Each folder of main/ is one library, and each folder of tests/ one test program.

function(velmora_folder_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# velmora_library(<name> [PUBLIC <libraries>...] [PRIVATE <libraries>...])
# Makes velmora::<name> from every source in and below the current folder.
function(velmora_library name)
    cmake_parse_arguments(PARSE_ARGV 1 link "" "" "PUBLIC;PRIVATE")
    velmora_folder_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(velmora_${name} STATIC ${sources})
    add_library(velmora::${name} ALIAS velmora_${name})
    target_include_directories(velmora_${name} PUBLIC ${PROJECT_SOURCE_DIR}/main)
    target_link_libraries(velmora_${name} PUBLIC ${link_PUBLIC} PRIVATE ${link_PRIVATE})
endfunction()

# velmora_tests(<name> [GUI] [LIBRARIES <libraries>...] [PROPERTIES <name> <value>...])
# Makes <name>_tests from every source in and below the current folder. CTest runs each case in its own process.
# GUI tests run in a QApplication without a display, the others in a QCoreApplication.
function(velmora_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 test "GUI" "" "LIBRARIES;PROPERTIES")
    velmora_folder_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_executable(${name}_tests ${sources})
    if(test_GUI)
        target_link_libraries(${name}_tests PRIVATE test_main_gui ${test_LIBRARIES})
    else()
        target_link_libraries(${name}_tests PRIVATE test_main ${test_LIBRARIES})
    endif()
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES TIMEOUT 300 ${test_PROPERTIES})
endfunction()

# velmora_benchmark(<name> <libraries>...)
# Makes bench/<name>_bench from <name>_bench.cpp; the target `benchmarks` builds them all.
function(velmora_benchmark name)
    add_executable(${name}_bench ${name}_bench.cpp)
    target_link_libraries(${name}_bench PRIVATE bench_support ${ARGN})
    add_dependencies(benchmarks ${name}_bench)
endfunction()
