// The thirteen income-record dialogs as one table, and the rules in which
// the kinds differ: the applicable formula, the exemptions that follow the
// income, the labour sub-items by employment type, the interest and the
// property-transfer choices.
#include <gtest/gtest.h>

#include <set>

#include "FJMViewTestUtil.h"
#include "f_CodeDictIntf.h"
#include "f_FJMEditKinds.h"
#include "f_WorkDayApportion.h"

namespace kv::test {
namespace {

Currency Money(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

using FJMEditKindTable = ViewTest;

TEST_F(FJMEditKindTable, ThirteenKindsEachWithItsOwnDictionaryCodes) {
    const auto& kinds = FJMEditKinds();
    ASSERT_EQ(kinds.size(), 13u);
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    std::set<std::string> names, codes;
    for (const TFJMEditKind& k : kinds) {
        SCOPED_TRACE(k.Kind);
        EXPECT_TRUE(names.insert(k.Kind).second);
        EXPECT_FALSE(dict->GetNameByCode(k.Code).Text().empty()) << k.Code;
        for (const std::string& code : k.SubItems) {
            EXPECT_FALSE(dict->GetNameByCode(code).Text().empty()) << code;
            // A sub-item belongs to one kind only: the list finds its dialog.
            EXPECT_TRUE(codes.insert(code).second) << code;
            EXPECT_EQ(FJMEditKindOf(code), &k) << code;
        }
        EXPECT_EQ(FJMEditKindOf(k.Kind), &k);
        EXPECT_EQ(FJMEditKindOf(k.Code), &k);
        if (!k.SubItems.empty()) {
            // The kind opens on one of its sub-items, the list bound to SDXM.
            EXPECT_NE(std::find(k.SubItems.begin(), k.SubItems.end(), k.Code), k.SubItems.end());
            EXPECT_EQ(FJMHintControl(FJMBindingsOf(k), "SDXM", nullptr), k.SubItemControl);
        }
    }
    EXPECT_EQ(FJMEditKindOf("9999"), nullptr);
}

TEST_F(FJMEditKindTable, NoControlIsBoundTwiceNorHiddenAndShownAtOnce) {
    for (const TFJMEditKind& k : FJMEditKinds()) {
        SCOPED_TRACE(k.Kind);
        std::set<std::string> props, controls;
        for (const auto& [prop, control] : FJMBindingsOf(k)) {
            EXPECT_TRUE(props.insert(prop).second) << prop;
            EXPECT_TRUE(controls.insert(control).second) << control;
        }
        for (const std::string& c : k.Shown)
            EXPECT_EQ(std::find(k.Hidden.begin(), k.Hidden.end(), c), k.Hidden.end()) << c;
    }
}

TEST(FJMEditHints, AFindingGoesToTheBoundControlElseToTheNamedOne) {
    const auto bindings = FJMBindingsOf(*FJMEditKindOf("LWBC"));
    auto has = [](const std::string& name) { return name == "cbxSYGS" || name == "edtZYCB"; };
    struct Case {
        const char* prop;
        const char* control;
    } cases[] = {
        {"SRE", "edtEdtSRE"},  {"srE", "edtEdtSRE"}, {"YKJSE", "edtEdtYSBSE"}, {"ZYCB", "edtZYCB"},
        {"sygs", "cbxSYGS"},   {"SDXM", "cbbEdtSDXM"}, {"NOSUCH", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FJMHintControl(bindings, c.prop, has), c.control) << c.prop;
}

TEST(FJMEditFormula, TheSplitDecidesTheIncomeForTheOfferedFormulasOnly) {
    for (const char* code : {"0", "1", "2", "3", "4", "5", "6", " 6 "}) EXPECT_TRUE(FJMIncomeFromSplit(code)) << code;
    for (const char* code : {"", "7", "8", "9", "-请选择-", "06"}) EXPECT_FALSE(FJMIncomeFromSplit(code)) << code;
    EXPECT_EQ(FJMFormulaCodes().size(), 7u);
}

TEST(FJMEditFormula, TheSplitOfTheDialogIsTheSharedApportionment) {
    Currency sre;
    ASSERT_TRUE(ApportionedSRE("6", 10, 30, 30000, 10000, sre));
    EXPECT_EQ(sre.ToString(2), "10000.00");
    EXPECT_FALSE(ApportionedSRE("7", 10, 30, 30000, 10000, sre));
}

TEST(FJMEditExempt, TerminationExemptionStopsAtThreeAverageWages) {
    const Currency limit = Currency(100000) * 3;
    struct Case {
        const char* sre;
        const char* mssd;
    } cases[] = {
        {"250000", "250000.00"}, {"300000", "300000.00"}, {"300000.01", "300000.00"},
        {"450000", "300000.00"}, {"0", "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FJMTerminationExempt(Money(c.sre), limit), c.mssd) << c.sre;
    EXPECT_TRUE(FJMTerminationExemptTooHigh(Money("300000.01"), limit));
    EXPECT_FALSE(FJMTerminationExemptTooHigh(Money("300000.00"), limit));
    // The limit is compared at four decimals, not rounded to the cent.
    EXPECT_TRUE(FJMTerminationExemptTooHigh(Money("300000.0001"), limit));
    EXPECT_EQ(FJMTerminationTip(Money("100000")), "温馨提示：本地年平均工资为：100000.00元");
}

TEST(FJMEditExempt, PensionExemptionIsAQuarterToTheCent) {
    struct Case {
        const char* sre;
        const char* mssd;
    } cases[] = {{"8000", "2000.00"}, {"0.02", "0.01"}, {"0.01", "0.00"}, {"100.10", "25.03"}, {"0", "0.00"}};
    for (const Case& c : cases) EXPECT_EQ(FJMPensionExempt(Money(c.sre)).ToString(2), c.mssd) << c.sre;
    // The lapsed pension item raises a smaller typed exemption, keeps a larger.
    EXPECT_EQ(FJMLapsedPensionExempt(8000, 100).ToString(2), "2000.00");
    EXPECT_EQ(FJMLapsedPensionExempt(8000, 3000).ToString(2), "3000.00");
}

TEST(FJMEditExempt, TheWholeIncomeIsExemptForTheListedSubItemsOnly) {
    const TFJMEditKind& interest = *FJMEditKindOf("LGH");
    const TFJMEditKind& incidental = *FJMEditKindOf("ORSD");
    for (const char* c : {"0704", "0705", "0706"}) EXPECT_TRUE(FJMExemptInFull(interest, c)) << c;
    for (const char* c : {"0701", "0708", "0799"}) EXPECT_FALSE(FJMExemptInFull(interest, c)) << c;
    for (const char* c : {"1001", "1002", "1003", "1004"}) EXPECT_TRUE(FJMExemptInFull(incidental, c)) << c;
    for (const char* c : {"1005", "1099"}) EXPECT_FALSE(FJMExemptInFull(incidental, c)) << c;
    EXPECT_FALSE(FJMExemptInFull(*FJMEditKindOf("SSDYXSYYLJ"), "0114"));
}

TEST(FJMEditLabour, TheSubItemsFollowThePersonsEmploymentType) {
    using L = std::vector<std::string>;
    struct Case {
        const char* rzsglx;
        bool person;
        L items;
    } cases[] = {
        {"10", true, {"0401", "0499"}},
        {"29", true, {"0401", "0499"}},
        {"21", true, {"0402", "0401", "0499"}},
        {"22", true, {"0403", "0401", "0499"}},
        {"23", true, {"0402", "0403", "0401", "0499"}},
        {"", false, {"0402", "0403", "0401", "0499"}},
    };
    for (const Case& c : cases) {
        const std::string def = c.person ? FJMLabourDefault(c.rzsglx) : std::string("0401");
        EXPECT_EQ(FJMLabourSubItems("", def, c.person), c.items) << c.rzsglx;
    }
    // A stored commission row keeps its own list whoever edits it.
    EXPECT_EQ(FJMLabourSubItems("0402", "0401", true), (L{"0402", "0401", "0499"}));
}

TEST(FJMEditInterest, RatioSaveAndSubItemChoice) {
    for (const char* c : {"0701", "0702", "0709"}) EXPECT_TRUE(FJMReducedRatioEnabled(c)) << c;
    for (const char* c : {"0703", "0708", ""}) EXPECT_FALSE(FJMReducedRatioEnabled(c)) << c;
    EXPECT_FALSE(FJMSaveAllowed("0708"));
    EXPECT_TRUE(FJMSaveAllowed("0707"));
    for (const char* t : {"", "  ", "－请选择－"}) EXPECT_FALSE(FJMSubItemChosen(t)) << t;
    EXPECT_TRUE(FJMSubItemChosen("国债利息"));
    EXPECT_STREQ(kFJMChooseSubItem, "请选择一个所得项目！");
}

// The rates that depend on a proven original value are the auction's: the
// item the transfer record gives "3.00", "2.00" and "20.00" ("0904" in this
// dictionary; "0905" is the equity transfer, always "20.00").
TEST(FJMEditTransfer, ProofDecidesTheRatesOfTheAuction) {
    using L = std::vector<std::string>;
    const L auction = {"3.00", "2.00", "20.00"};
    EXPECT_EQ(FJMTransferRates("0904", false, auction), (L{"3.00", "2.00"}));
    EXPECT_EQ(FJMTransferRates("0904", true, auction), (L{"20.00"}));
    EXPECT_EQ(FJMTransferRates("0999", true, L{"20.00"}), (L{"20.00"}));
    EXPECT_EQ(FJMTransferRates("0905", false, L{"20.00"}), (L{"20.00"}));
    // A short list is not cut into nothing.
    EXPECT_EQ(FJMTransferRates("0904", true, L{"20.00"}), (L{"20.00"}));
    EXPECT_EQ(FJMTransferProofOf("0904"), 0);
    EXPECT_EQ(FJMTransferProofOf("0999"), 1);
    EXPECT_EQ(FJMTransferProofOf("0905"), 1);
    EXPECT_TRUE(FJMTransferNoOffered("0904"));
    EXPECT_FALSE(FJMTransferNoOffered("0905"));
}

}  // namespace
}  // namespace kv::test
