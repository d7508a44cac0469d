// The row ids of the managers' form held as their bytes, against every near miss.
#include <gtest/gtest.h>

#include <string>

#include "f_IdFormText.h"

namespace kv {
namespace {

// Texts of the managers' id form are taken and read back exactly; any
// other text is refused and leaves the id held as it was.
TEST(IdFormText, TakesTheManagersFormExactlyAndRefusesAnyOther) {
    for (const char* text : {"00000000-0000-0000-0000-000000000000", "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF",
                             "0123ABCD-4567-89EF-FEDC-BA9876543210", "A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90"}) {
        TIdFormText id;
        ASSERT_TRUE(id.Assign(text)) << text;
        EXPECT_EQ(id.Text(), text);
    }
    TIdFormText id;
    const std::string kept = "0123ABCD-4567-89EF-FEDC-BA9876543210";
    ASSERT_TRUE(id.Assign(kept));
    for (const char* text : {"", "0123abcd-4567-89ef-fedc-ba9876543210", "{0123ABCD-4567-89EF-FEDC-BA9876543210}",
                             "0123ABCD456789EFFEDCBA9876543210", "0123ABCD-4567-89EF-FEDC-BA987654321",
                             "0123ABCD-4567-89EF-FEDC-BA98765432100", "0123ABC-D4567-89EF-FEDC-BA9876543210",
                             "0123ABCD-4567-89EF-FEDC_BA9876543210", "0123ABCG-4567-89EF-FEDC-BA9876543210",
                             "W0000000000000000000000000000000001", "0123ABCD-4567-89EF-FEDC-BA98765432 0"}) {
        EXPECT_FALSE(id.Assign(text)) << text;
        EXPECT_EQ(id.Text(), kept) << text;
    }
}

}  // namespace
}  // namespace kv
