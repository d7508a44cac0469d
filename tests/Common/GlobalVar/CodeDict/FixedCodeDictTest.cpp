// The small built-in attribute tables.
#include <functional>

#include "CodeDictTestUtil.h"
#include "f_FixedCodeDictImpl.h"

namespace kv::test {
namespace {

struct FixedCase {
    const char* label;
    std::function<IPtr<IBaseCodeDict>()> make;
    const char* dictName;
    const char* dictType;
    const char* codes;  // CR LF after each
    const char* names;
    bool extrasAreNames;
};

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.label; }

template <class T>
IPtr<IBaseCodeDict> Make() {
    return IPtr<IBaseCodeDict>(New<T>().get());
}

class FixedCodeDict : public ::testing::TestWithParam<FixedCase> {
protected:
    void SetUp() override { kvhost::ServiceFactory(); }
};

TEST_P(FixedCodeDict, LoadsItsTableInOrder) {
    const FixedCase& c = GetParam();
    IPtr<IBaseCodeDict> d = c.make();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetDictName(), c.dictName);
    EXPECT_EQ(d->GetDictType(), c.dictType);
    EXPECT_EQ(d->GetCodeList(), c.codes);
    EXPECT_EQ(d->GetNameList(), c.names);
    EXPECT_EQ(d->GetExtraList(), c.extrasAreNames ? c.names : "");
    const std::string first = SplitString(c.codes, '\r')[0];
    EXPECT_EQ(d->GetExtraByCode(first).IsNone(), !c.extrasAreNames);
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetCodeList(), c.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FixedCodeDict,
    ::testing::Values(
        FixedCase{"EmploymentType", Make<TRZSGCYLXCodeDict>, "任职受雇从业类型", "RZSGCYLX",
                  "10\r\n21\r\n22\r\n23\r\n29\r\n",
                  "雇员\r\n保险营销员\r\n证券经纪人\r\n实习学生（全日制学历教育）\r\n其他\r\n", true},
        FixedCase{"TaxReason", Make<TSSSYCodeDict>, "涉税事由", "SSSY", "10\r\n20\r\n30\r\n40\r\n90\r\n",
                  "任职受雇\r\n提供临时劳务\r\n转让财产\r\n从事投资和经营活动\r\n其他\r\n", true},
        FixedCase{"ResidenceDays", Make<TLJJZTSCodeDict>, "累计居住天数", "", "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n",
                  "不超过90天\r\n超过90天不满183天\r\n不超过183天\r\n满183天的年度连续不满六年\r\n"
                  "满183天的年度连续满六年\r\n税收协定居民超过183天，但满183天的年度连续不满六年\r\n",
                  true},
        FixedCase{"FirstJob", Make<TRZNDJYQKCodeDict>, "入职年度就业情况", "RZNDJYQK", "01\r\n99\r\n",
                  "当年首次入职学生\r\n当年首次入职其他人员\r\n", true},
        FixedCase{"Ratio", Make<TKCBLCodeDict>, "", "", "1\r\n2\r\n", "30%\r\n100%\r\n", true},
        FixedCase{"FilingWay", Make<TSBFSCodeDict>, "申报方式类型", "SBFSLX", "1\r\n2\r\n", "明细申报\r\n汇总申报\r\n",
                  true},
        FixedCase{"Invitation", Make<TYQQRZTCodeDict>, "邀请确认状态", "YQQRZT", "0\r\n1\r\n2\r\n3\r\n",
                  "未发送\r\n不同意\r\n待确认\r\n同意\r\n", true},
        FixedCase{"TaxKind", Make<TSKZLCodeDict>, "税款种类代码", "SKZLDM", "10\r\n20\r\n", "正税\r\n滞纳金\r\n", true},
        FixedCase{"RiskState", Make<TXSXZFXXCLXCodeDict>, "线上询证风险消除类型代码", "XSXZFXXCLX",
                  "0\r\n1\r\n2\r\n", "已消除\r\n未消除\r\n已撤销\r\n", true},
        FixedCase{"AnnuityWay", Make<TNJLQFSCodeDict>, "年金领取方式类型代码", "NJLQFS", "01\r\n02\r\n03\r\n",
                  "按月\r\n按季\r\n按年\r\n", true},
        FixedCase{"AnnuityReason", Make<TNJLQYYCodeDict>, "年金领取原因类型代码", "NJLQYY", "01\r\n02\r\n",
                  "出国定居或个人死亡\r\n其他\r\n", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FixedCodeDictConstants, FollowTheInterfaceNotTheRowOrder) {
    auto invitation = New<TYQQRZTCodeDict>();
    EXPECT_EQ(invitation->GetPendingCode(), "2");
    EXPECT_EQ(invitation->GetDisagreedCode(), "1");
    auto risk = New<TXSXZFXXCLXCodeDict>();
    EXPECT_EQ(risk->GetNotEliminatedCode(), "1");
    EXPECT_EQ(risk->GetEliminatedCode(), "0");
    auto days = New<TLJJZTSCodeDict>();
    EXPECT_EQ(days->GetTreatyResidentName(), "税收协定居民超过183天，但满183天的年度连续不满六年");
    EXPECT_EQ(New<TRZSGCYLXCodeDict>()->GetInternStudentCode(), "23");
}

TEST(TaxReasonLists, MapCommaListsAndDropUnknownPieces) {
    kvhost::ServiceFactory();
    auto d = New<TSSSYCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->CodeListByNameList("任职受雇,转让财产"), "10,30");
    EXPECT_EQ(d->CodeListByNameList("任职受雇,不存在,转让财产"), "10,30");
    EXPECT_EQ(d->CodeListByNameList(""), "");
    EXPECT_EQ(d->NameListByCodeList("90,10"), "其他,任职受雇");
    EXPECT_EQ(d->NameListByCodeList("77"), "");
}

}  // namespace
}  // namespace kv::test
