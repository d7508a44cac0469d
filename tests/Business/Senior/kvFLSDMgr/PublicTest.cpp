// What the module shares: the current months, the persons and group
// pseudo-persons behind staff ids, and the declaration numbers.
#include <regex>

#include "FLSDTestEnv.h"
#include "f_ARU_FLSD_Public.h"

namespace kv::test {
namespace {

using FLSDShared = FLSDTest;

TEST_F(FLSDShared, TheGroupsOfTheReturnStandInForPersonsByTheirExactId) {
    struct Case {
        std::string NSRID;
        const char* XM;
        std::string ZZHM;
    } cases[] = {
        {std::string("50_XX") + kAgentCode, "上市公司股东组", std::string("XX") + kAgentCode},
        {"50_NCXYS0000000000", "农村信用社", "NCXYS0000000000"},
        {"50_HZSB0000000000", "汇总申报", "HZSB0000000000"},
    };
    for (const Case& c : cases) {
        IPtr<INsrItem> nsr = FLSDPublic().GetNsrItem(c.NSRID);
        ASSERT_TRUE(nsr) << c.NSRID;
        EXPECT_EQ(nsr->GetXM(), c.XM);
        EXPECT_EQ(nsr->GetZZHM(), c.ZZHM);
        EXPECT_EQ(nsr->GetZZLX(), "50");
        EXPECT_EQ(nsr->GetNSRID(), c.NSRID);
        EXPECT_EQ(nsr->GetTag(), "this is Virtual Nsr.");
        EXPECT_TRUE(TFLSDPublic::IsVirtualNsr(nsr.get()));
    }
    for (const char* other : {"50_hzsb0000000000", "50_XX", "P9", ""})
        EXPECT_EQ(FLSDPublic().GetNsrItem(other), nullptr) << other;
}

TEST_F(FLSDShared, APersonTheStaffManagerHoldsIsTheRealOne) {
    IPtr<INsrItem> nsr = FLSDPublic().GetNsrItem("P1");
    ASSERT_TRUE(nsr);
    EXPECT_EQ(nsr->GetXM(), "张三");
    EXPECT_FALSE(TFLSDPublic::IsVirtualNsr(nsr.get()));
    EXPECT_FALSE(TFLSDPublic::IsVirtualNsr(nullptr));
    // A row reads the group through the module's loader.
    IPtr<TARU_FLSD_TaxItemLGH> row = New<TARU_FLSD_TaxItemLGH>();
    row->SetNSRID("50_NCXYS0000000000");
    row->SetOnGetNsr(&TFLSDPublic::FindNsr);
    EXPECT_EQ(row->GetXM(), "农村信用社");
}

TEST_F(FLSDShared, TheMonthsAreTheBusinessCalendarsAndTheNumberNamesTheReturn) {
    EXPECT_EQ(FLSDPublic().GetSDYF(), "202103");
    EXPECT_EQ(FLSDPublic().GetKJYF(), GetGlobalSystemBusinessInfo()->GetKJYF());
    const std::regex number(std::string("SB0702_") + kAgentCode + "_\\d{17}_0_01");
    EXPECT_TRUE(std::regex_match(FLSDPublic().MakeWYSBH(0, 1), number)) << FLSDPublic().MakeWYSBH(0, 1);
    IPtr<TARU_DeclareInfo> declaration = New<TARU_DeclareInfo>();
    declaration->SetSBLX(1);
    declaration->SetSBCS(12);
    EXPECT_TRUE(std::regex_match(FLSDPublic().MakeWYSBHFor(*declaration),
                                 std::regex(std::string("SB0702_") + kAgentCode + "_\\d{17}_1_12")));
}

}  // namespace
}  // namespace kv::test
