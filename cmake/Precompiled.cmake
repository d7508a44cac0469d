# Precompiled headers. Nearly every unit includes the standard library and
# the framework's interfaces (f_VarConstIntf.h brings most of them), the
# views Qt Widgets, the tests GoogleTest; parsing them was most of a unit's
# compile. nlohmann/json stays out: a tenth of the units include it, and in
# the header it cost every other unit half a second.
#
# GCC takes a precompiled header only into a compile with the flags it was
# made with (optimisation, -fPIC or -fPIE, debug information, sanitizers),
# so there is one per kind of compile, each made once by a small target of
# its own and reused by every target of its kind:
#   lib    optimised library code            (-fPIC)
#   qtlib  optimised library code with Qt    (-fPIC)
#   exe    optimised programs                (-fPIE)
#   qtexe  optimised programs with Qt        (-fPIC, as Qt asks of its users)
#   test   the tests, unoptimised            (-fPIE)
#   qttest the tests with Qt, unoptimised    (-fPIC)
# Only targets that compile framework code take one (the headers need its
# include folders). A unit that cannot take the header (a name of its own
# that meets one of the header's) is marked SKIP_PRECOMPILE_HEADERS.
#
# ccache keeps working with them: the compiler launcher passes the sloppiness
# a precompiled header needs, and -fpch-preprocess lets ccache see which
# header a unit took.
option(KV_PCH "Build with precompiled headers" ON)

set(KV_PCH_STD <algorithm> <array> <atomic> <chrono> <cstdint> <cstdio> <cstring> <deque> <filesystem> <fstream>
  <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string> <unordered_map> <utility> <vector>)
set(KV_PCH_FRAMEWORK [["f_VarConstIntf.h"]] [["f_CodeDictIntf.h"]] [["f_UIIntf.h"]])
set(KV_PCH_QT <QApplication> <QWidget> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QCheckBox> <QPainter>
  <QImage> <QPointer> <QTimer> <QVBoxLayout> <QHBoxLayout> <QEvent> <QKeyEvent> <QMouseEvent>)
set(KV_PCH_GTEST <gtest/gtest.h>)

# Whether `what` reaches target's compile through what it links: its own
# libraries, then what each passes on to its users (what a library links
# only for itself, $<LINK_ONLY:...>, passes on no flags). The answer in out.
function(kv_pch_links target what out)
  set(seen)
  set(queue ${target})
  set(found OFF)
  while(queue AND NOT found)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL what)
      set(found ON)
      break()
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    if(t STREQUAL target)
      get_target_property(libs ${t} LINK_LIBRARIES)
    else()
      get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    endif()
    if(NOT libs)
      continue()
    endif()
    foreach(lib ${libs})
      if(lib MATCHES "^\\$<LINK_ONLY:")
        continue()
      endif()
      # $<LINK_LIBRARY:WHOLE_ARCHIVE,name> names the library last.
      string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,([^>]+)>$" "\\1" lib "${lib}")
      if(lib MATCHES "^\\$<" OR lib MATCHES "^-")
        continue()
      endif()
      list(APPEND queue ${lib})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(kv_pch_kind target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(skip ${target} KV_NO_PCH)
  if(skip)
    return()
  endif()
  kv_pch_links(${target} kvFramework framework)
  if(NOT framework)
    return()
  endif()
  kv_pch_links(${target} Qt6::Widgets qt)
  if(type STREQUAL "EXECUTABLE" AND NOT qt)
    # Qt asks -fPIC of the programs that use it: one with Qt but not its
    # widgets fits no kind (they are few).
    kv_pch_links(${target} Qt6::Core qtcore)
    if(qtcore)
      return()
    endif()
  endif()
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(type STREQUAL "EXECUTABLE" AND "-O0" IN_LIST options)
    set(kind test)
  elseif(type STREQUAL "EXECUTABLE")
    set(kind exe)
  else()
    set(kind lib)
  endif()
  if(qt)
    set(kind qt${kind})
  endif()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# The target that makes the header of one kind: a unit of nothing, with the
# kind's flags.
function(kv_pch_owner kind)
  set(owner kvPch_${kind})
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  if(kind MATCHES "(test|exe)$")
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    add_executable(${owner} ${source})
  else()
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own unit.\n")
    add_library(${owner} OBJECT ${source})
  endif()
  set(headers ${KV_PCH_STD} ${KV_PCH_FRAMEWORK})
  # The framework's folders, not the framework itself: it takes the header too.
  target_include_directories(${owner} PRIVATE $<TARGET_PROPERTY:kvFramework,INTERFACE_INCLUDE_DIRECTORIES>)
  if(kind MATCHES "^qt")
    list(APPEND headers ${KV_PCH_QT})
    target_link_libraries(${owner} PRIVATE Qt6::Widgets)
  endif()
  if(kind MATCHES "test$")
    list(APPEND headers ${KV_PCH_GTEST})
    target_link_libraries(${owner} PRIVATE GTest::gtest)
    target_compile_options(${owner} PRIVATE -O0)
  endif()
  target_precompile_headers(${owner} PRIVATE ${headers})
  set_target_properties(${owner} PROPERTIES KV_NO_PCH ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch)
  # A header is cached for its own checkout only: it records the absolute
  # paths of what it read, and one made in another checkout of the same
  # sources (alike under CCACHE_BASEDIR) fails every unit of this one with
  # "redefinition of ...".
  if(CCACHE)
    set(launcher ${KV_ENV} CCACHE_BASEDIR= CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
    set_target_properties(${owner} PROPERTIES C_COMPILER_LAUNCHER "${launcher}" CXX_COMPILER_LAUNCHER "${launcher}")
  endif()
endfunction()

function(kv_pch_targets_of dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    kv_pch_targets_of(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every target of the build the header of its kind.
function(kv_use_precompiled_headers)
  if(NOT KV_PCH)
    return()
  endif()
  kv_pch_targets_of(${CMAKE_SOURCE_DIR} targets)
  set(owners)
  foreach(t ${targets})
    kv_pch_kind(${t} kind)
    if(NOT kind)
      continue()
    endif()
    if(NOT kind IN_LIST owners)
      kv_pch_owner(${kind})
      list(APPEND owners ${kind})
    endif()
    target_precompile_headers(${t} REUSE_FROM kvPch_${kind})
  endforeach()
endfunction()
