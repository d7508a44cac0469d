# kv_add_module(<name> SOURCES ... [LIBS ...])
# A module library: <name>_core (static, what the tests link) and lib<name>.so
# (the core plus the plug-in exports, only the C exports visible) in the
# modules folder of the build.
function(kv_add_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name}_core STATIC ${M_SOURCES})
  target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC kvFramework ${M_LIBS})
  add_library(${name} SHARED $<TARGET_OBJECTS:kvPluginExports>)
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_core>" kvFramework)
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,libkvFramework.a -Wl,--no-undefined
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/module.map)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/module.map)
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${KV_MODULE_DIR})
  set_property(GLOBAL APPEND PROPERTY KV_MODULES ${name})
endfunction()

option(KV_UNITY_TESTS "Compile the units of each test program a batch to one unit" ON)
set(KV_UNITY_BATCH 8 CACHE STRING "Units of a test program compiled as one")
set(KV_TEST_KDF_ITER 1000 CACHE STRING "Rounds of the databases' key derivation in test runs")

# kv_add_test(<name> SOURCES ... LIBS ...)
function(kv_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # The tests' own sources build unoptimised: they drive the optimised
  # module code, and -O2 tripled their build time for no gain in the run.
  target_compile_options(${name} PRIVATE -O0)
  # A test program's units are compiled a few to one unit: each unit parses
  # the module headers, the simulator's and the JSON library again, which
  # was most of their compile. A file whose file-scope names meet another's
  # is marked SKIP_UNITY_BUILD_INCLUSION where its sources are listed.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${KV_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The settings every test process starts with (tests/Support/TestSettings.cpp).
  target_link_libraries(${name} PRIVATE kvTestSettings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KV_BUILD_DIR=${CMAKE_BINARY_DIR};KV_MODULE_DIR=${KV_MODULE_DIR};KV_SOURCE_DIR=${CMAKE_SOURCE_DIR};QT_QPA_PLATFORM=offscreen")
endfunction()

# kv_link_modules(<test> <module> ...)
# Links the whole code of each module into a test, registrations included, so
# that StartLinkedModules starts them as the host would.
function(kv_link_modules target)
  foreach(m ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${m}_core>")
  endforeach()
endfunction()
