// A library opened on first use gives its caller the whole set of functions
// or none: a missing library or a missing function leaves every slot as it
// was and says why.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "f_LateLibrary.h"

namespace {

using TLength = size_t(const char*);
using TCompare = int(const char*, const char*);

TEST(LateLibrary, OpensTheWholeSetOrNone) {
    struct Case {
        const char* soname;
        const char* second;  // the name looked up for the second slot
        bool opened;
        const char* errorNames;  // a part of the error when not opened
    } cases[] = {
        {"libc.so.6", "strcmp", true, nullptr},
        {"libc.so.6", "kv_no_such_function", false, "kv_no_such_function"},
        {"libkv-no-such-library.so.1", "strcmp", false, "libkv-no-such-library.so.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soname) + " " + c.second);
        TLength* length = nullptr;
        TCompare* compare = nullptr;
        std::string error;
        const bool opened = kv::OpenLateLibrary(
            c.soname, {kv::LateSymbol("strlen", length), kv::LateSymbol(c.second, compare)}, &error);
        ASSERT_EQ(opened, c.opened);
        if (c.opened) {
            ASSERT_TRUE(length && compare);
            EXPECT_EQ(length("abcd"), 4u);
            EXPECT_EQ(compare("a", "a"), 0);
        } else {
            EXPECT_EQ(length, nullptr) << "half a set written";
            EXPECT_EQ(compare, nullptr);
            EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
        }
    }
}

}  // namespace
