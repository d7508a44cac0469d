# The pinyin-initials table of kvUtils, generated at build time from the
# reading list of the Debian package golang-github-mozillazg-go-pinyin-dev.
find_file(KV_PINYIN_DICT pinyin_dict.go
  PATHS /usr/share/gocode/src/github.com/mozillazg/go-pinyin
  NO_DEFAULT_PATH REQUIRED)

add_executable(PinyinTableGen ${CMAKE_CURRENT_LIST_DIR}/PinyinTableGen.cpp)
set_target_properties(PinyinTableGen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(PinyinTableGen PRIVATE kvFramework)

set(KV_PINYIN_TABLE ${CMAKE_CURRENT_BINARY_DIR}/f_PinyinTable.cpp)
add_custom_command(
  OUTPUT ${KV_PINYIN_TABLE}
  COMMAND PinyinTableGen ${KV_PINYIN_DICT} ${KV_PINYIN_TABLE}
  DEPENDS PinyinTableGen ${KV_PINYIN_DICT}
  COMMENT "Generating the pinyin-initials table"
  VERBATIM)
target_sources(kvUtils PRIVATE ${KV_PINYIN_TABLE})
