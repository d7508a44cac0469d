// The declaration manager's answers before a filing: the per-kind checks as
// one JSON object, the whole-staff check and the check after an amendment.
#include <nlohmann/json.hpp>

#include "DeclareCheckTestEnv.h"

namespace kv::test {
namespace {

TEST_F(DeclareCheck, AllKindsPassingAnswerTrueWithAnEmptyObject) {
    Staff({kZhang});
    Row("ARU_YKYJ_GZXJB", "P1", "0101");
    EXPECT_TRUE(manager_->CanDeclare()) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "{}");
    EXPECT_EQ(manager_->CanDeclare(nullptr, "Check=Other;"), 0) << "another check is the per-kind one";
}

TEST_F(DeclareCheck, FailedKindsAreKeyedInTheOrderTheyRun) {
    Staff({kZhang, kLi});
    Row("ARU_YKYJ_QNJMXB", "P2", "0103", 1);
    Row("ARU_YKYJ_GZXJB", "P1", "0101", 1);
    EXPECT_FALSE(manager_->CanDeclare());
    const std::string text = manager_->GetLastError()->GetErrorMsg();
    const nlohmann::ordered_json failed = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(failed.size(), 2u) << text;
    EXPECT_EQ(failed.begin().key(), "wage");
    EXPECT_EQ(failed["wage"], "以下人员工资薪金所得未计算税款：\r\n" + Line(kZhang) + "\r\n");
    EXPECT_EQ(std::next(failed.begin()).key(), "qnj");
    EXPECT_EQ(failed["qnj"], "以下人员全年一次性奖金收入未计算税款：\r\n" + Line(kLi) + "\r\n");
    EXPECT_EQ(manager_->CanDeclare(nullptr, ""), -1);
}

// ===== The whole staff register ============================================================

class WholeClerk : public DeclareCheck {
protected:
    int Check(const std::string& params = "Check=wholeclerk") { return manager_->CanDeclare(nullptr, params); }
    std::string Findings() { return FileText(*manager_->GetLastError()); }
};

TEST_F(WholeClerk, PersonsOutsideTheMonthAreNoFinding) {
    TPerson later = kZhang, gone = kLi, leaving = {"P3", "王五", "110105194912310068"};
    later.Hired = "2021-04-01";
    gone.Left = "2021-02-28";
    leaving.Left = "2021-03-01";
    Staff({later, gone, leaving});
    Row("ARU_YKYJ_GZXJB", "P3", "0101");
    EXPECT_EQ(Check(), 0) << manager_->GetLastError()->GetErrorMsg();
}

TEST_F(WholeClerk, LabourFindingsAloneMayBeAccepted) {
    TPerson agent{"P4", "Tom", "E1234567", 21, "208"};
    Staff({kZhang, agent});
    Row("ARU_YKYJ_GZXJB", "P1", "0101");
    EXPECT_EQ(Check(), 1);
    const std::string text = Findings();
    EXPECT_EQ(text, "以下1名人员未填写保险营销员/证券经纪人佣金收入/其他连续劳务报酬，若是居民的需进行综合所得申报，没有产生收入的"
                    "可以零申报，以免影响员工的纳税记录和后续累计算税。\r\n姓名:【Tom】证件类型:【外国护照】证件号码:【E1234567】"
                    "\r\n\r\n确定继续申报的请点击【继续申报】。");
}

TEST_F(WholeClerk, AResidentWithoutWagesBlocks) {
    TPerson foreigner{"P4", "Tom", "E1234567", 10, "208"};
    Staff({kZhang, foreigner});
    EXPECT_EQ(Check("Check=WholeClerk;"), -1);
    const std::string text = Findings();
    EXPECT_EQ(text.rfind("以下2名人员未填写正常工资薪金所得，其中1名人员的证件类型为居民身份证，需进行综合所得申报。", 0), 0u)
        << text;
    EXPECT_NE(text.find("姓名:【张三】证件类型:【居民身份证】证件号码:【110105194912310025】\r\n"), std::string::npos);
    EXPECT_EQ(text.find("继续申报"), std::string::npos);
}

TEST_F(WholeClerk, BothBlocksAreSeparatedByARule) {
    TPerson foreigner{"P4", "Tom", "E1234567", 10, "208"}, agent{"P5", "Ann", "E7654321", 22, "208"};
    Staff({foreigner, agent});
    EXPECT_EQ(Check(), 1);
    const std::string text = Findings();
    const std::string rule = "\r\n\r\n" + std::string(51, '-') + "\r\n以下1名人员未填写保险营销员";
    EXPECT_NE(text.find(rule), std::string::npos) << text;
    EXPECT_EQ(text.rfind("以下1名人员未填写正常工资薪金所得，若是居民的需进行综合所得申报。", 0), 0u) << text;
}

TEST_F(WholeClerk, InternsCountFrom202007) {
    TPerson intern = kLi;
    intern.RZSGLX = 23;
    intern.Hired = "2020-01-01";
    Staff({intern});
    for (const auto& [month, answer] : {std::pair<const char*, int>{"202006", 0}, {"202007", -1}}) {
        Months(month, month);
        manager_->SetSDYF(month);
        EXPECT_EQ(Check(), answer) << month;
    }
}

TEST_F(WholeClerk, AnAmendmentOfAnEarlierMonthChecksOnlyWagesBesideLabour) {
    Staff({kZhang, kLi});
    Months(kMonth, "202104");
    IPtr<IARU_DeclareInfo> record = manager_->GetDeclareInfo();
    ASSERT_TRUE(record);
    record->SetSBLX(1);
    record->SetSBCS(2);
    ASSERT_EQ(manager_->SaveDeclareInfo(record.get()), 0);
    EXPECT_EQ(Check(), 0) << "nobody's missing rows are looked for";

    Row("ARU_YKYJ_GZXJB", "P1", "0101");
    Row("ARU_YKYJ_FGZXJB", "P1", "0402");
    EXPECT_EQ(Check(), -1);
    EXPECT_EQ(Findings(), "以下1位纳税人同时填写了“正常工资薪金所得”和“劳务报酬（保险营销员、证券经纪人、其他连续劳务）所得”，请确认。"
                          "\r\n" + std::string(51, '-') + "\r\n" + Line(kZhang) +
                              "：不能同时填报“正常工资薪金所得”和“保险营销员佣金收入”。");
}

}  // namespace
}  // namespace kv::test
