// The investors' payment records (NR015) against the strict peer: the
// period sent as whole months, the annual records first for a period that
// ends in December, the archive numbers of one investor, and the list in a
// workbook read back with openpyxl.
#include <filesystem>

#include "PythonPeer.h"
#include "ScjyPayEnv.h"

namespace kv::test {
namespace {

class ScjyPayRecordsQuery : public ScjyPayTest {
protected:
    static json Payment(int i, const std::string& bblx, const std::string& from, const std::string& to,
                        const std::string& ybtse = "100.00") {
        return {{"zrrdah", ArchiveNo(i)}, {"xm", InvestorName(i)}, {"skssqq", from}, {"skssqz", to},
                {"sbxh", Serial(i) + "-" + to}, {"bblxDm", bblx}, {"ybtse", ybtse}, {"jsje", ybtse},
                {"znj", "1.50"}, {"ddbh", "DD" + IntToStr(i)}, {"jsrq", "2024-01-10"}};
    }
    void Payments(const json& payments) {
        int status = 0;
        sim_.Control("scjypay", {{"djxh", kDjxh}, {"payments", payments}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    IPtr<ISCJYTaxPayCondition> Condition(const std::string& from, const std::string& to, int bblb,
                                         const std::string& nsrid = "") {
        IPtr<ISCJYTaxPayCondition> c = manager_->NewTaxPayCondition();
        c->SetSKSSQQ(from);
        c->SetSKSSQZ(to);
        c->SetBBLB(bblb);
        c->SetNSRID(nsrid);
        return c;
    }
    IPtr<ISCJYJKJLCXItems> Query(ISCJYTaxPayCondition* c, int expected = 0) {
        IPtr<ISCJYJKJLCXItems> items;
        EXPECT_EQ(manager_->DownLoadJKJLCXItems(items, c, nullptr), expected) << Error();
        return items;
    }
    static std::string Periods(ISCJYJKJLCXItems& items) {
        std::string out;
        for (int i = 0; i < items.GetCount(); ++i)
            out += (i ? "," : "") + IntToStr(items.GetItems(i)->GetBBLB()) + ":" + items.GetItems(i)->GetSKSSQZ();
        return out;
    }
    std::string Export(IItems* list, const std::string& file) {
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetFileName(file);
        info->SetItems(list);
        EXPECT_EQ(manager_->ExportObjects(info.get(), nullptr), 0) << Error();
        return kvtest::RunPython(R"(
import sys, openpyxl
for row in openpyxl.load_workbook(sys.argv[1]).active.iter_rows(values_only=True):
    print("|".join("" if v is None else str(v) for v in row))
)",
                                 {XlsxFileName(file)});
    }
};

TEST_F(ScjyPayRecordsQuery, BothKindsEndingInDecemberAskTheAnnualFirst) {
    Staff(1, 2);
    Payments(json::array({Payment(1, "1", "2023-07-01", "2023-09-30"), Payment(2, "1", "2023-01-01", "2023-03-31"),
                          Payment(2, "2", "2023-01-01", "2023-12-31"), Payment(1, "2", "2023-01-01", "2023-12-31"),
                          Payment(1, "1", "2023-04-01", "2023-06-30")}));
    IPtr<ISCJYTaxPayCondition> c = Condition("2023-01-01", "2023-12-31", 0);
    IPtr<ISCJYJKJLCXItems> items = Query(c.get());
    const std::vector<json> sent = Sent("/dkdj/NR015");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["bblxDm"], "2");
    EXPECT_EQ(sent[1]["bblxDm"], "1");
    EXPECT_FALSE(sent[0].contains("zrrdahList"));
    EXPECT_EQ(Periods(*items), "2:2023-12-31,2:2023-12-31,1:2023-03-31,1:2023-06-30,1:2023-09-30");
    EXPECT_EQ(items->GetItems(0)->GetNSRID(), InvestorId(2)) << "annual records in the reply's order";
    EXPECT_EQ(c->GetBBLB(), 1);

    const IPtr<ISCJYJKJLCXItem> r = items->GetItems(2);
    EXPECT_EQ(r->GetXM(), InvestorName(2));
    EXPECT_EQ(r->GetZSJE().ToString(2), "100.00");
    EXPECT_EQ(r->GetZNJ().ToString(2), "1.50");
    EXPECT_EQ(r->GetDZSPHM(), "DD2");
    EXPECT_EQ(r->GetPAYTIME(), "2024-01-10");
    EXPECT_EQ(r->GetSKSSQQ(), "2023-01-01");
}

TEST_F(ScjyPayRecordsQuery, ThePeriodIsSentAsWholeMonthsAndOneKindAsked) {
    Staff(1, 1);
    Payments(json::array({Payment(1, "1", "2023-04-01", "2023-04-30")}));
    IPtr<ISCJYJKJLCXItems> items = Query(Condition("2023-03-15", "2023-05-02", 0).get());
    const std::vector<json> sent = Sent("/dkdj/NR015");
    ASSERT_EQ(sent.size(), 1u) << "May is no December";
    EXPECT_EQ(sent[0]["skssqq"], "2023-03-01");
    EXPECT_EQ(sent[0]["skssqz"], "2023-05-31");
    EXPECT_EQ(sent[0]["bblxDm"], "1");
    EXPECT_EQ(items->GetCount(), 1);

    Query(Condition("2024-02-01", "2024-02-10", 2).get());
    EXPECT_EQ(Sent("/dkdj/NR015").back()["skssqz"], "2024-02-29");
    EXPECT_EQ(Sent("/dkdj/NR015").back()["bblxDm"], "2");
}

TEST_F(ScjyPayRecordsQuery, OneInvestorIsAskedByEveryArchiveNumberWithItsZeros) {
    Staff(1, 2);
    install_->Exec(FormatSQL("UPDATE ARU_NSRJCXXZB SET BDDAH='00123,00456' WHERE NSRID=%q", {InvestorId(1)}));
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    Payments(json::array({Payment(1, "1", "2023-01-01", "2023-03-31"), Payment(2, "1", "2023-01-01", "2023-03-31")}));
    IPtr<ISCJYJKJLCXItems> items = Query(Condition("2023-01-01", "2023-03-31", 1, InvestorId(1)).get());
    EXPECT_EQ(Sent("/dkdj/NR015").at(0)["zrrdahList"], json::array({ArchiveNo(1), "00123", "00456"}));
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetItems(0)->GetNSRID(), InvestorId(1));

    Query(Condition("2023-01-01", "2023-03-31", 1, "T404").get(), -1);
    EXPECT_EQ(Error(), "参数异常，纳税人不存在。");
    IPtr<ISCJYJKJLCXItems> none;
    EXPECT_EQ(manager_->DownLoadJKJLCXItems(none, nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "参数异常，查询条件不能为空。");
}

TEST_F(ScjyPayRecordsQuery, AValueThatDoesNotConvertStopsTheQueryKeepingWhatCameBefore) {
    Staff(1, 1);
    json bad = Payment(1, "1", "2023-04-01", "2023-06-30", "12,x");
    Payments(json::array({Payment(1, "1", "2023-01-01", "2023-03-31"), bad}));
    IPtr<ISCJYJKJLCXItems> items = Query(Condition("2023-01-01", "2023-06-30", 1).get(), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001);
    EXPECT_NE(Error().find("[TSCJYTaxPayManager.DoDownloadJKJL]"), std::string::npos) << Error();
    EXPECT_EQ(items->GetCount(), 1);
}

TEST_F(ScjyPayRecordsQuery, TheListGoesIntoAWorkbookWithTheNamesOfItsPersonsAndKinds) {
    Staff(1, 1);
    json stranger = Payment(9, "2", "2023-01-01", "2023-12-31", "-20.00");
    Payments(json::array({Payment(1, "1", "2023-10-01", "2023-12-31", "1234.5"), stranger}));
    IPtr<ISCJYJKJLCXItems> items = Query(Condition("2023-10-01", "2023-12-31", 0).get());
    ASSERT_EQ(items->GetCount(), 1) << "the annual return's period is not within the quarter";
    Payments(json::array({Payment(1, "1", "2023-10-01", "2023-12-31", "1234.5"), stranger}));
    items = Query(Condition("2023-01-01", "2023-12-31", 0).get());
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(items->GetItems(0)->GetNSRID(), "") << "not in the staff register";
    EXPECT_EQ(items->GetItems(0)->GetXM(), InvestorName(9));

    const std::string file = (std::filesystem::path(install_->Root()) / "缴款记录.xls").string();
    const std::string rows = Export(items.get(), file);
    EXPECT_EQ(rows,
              "序号|姓名|证件类型|证件号码|税款所属期起|税款所属期止|报表类型|支付状态|缴款渠道|缴款日期|应补/退税额|滞纳金\n"
              "1||||2023-01-01|2023-12-31|经营所得个人所得税年度申报|||2024-01-10|-20.00|1.50\n"
              "2|" + InvestorName(1) + "|居民身份证|" + IdNumber(1) +
                  "|2023-10-01|2023-12-31|经营所得个人所得税月（季）度申报|||2024-01-10|1234.50|1.50\n");
}

TEST_F(ScjyPayRecordsQuery, AnExportOfAnotherListOrOfNothingIsRefused) {
    IPtr<IExportInfo> info = CreateExportInfo();
    info->SetFileName((std::filesystem::path(install_->Root()) / "x.xlsx").string());
    info->SetItems(manager_->NewTaxPayItems().get());
    EXPECT_EQ(manager_->ExportObjects(info.get(), nullptr), -1);
    EXPECT_EQ(Error(), "数据集对象不正确。");
    info->SetItems(manager_->NewJKJLCXItems().get());
    EXPECT_EQ(manager_->ExportObjects(info.get(), nullptr), -1);
    EXPECT_EQ(Error(), "");
    EXPECT_FALSE(std::filesystem::exists(info->GetFileName()));
}

}  // namespace
}  // namespace kv::test
