// The printed forms of the instalment filings through a recording print
// engine: the records and fields of each kind, the parameters of the head
// and the report files, and the refusals.
#include <map>
#include <vector>

#include "PrintRecorder.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBADeclareInfo.h"
#include "f_ARU_YHBA_FQBAInfoManager.h"
#include "f_ARU_YHBA_FQBAItem.h"
#include "f_ARU_YHBA_FQBAManager.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

class FQBAPrint : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        install_->Hub()->GetKjywrInfo()->SetKJYWRMC("北京示例科技有限公司");
        recorder_ = std::make_unique<TPrintRecorder>();
    }
    void TearDown() override {
        recorder_.reset();
        YHBATest::TearDown();
    }
    static IPtr<IARU_YHBA_FQBAItems> List(std::initializer_list<IPtr<IARU_YHBA_FQBAItem>> rows) {
        IPtr<IARU_YHBA_FQBAItems> list = New<TARU_YHBA_FQBAItems>();
        for (const auto& r : rows) list->AddFQBAItem(r.get());
        return list;
    }
    static std::string Reports(const char* name) { return GetGlobalSubAppInfo()->GetReportsPath() + name; }

    std::unique_ptr<TPrintRecorder> recorder_;
    TARU_YHBA_FQBAInfoGPQQManager options_;
    TARU_YHBA_FQBAInfoGQJLManager awards_;
    TARU_YHBA_FQBAInfoZZGBManager capitalisation_;
};

TEST_F(FQBAPrint, NothingToPrintNeverReachesTheEngine) {
    EXPECT_EQ(awards_.PrintDeclareInfos(nullptr, List({}).get(), true, nullptr), -1);
    EXPECT_EQ(awards_.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(awards_.GetLastError()->GetErrorMsg(), "没有可处理的数据！");
    EXPECT_EQ(awards_.PrintDeclareInfos(nullptr, nullptr, true, nullptr), -1);
    EXPECT_EQ(recorder_->Calls, 0);
}

TEST_F(FQBAPrint, AStockOptionFilingPrintsItsFixedFields) {
    IPtr<IARU_YHBA_FQBAGPQQItem> row = New<TARU_YHBA_FQBAGPQQItem>();
    row->SetXQRGSJ(TDateTime(-657434.0));  // the empty date
    row->SetYJZQDM("600000");
    row->SetXQRGJG(Amount("3.5"));
    row->SetXQRGSL(1000);
    row->SetYNSSDE(Amount("4750.25"));
    row->SetFQYS(6);
    IPtr<IARU_YHBA_FQBAGPQQItem> known = New<TARU_YHBA_FQBAGPQQItem>();
    known->SetNSR(Staff("P1").get());
    known->SetXQRGSJ(TDateTime(EncodeDate(2024, 3, 5)));
    IPtr<IARU_YHBA_FQBAGPQQDeclareInfo> head = New<TARU_YHBA_FQBAGPQQDeclareInfo>();
    head->SetFQBABH("B9");
    head->SetGBZE(Amount("100.5"));
    head->SetFQJSLB("1");
    ASSERT_EQ(options_.PrintDeclareInfos(head.get(), List({row, known}).get(), true, nullptr), 0)
        << options_.GetLastError()->GetErrorMsg();
    EXPECT_EQ(recorder_->Printed.Fields, (std::vector<std::string>{"XH", "XM", "ZZLX", "ZZHM", "ZQZL", "ZQMC", "ZQDM", "XQSJ",
                                                         "XQJG", "XQSL", "SCJG", "YNSSDE", "FQYS", "QM"}));
    ASSERT_EQ(recorder_->Printed.Records.size(), 2u);
    auto& first = recorder_->Printed.Records[0];
    EXPECT_EQ(first["XH"], "1");
    // A person outside the staff register prints empty.
    EXPECT_EQ(first["XM"] + first["ZZLX"] + first["ZZHM"], "");
    EXPECT_EQ(first["XQSJ"], "");
    EXPECT_EQ(first["ZQDM"], "600000");
    EXPECT_EQ(first["XQJG"], "3.5");
    EXPECT_EQ(first["XQSL"], "1000");
    EXPECT_EQ(first["YNSSDE"], "4750.25");
    EXPECT_EQ(first["FQYS"], "6");
    EXPECT_EQ(first["QM"], "  ");
    auto& second = recorder_->Printed.Records[1];
    EXPECT_EQ(second["XH"], "2");
    EXPECT_EQ(second["XM"], "张三");
    EXPECT_EQ(second["ZZLX"], "居民身份证");
    EXPECT_EQ(second["XQSJ"], "2024-03-05");
    EXPECT_EQ(recorder_->Printed.ParamNames,
              (std::vector<std::string>{"NSRMC", "NSRSBH", "GSZGB", "ADDR", "LXR", "TEL", "FQJSLB", "BABH"}));
    EXPECT_EQ(recorder_->Printed.Params["NSRMC"], "北京示例科技有限公司");
    EXPECT_EQ(recorder_->Printed.Params["GSZGB"], "100.50");
    EXPECT_EQ(recorder_->Printed.Params["BABH"], "B9");
}

TEST_F(FQBAPrint, AnAwardFilingPrintsItsColumnsAndLeavesUnplannedYearsEmpty) {
    IPtr<IARU_YHBA_FQBAGQJLItem> row = New<TARU_YHBA_FQBAGQJLItem>();
    row->SetNSR(Staff("P2").get());
    row->SetGQJLSJ(TDateTime(EncodeDate(2024, 2, 1)));
    row->SetCGBL(Amount("12.5"));
    row->SetJSJG(Amount("2500"));
    row->SetJXJNSE_1(Amount("600"));
    row->SetJXJNSJ_1(TDateTime(EncodeDate(2024, 12, 31)));
    row->SetJXJNSJ_2(TDateTime(EncodeDate(2025, 12, 31)));
    IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> head = New<TARU_YHBA_FQBAGQJLDeclareInfo>();
    head->SetMGJG(Amount("8.3"));
    head->SetGQJGQDFF(4);
    head->SetGQJGQDFFXX("净资产法");
    ASSERT_EQ(awards_.PrintDeclareInfos(head.get(), List({row}).get(), true, nullptr), 0)
        << awards_.GetLastError()->GetErrorMsg();
    ASSERT_GE(recorder_->Printed.Fields.size(), 3u);
    EXPECT_EQ(recorder_->Printed.Fields.front(), "XH");
    EXPECT_EQ(recorder_->Printed.Fields.back(), "QM");
    auto& r = recorder_->Printed.Records.at(0);
    EXPECT_EQ(r["XM"], "李四");
    EXPECT_EQ(r["ZZLX"], "居民身份证");
    EXPECT_EQ(r["ZZHM"], "110105194912310041");
    EXPECT_EQ(r["GQJLSJ"], "2024-02-01");
    EXPECT_EQ(r["CGBL"], "12.5000");
    EXPECT_EQ(r["JSJG"], "2500.00");
    EXPECT_EQ(r["JXJNSE_1"], "600.00");
    EXPECT_EQ(r["JXJNSJ_1"], "2024-12-31");
    EXPECT_EQ(r["JXJNSJ_2"], "2025-12-31");
    for (const char* f : {"JXJNSJ_3", "JXJNSJ_4", "JXJNSJ_5"}) EXPECT_EQ(r[f], "") << f;
    EXPECT_EQ(recorder_->Printed.ParamNames,
              (std::vector<std::string>{"NSRMC", "NSRSBH", "GXJSQYZSBH", "GSZGB", "ADDR", "LXR", "TEL", "BABH", "MGJG",
                                        "GQJGQDFF", "GQJGQDFFXX"}));
    EXPECT_EQ(recorder_->Printed.Params["MGJG"], "8.30");
    EXPECT_EQ(recorder_->Printed.Params["GQJGQDFF"], "4");
    EXPECT_EQ(recorder_->Printed.Template, Reports("rpt_FQBAGQJL.rav"));
}

TEST_F(FQBAPrint, ACapitalisationFilingPassesWholeCountsAndAmountsOfTwoPlaces) {
    IPtr<IARU_YHBA_FQBAZZGBDeclareInfo> head = New<TARU_YHBA_FQBAZZGBDeclareInfo>();
    head->SetYGRS(37);
    head->SetNXSE(Amount("1234567.8"));
    head->SetZBGJZZJE(Amount("0.005"));
    IPtr<IARU_YHBA_FQBAZZGBItem> row = New<TARU_YHBA_FQBAZZGBItem>();
    ASSERT_EQ(capitalisation_.PrintDeclareInfos(head.get(), List({row}).get(), true, nullptr), 0);
    EXPECT_EQ(recorder_->Printed.ParamNames,
              (std::vector<std::string>{"NSRMC", "NSRSBH", "GXJSQYZSBH", "GSZGB", "ADDR", "LXR", "TEL", "BABH", "NXSE",
                                        "ZCZE", "YGRS", "WFPLRZZJE", "YYGJZZJE", "ZBGJZZJE"}));
    EXPECT_EQ(recorder_->Printed.Params["YGRS"], "37");
    EXPECT_EQ(recorder_->Printed.Params["NXSE"], "1234567.80");
    EXPECT_EQ(recorder_->Printed.Params["ZBGJZZJE"], "0.01");
    EXPECT_EQ(recorder_->Printed.Params["NSRSBH"], kYHBAAgentCode);
    EXPECT_EQ(recorder_->Printed.Template, Reports("rpt_FQBAZZGB.rav"));
    EXPECT_EQ(recorder_->Printed.Description, Reports("rpt_FQBAZZGB.xml"));
    EXPECT_EQ(recorder_->Printed.Printer, Reports("PrinterSet.xml"));
    EXPECT_EQ(recorder_->Printed.Flag1, 1);
    EXPECT_EQ(recorder_->Printed.Flag2, 0);
    EXPECT_EQ(recorder_->Printed.ExtraCount, 0);
    // A row without a person prints empty person fields.
    EXPECT_EQ(recorder_->Printed.Records.at(0)["XM"], "");
}

TEST_F(FQBAPrint, TheEnginesRefusalIsReportedAndTheServicePassesPrintsOn) {
    recorder_->Refusal = "打印机未就绪";
    IPtr<IARU_YHBA_FQBAItems> rows = List({New<TARU_YHBA_FQBAGQJLItem>()});
    EXPECT_EQ(awards_.PrintDeclareInfos(nullptr, rows.get(), true, nullptr), -1);
    EXPECT_EQ(awards_.GetLastError()->GetErrorCode(), 2002024);
    EXPECT_EQ(awards_.GetLastError()->GetErrorMsg(), "打印机未就绪");

    recorder_->Refusal.clear();
    IPtr<TARU_YHBA_FQBAManager> service = New<TARU_YHBA_FQBAManager>();
    EXPECT_EQ(service->PrintDeclareInfos(kFQBA_GQJL, nullptr, rows.get(), true, nullptr), 0);
    EXPECT_EQ(recorder_->Calls, 2);
    EXPECT_EQ(service->PrintDeclareInfos(4, nullptr, rows.get(), true, nullptr), -1);
    EXPECT_EQ(service->ExportObjectsToFile(4, "x.xlsx", nullptr, rows.get(), nullptr), -1);
    EXPECT_EQ(recorder_->Calls, 2);
}

}  // namespace
}  // namespace kv::test
