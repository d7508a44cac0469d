# kv_own_pure_virtual_call(<target>): the shared library or program keeps its
# own handler of a pure virtual call, so that the loader resolves the pure
# slots of its vtables inside it, not by a search of every library loaded.
function(kv_own_pure_virtual_call target)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:kvPureVirtualCall>)
endfunction()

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
  kv_own_pure_virtual_call(${name})
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_core>" kvFramework)
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,libkvFramework.a -Wl,--no-undefined
    -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/module.map)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/module.map)
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${KV_MODULE_DIR})
  set_property(GLOBAL APPEND PROPERTY KV_MODULES ${name})
  kv_unity_library(${name}_core)
endfunction()

# kv_unity_library(<target>): the library's units compile in runs (below),
# from the end of the folder, once every source is listed.
function(kv_unity_library target)
  if(KV_UNITY_MODULES AND NOT target IN_LIST KV_SEPARATE_MODULES)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL kv_unity_target ${target})")
  endif()
endfunction()

# A module library's units compile a few to one unit, as the tests' do.
# What a unit keeps to itself (anonymous namespace, static, a namespace-scope
# constant, a file-scope using or #define) is then seen by the units after
# it, and a call could pick another overload without a word. So the clash
# check (tools/unity_clash_check.py) groups the units into runs of neighbours
# at configure time: two units never share a run where one's file-local name, or a name declared
# in a header only one of them reaches, occurs in the other; a unit whose
# file-local name occurs in a header only other units bring in (or with a
# file-scope using-directive) closes its run, nothing is read after it. The
# test UnityClash.<library> fails when units of one run have come to clash
# since; configuring again groups them apart.
option(KV_UNITY_MODULES "Compile the units of each module library (and of the host, the framework and the kit) a batch to one unit" ON)
set(KV_UNITY_MODULE_BATCH 8 CACHE STRING "Units of a module library compiled as one")
# A library named here compiles unit by unit (none needs to: the runs follow
# the sources at every configure).
set(KV_SEPARATE_MODULES "" CACHE STRING "Module libraries compiled unit by unit")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(KV_CLASH_CHECK ${CMAKE_SOURCE_DIR}/tools/unity_clash_check.py)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KV_CLASH_CHECK})

# kv_unity_target(<target>): the target's units in unity groups the clash
# check chose (any target, from any folder).
function(kv_unity_target target)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  get_target_property(automoc ${target} AUTOMOC)
  set(units)
  set(others)
  foreach(src ${sources})
    if(src MATCHES "\\.(cpp|cc|cxx)$" AND NOT src MATCHES "^\\$<")
      get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${dir})
      list(APPEND units ${abs})
    else()
      list(APPEND others ${src})
    endif()
  endforeach()
  set(groups ${CMAKE_BINARY_DIR}/unity/${target}.groups)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/unity)
  # The framework headers a precompiled header holds come before every unit.
  set(always)
  if(KV_PCH)
    kv_pch_kind(${target} kind)
    if(kind)
      foreach(header ${KV_PCH_FRAMEWORK})
        string(REPLACE "\"" "" header "${header}")
        list(APPEND always --always ${header})
      endforeach()
    endif()
  endif()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${KV_CLASH_CHECK} --root ${CMAKE_SOURCE_DIR}/src
    --root ${dir} ${always} --batch ${KV_UNITY_MODULE_BATCH} --groups-out ${groups} ${units} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The clash check of ${target} failed")
  endif()
  # Each group becomes one source that includes its units, in their
  # order, and the target compiles these in place of the units: the objects
  # link in the order of the sources, so the units' file-scope objects (the
  # service registrations) are built in the order they were (CMake's own
  # unity groups link in an order of their own).
  # A unit with compile settings of its own keeps them: it compiles alone,
  # in its place among the runs.
  file(STRINGS ${groups} lines)
  set(gdir ${CMAKE_BINARY_DIR}/unity/${target})
  file(MAKE_DIRECTORY ${gdir})
  set(gsources)
  set(current "")
  set(text "")
  set(count 0)
  foreach(line ${lines} "end\tend")
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 0 group)
    list(GET fields 1 unit)
    set(own OFF)
    if(NOT unit STREQUAL "end")
      foreach(p COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES SKIP_UNITY_BUILD_INCLUSION
                SKIP_PRECOMPILE_HEADERS)
        get_source_file_property(v ${unit} TARGET_DIRECTORY ${target} ${p})
        if(v)
          set(own ON)
        endif()
      endforeach()
    endif()
    if((own OR NOT group STREQUAL current) AND NOT text STREQUAL "")
      if(NOT automoc)
        file(WRITE ${gdir}/g${count}.cpp.new "${text}")
        configure_file(${gdir}/g${count}.cpp.new ${gdir}/g${count}.cpp COPYONLY)
        list(APPEND gsources ${gdir}/g${count}.cpp)
      endif()
      math(EXPR count "${count} + 1")
      set(text "")
    endif()
    if(own)
      list(APPEND gsources ${unit})
      set(current "")
      continue()
    endif()
    set(current ${group})
    string(APPEND text "#include \"${unit}\"\n")
    if(automoc)
      # moc finds a unit's header through the unit, so the units stay the
      # target's sources and CMake writes each run's unit.
      string(LENGTH "000${count}" width)
      math(EXPR from "${width} - 4")
      string(SUBSTRING "000${count}" ${from} 4 padded)
      set_source_files_properties(${unit} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP r${padded})
    endif()
  endforeach()
  if(automoc)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  else()
    set_target_properties(${target} PROPERTIES SOURCES "${gsources};${others}")
  endif()
  add_test(NAME UnityClash.${target} COMMAND ${Python3_EXECUTABLE} ${KV_CLASH_CHECK}
    --root ${CMAKE_SOURCE_DIR}/src --root ${dir} ${always} --expect-groups ${groups} ${units})
endfunction()

option(KV_UNITY_TESTS "Compile the units of each test program a batch to one unit" ON)
set(KV_UNITY_BATCH 8 CACHE STRING "Units of a test program compiled as one")
set(KV_TEST_KDF_ITER 1000 CACHE STRING "Rounds of the databases' key derivation in test runs")
# Each case a ctest test of its own (a process each: `ctest -R` picks one
# case), or each test program one test that runs all its cases in one
# process: a third of the CPU time, as a process starts, loads the modules
# and opens its installation once, not once a case. CI takes the latter.
option(KV_TEST_EACH_CASE "Run each test case in a process of its own" ON)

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
  # The discovered tests take one property value each: a list here would
  # reach them as its first item only, so every other setting a test
  # process needs is made by tests/Support/TestSettings.cpp.
  if(KV_TEST_EACH_CASE)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "KV_BUILD_DIR=${CMAKE_BINARY_DIR}")
  else()
    # Only the failures and their output are printed.
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "KV_BUILD_DIR=${CMAKE_BINARY_DIR}")
  endif()
endfunction()

# kv_link_modules(<test> <module> ...)
# Links the whole code of each module into a test, registrations included, so
# that StartLinkedModules starts them as the host would.
function(kv_link_modules target)
  foreach(m ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${m}_core>")
  endforeach()
endfunction()
