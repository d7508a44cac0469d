// The deferred-tax heads: defaults, the kinds' checks, text access and the
// list of heads.
#include <functional>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBADeclareInfo.h"

namespace kv::test {
namespace {

class DYBADeclareInfo : public YHBATest {
protected:
    template <class I>
    IPtr<I> Head(const char* balb) {
        IPtr<I> head = Supports<I>(NewDYBADeclareItem(balb));
        EXPECT_TRUE(head) << balb;
        return head;
    }
    struct TCheck {
        bool Passed;
        std::string Msg, Field;
    };
    static TCheck Check(IARU_YHBA_DYBADeclareItem& head, const std::string& tag = "") {
        TCheck c;
        c.Passed = head.Verify(c.Msg, c.Field, tag);
        return c;
    }
};

TEST_F(DYBADeclareInfo, ANewHeadTakesTheCurrentAgentMonthAndKind) {
    const TDateTime before = Now();
    const char* kinds[] = {"DYBA01", "DYBA02", "DYBA03", "DYBA04"};
    for (const char* balb : kinds) {
        IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem(balb);
        ASSERT_TRUE(head) << balb;
        EXPECT_EQ(head->GetBALB(), balb);
        EXPECT_EQ(head->GetKJYWRID(), kYHBAAgent);
        EXPECT_EQ(head->GetSDYF(), "202402");
        EXPECT_EQ(head->GetKJYF(), "202402");
        EXPECT_GE(head->GetDYBASJ(), before);
        EXPECT_EQ(head->GetSBBZ(), 0);
        EXPECT_EQ(head->GetFKBZ(), 0);
        std::string text;
        head->GetPropText("SBSJ", text);
        EXPECT_EQ(text, "1899-12-30 00:00:00");
        head->GetPropText("FKSJ", text);
        EXPECT_EQ(text, "1899-12-30 00:00:00");
    }
    EXPECT_FALSE(NewDYBADeclareItem("DYBA05"));
    EXPECT_FALSE(NewDYBADeclareItem(""));
}

TEST_F(DYBADeclareInfo, TheNonListedHeadLimitsPersonsToThirtyPercentOfTheStaff) {
    struct TCase {
        int Lypjrs, Nsrs;
        const char* Tag;
        bool Passes;
    };
    const TCase cases[] = {
        {25, 7, "", true},  {25, 7, "TAG_ADD", false}, {25, 8, "", false},
        {10, 3, "", true},  {10, 3, "TAG_ADD", false}, {10, 2, "TAG_ADD", true}, {10, 4, "", false},
        {3, 0, "TAG_ADD", false}, {3, 1, "", false},   {3, 0, "", true},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> head = Head<IARU_YHBA_DYBAFSSGSDeclareInfo>("DYBA01");
        head->SetGQJLFSGPQQ(1);
        head->SetLYPJRS(c.Lypjrs);
        head->SetNSRS(c.Nsrs);
        const TCheck check = Check(*head, c.Tag);
        EXPECT_EQ(check.Passed, c.Passes) << c.Lypjrs << " " << c.Nsrs << " " << c.Tag;
        if (!c.Passes) {
            EXPECT_EQ(check.Field, "LYPJRS");
            EXPECT_EQ(check.Msg, "[股权奖励人数]不能大于[近6个月平均人数]的30%。");
        }
    }
}

TEST_F(DYBADeclareInfo, TheNonListedHeadNeedsAModeAndTheStaffAverage) {
    IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> head = Head<IARU_YHBA_DYBAFSSGSDeclareInfo>("DYBA01");
    head->SetLYPJRS(25);
    TCheck check = Check(*head);
    EXPECT_EQ(check.Field, "GQJLFS");
    EXPECT_EQ(check.Msg, "请至少选择一种[股权激励方式]。");
    head->SetGQJLFSXZXGP(1);
    head->SetLYPJRS(0);
    check = Check(*head);
    EXPECT_EQ(check.Field, "LYPJRS");
    EXPECT_EQ(check.Msg, "[近6个月平均人数]未填写。");
}

TEST_F(DYBADeclareInfo, TheTargetCompanyCountsOnlyWithTheEquityAward) {
    IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> head = Head<IARU_YHBA_DYBAFSSGSDeclareInfo>("DYBA01");
    head->SetLYPJRS(25);
    head->SetGQJLFSGQJL(1);
    for (const char* bad : {"91-110", "91110１", "9111 0"}) {
        head->SetBDGSNSRSBH(bad);
        const TCheck check = Check(*head);
        EXPECT_FALSE(check.Passed) << bad;
        EXPECT_EQ(check.Field, "BDGSNSRSBH");
        EXPECT_EQ(check.Msg, "标的公司纳税人识别号只能填写数字及英文字母");
    }
    head->SetBDGSNSRSBH("");
    EXPECT_TRUE(Check(*head).Passed);

    head->SetBDGSNSRSBH("91-110");
    head->SetBDGSMC("标的公司");
    head->SetBGSSFXZXHY(1);
    head->SetBDGSSFXZXHY(1);
    head->SetGQJLFSGQJL(0);
    head->SetGQJLFSGPQQ(1);
    EXPECT_TRUE(Check(*head).Passed);
    EXPECT_EQ(head->GetBDGSNSRSBH(), "");
    EXPECT_EQ(head->GetBDGSMC(), "");
    EXPECT_EQ(head->GetBGSSFXZXHY(), 0);
    EXPECT_EQ(head->GetBDGSSFXZXHY(), 0);
}

TEST_F(DYBADeclareInfo, TheListedHeadChecksTheStockCodeThenTheMode) {
    struct TCase {
        const char* Gpdm;
        int Mode;
        const char* Field;
        const char* Msg;
    };
    const TCase cases[] = {
        {"", 1, "GPDM", "[股票代码]未填写"},
        {"600０00", 1, "GPDM", "[股票代码]只能填写数字及英文字母"},
        {"60-000", 1, "GPDM", "[股票代码]只能填写数字及英文字母"},
        {"600000", 0, "GQJLFS", "请至少选择一种[股权激励方式]。"},
        {"600000", 1, "", ""},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_DYBASSGSDeclareInfo> head = Head<IARU_YHBA_DYBASSGSDeclareInfo>("DYBA02");
        head->SetGPDM(c.Gpdm);
        head->SetGQJLFSGQJL(c.Mode);
        const TCheck check = Check(*head);
        EXPECT_EQ(check.Passed, !*c.Field) << c.Gpdm;
        EXPECT_EQ(check.Field, c.Field) << c.Gpdm;
        EXPECT_EQ(check.Msg, c.Msg) << c.Gpdm;
    }
}

// The contact telephone of every kind: a mobile number or a fixed line
// with its area code is taken whole, anything that is no number refused.
TEST_F(DYBADeclareInfo, TheContactPhoneIsANumberWithItsAreaCode) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},           {"13800571234", true},  {"057487000000", true},     {"0574-87000000", true},
        {"0574-87000000-8012", true}, {"87000000", true}, {"123456", false},     {"0574--87000000", false},
        {"-057487000000", false},     {"0574 87000000", false}, {"0574八七000000", false}, {"abc1234567", false},
        {"057487000000123456789", false}};
    for (const char* balb : {"DYBA01", "DYBA02", "DYBA03", "DYBA04"})
        for (const auto& [phone, taken] : cases) {
            IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem(balb);
            ASSERT_TRUE(head);
            head->SetLXDH(phone);
            const TCheck check = Check(*head);
            EXPECT_EQ(check.Field == "LXDH", !taken) << balb << " " << phone << " " << check.Msg;
            if (!taken) EXPECT_EQ(check.Msg, "[联系电话]只能填写数字，固定电话可带区号，如0574-87000000。");
        }
}

TEST_F(DYBADeclareInfo, TheTechnologyHeadChecksItsFieldsInOrder) {
    IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> head = Head<IARU_YHBA_DYBAJSRGDeclareInfo>("DYBA03");
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"[技术成果名称]未填写。", [&] { head->SetJSCGMC("一种电池"); }},
        {"[技术成果类型]未填写。", [&] { head->SetJSCGLX(1); }},
        {"[发证部门]未填写。", [&] { head->SetFZBM("国家知识产权局"); }},
        {"[技术成果证书编号]未填写。", [&] { head->SetJSCGZSBH("ZL2020"); }},
        {"[评估价(协议价)]未填写。", [&] { head->SetPGJ(Amount("-100")); }},
        {"[技术成果原值]未填写。", [&] { head->SetJSCGYZ(Amount("50")); }},
    };
    for (const auto& [msg, fill] : steps) {
        const TCheck check = Check(*head);
        EXPECT_FALSE(check.Passed);
        EXPECT_EQ(check.Msg, msg);
        fill();
    }
    head->SetJSCGLX(-1);
    EXPECT_EQ(Check(*head).Field, "JSCGLX");
    head->SetJSCGLX(6);
    EXPECT_TRUE(Check(*head).Passed) << "HLSF is not checked, a negative price passes";
}

TEST_F(DYBADeclareInfo, TheTechnologyHeadReadsItsPersonsAndTypeName) {
    IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> head = Head<IARU_YHBA_DYBAJSRGDeclareInfo>("DYBA03");
    head->SetSJRS(5);
    head->SetNSRS(7);
    EXPECT_EQ(head->GetSJRS(), 7);
    std::string text;
    head->GetPropText("SJRS", text);
    EXPECT_EQ(text, "7");
    head->SetJSCGLX(2);
    head->GetPropText("JSCGLX", text);
    EXPECT_EQ(text, "计算机软件著作权");
    EXPECT_TRUE(head->SetPropText("JSCGLX", "3"));
    EXPECT_EQ(head->GetJSCGLX(), 3);
    EXPECT_TRUE(head->SetPropText("JSCGLX", "专利"));
    EXPECT_EQ(head->GetJSCGLX(), 0);
    head->SetPGJ(Amount("1234.5"));
    head->GetPropText("PGJ", text);
    EXPECT_EQ(text, "1234.50");
}

TEST_F(DYBADeclareInfo, TheAnnualReportNeedsOneOfItsFourModes) {
    IPtr<IARU_YHBA_DYBANDBGBDeclareInfo> head = Head<IARU_YHBA_DYBANDBGBDeclareInfo>("DYBA04");
    TCheck check = Check(*head);
    EXPECT_EQ(check.Field, "GQJLFS");
    EXPECT_EQ(check.Msg, "请至少选择一种[股权激励方式]。");
    head->SetGQJLFSJSRG(1);
    EXPECT_TRUE(Check(*head).Passed);
    std::string text;
    head->GetPropText("GQJLFSJSRG", text);
    EXPECT_EQ(text, "1");
}

TEST_F(DYBADeclareInfo, TextAccessSkipsUnknownNamesAndReportsBadTexts) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem("DYBA01");
    std::string text = "before";
    head->GetPropText("GPDM", text);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(head->SetPropText("GPDM", "600000"));
    EXPECT_FALSE(head->HasProp("GPDM"));

    EXPECT_TRUE(head->SetPropText("SBSJ", "2024-03-05 09:30:00"));
    EXPECT_EQ(head->GetSBSJ(), EncodeDateTime(2024, 3, 5, 9, 30, 0));
    EXPECT_TRUE(head->SetPropText("SBSJ", ""));
    EXPECT_EQ(head->GetSBSJ(), TDateTime());
    EXPECT_TRUE(head->SetPropText("FKSJ", "1899-12-30 00:00:00"));
    EXPECT_EQ(head->GetFKSJ(), TDateTime());

    TPropError error;
    EXPECT_FALSE(head->SetPropText("NSRS", "七", &error));
    EXPECT_NE(error.Message.find("NSRS"), std::string::npos) << error.Message;
}

TEST_F(DYBADeclareInfo, TheListFindsTheFirstHeadOfAnExactKey) {
    IPtr<TARU_YHBA_DYBADeclareItems> heads = New<TARU_YHBA_DYBADeclareItems>();
    const char* keys[][2] = {{"W1", "S1"}, {"W2", "S2"}, {"W2", "S3"}};
    for (const auto& key : keys) {
        IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem("DYBA02");
        head->SetWYID(key[0]);
        head->SetWYSBH(key[1]);
        heads->AddDeclareItem(head.get());
    }
    EXPECT_EQ(heads->FindByWYID("W2")->GetWYSBH(), "S2");
    EXPECT_EQ(heads->FindByWYSBH("S3")->GetWYID(), "W2");
    EXPECT_FALSE(heads->FindByWYID("w1"));
    EXPECT_FALSE(heads->FindByWYSBH(""));
    EXPECT_FALSE(heads->GetDeclareItem(3));
}

}  // namespace
}  // namespace kv::test
