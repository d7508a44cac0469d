// The printed forms of the deferred-tax filings through a recording print
// engine: one record per person entry with its sub-kinds' prefixed fields,
// each kind's parameters and report files, and the refusals.
#include <memory>

#include "PrintRecorder.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBAItem.h"
#include "f_ARU_YHBA_DYBAItemManager.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

class DYBAPrint : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRMC("北京示例科技有限公司");
        agent->SetSWDJZH("110105000000001");
        manager_ = ARU_YHBA_DYBAManager();
        ASSERT_TRUE(manager_);
        recorder_ = std::make_unique<TPrintRecorder>();
    }
    void TearDown() override {
        recorder_.reset();
        manager_ = nullptr;
        YHBATest::TearDown();
    }
    // The kind's manager with its column descriptions loaded, as the views
    // leave it.
    IPtr<IARU_YHBA_DYBAItemManager> Kind(const char* balb, bool loaded = true) {
        IPtr<IARU_YHBA_DYBAItemManager> kind = manager_->GetItemManager(balb);
        IPtr<IColumnInfos> columns;
        if (loaded) kind->GetColumnInfos(std::string(balb) + "01", columns);
        return kind;
    }
    IPtr<IARU_YHBA_DYBADeclareItem> Head(const char* balb) {
        IPtr<IARU_YHBA_DYBADeclareItem> head;
        manager_->GetItemManager(balb)->NewDeclareInfo(head);
        head->SetDYBABH("BA2024001");
        head->SetLXR("王会计");
        head->SetLXDH("010-12345678");
        return head;
    }
    static IPtr<IARU_YHBA_DYBAItem> Row(const char* bblb, const char* nsrid, int xh,
                                        std::initializer_list<std::pair<const char*, const char*>> values) {
        IPtr<IARU_YHBA_DYBAItem> row = NewDYBAItem(bblb);
        row->SetNSR(Staff(nsrid).get());
        row->SetXH(xh);
        for (const auto& [name, text] : values) EXPECT_TRUE(row->SetPropValue(name, text)) << name;
        return row;
    }
    int Print(IARU_YHBA_DYBAItemManager& kind, IARU_YHBA_DYBADeclareItem* head,
              std::initializer_list<IPtr<IARU_YHBA_DYBAItem>> rows) {
        IPtr<IPrintInfo> info = manager_->NewPrintInfo();
        IPtr<IARU_YHBA_DYBAItems> list = Supports<IARU_YHBA_DYBAItems>(info->GetData());
        for (const auto& r : rows) list->AddDYBAItem(r.get());
        return kind.PrintObject(head, info.get(), nullptr);
    }
    static std::string Reports(const char* name) { return GetGlobalSubAppInfo()->GetReportsPath() + name; }
    TPrinted& Printed() { return recorder_->Printed; }

    IPtr<IARU_YHBA_DYBAManager> manager_;
    std::unique_ptr<TPrintRecorder> recorder_;
};

TEST_F(DYBAPrint, AnEntrysSubKindRowsShareOneRecordUnderTheirPrefixes) {
    IPtr<IARU_YHBA_DYBAItemManager> fssgs = Kind("DYBA01");
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA01");
    IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> h = Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(head.get());
    h->SetGQJLFSGPQQ(1), h->SetGQJLFSGQJL(1), h->SetNSRS(2), h->SetLYPJRS(20), h->SetBDGSSFXZXHY(1);
    ASSERT_EQ(Print(*fssgs, head.get(),
                    {Row("DYBA0102", "P1", 1, {{"SYR", "2023-06-01"}, {"GS", "300"}}),
                     Row("DYBA0101", "P1", 1, {{"SYR", "2023-05-01"}, {"QDCB", "1200.5"}, {"CGBL", "12.5"}}),
                     Row("DYBA0101", "P1", 2, {{"SYR", "2024-01-01"}})}),
              0)
        << fssgs->GetLastError()->GetErrorMsg();
    const TPrinted& p = Printed();
    EXPECT_EQ(p.Template, Reports("rpt_FSSGSDYBA.rav"));
    EXPECT_EQ(p.Description, Reports("rpt_FSSGSDYBA.xml"));
    EXPECT_EQ(p.Printer, Reports("PrinterSet.xml"));
    EXPECT_EQ(p.Flag1, 1) << "the print information's mode is 1";
    EXPECT_EQ(p.ExtraCount, 0);
    // The person columns once, then every row kind's columns under its code.
    for (const char* field : {"GH", "XM", "ZZLX", "ZZHM", "DYBA0101SYR", "DYBA0102SYR", "DYBA0103JJR", "DYBA0101CGBL"})
        EXPECT_NE(std::find(p.Fields.begin(), p.Fields.end(), field), p.Fields.end()) << field;
    EXPECT_EQ(std::find(p.Fields.begin(), p.Fields.end(), "DYBA0102GH"), p.Fields.end());

    ASSERT_EQ(p.Records.size(), 2u) << "XH 1 and XH 2 are two entries";
    const auto& first = p.Records[0];
    EXPECT_EQ(first.at("XM"), "张三");
    EXPECT_EQ(first.at("ZZLX"), "居民身份证");
    EXPECT_EQ(first.at("DYBA0101SYR"), "2023-05-01");
    EXPECT_EQ(first.at("DYBA0101QDCB"), "1200.5");
    EXPECT_EQ(first.at("DYBA0102SYR"), "2023-06-01");
    EXPECT_EQ(first.at("DYBA0102GS"), "300");
    EXPECT_EQ(first.at("DYBA0103SYR"), "") << "no restricted-stock row in the entry";
    EXPECT_EQ(p.Records[1].at("DYBA0101SYR"), "2024-01-01");
    EXPECT_EQ(p.Records[1].at("DYBA0102SYR"), "");

    EXPECT_EQ(p.ParamNames, (std::vector<std::string>{"DYBABH", "KJYWRMC", "NSRSBH", "LXR", "LXDH", "GQJLFS", "NSRS",
                                                      "LYPJRS", "BGSSFXZXHY", "BDGSMC", "BDGSSFXZXHY", "BDGSNSRSBH"}));
    EXPECT_EQ(p.Params.at("NSRSBH"), "110105000000001");
    EXPECT_EQ(p.Params.at("GQJLFS"), "■股票（权）期权 □限制性股票 ■股权奖励 ");
    EXPECT_EQ(p.Params.at("NSRS"), "2");
    EXPECT_EQ(p.Params.at("BGSSFXZXHY"), "□是 ■否");
    EXPECT_EQ(p.Params.at("BDGSSFXZXHY"), "■是 □否");
}

TEST_F(DYBAPrint, EachKindPassesItsOwnParameters) {
    IPtr<IARU_YHBA_DYBADeclareItem> report = Head("DYBA04");
    report->SetSDYF("202112");
    ASSERT_EQ(Print(*Kind("DYBA04"), report.get(), {Row("DYBA0401", "P1", 1, {{"SE", "88.8"}})}), 0);
    EXPECT_EQ(Printed().ParamNames,
              (std::vector<std::string>{"SDNF", "KJYWRMC", "NSRSBH", "LXR", "LXDH", "GQJLFS"}));
    EXPECT_EQ(Printed().Params.at("SDNF"), "2021");
    EXPECT_EQ(Printed().Records.at(0).at("DYBA0401SE"), "88.8");
    EXPECT_EQ(Printed().Template, Reports("rpt_DYBANDBGB.rav"));

    IPtr<IARU_YHBA_DYBADeclareItem> shares = Head("DYBA03");
    IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> j = Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(shares.get());
    j->SetJSCGLX(999), j->SetPGJ(Amount("100000.5"));
    ASSERT_EQ(Print(*Kind("DYBA03"), shares.get(), {Row("DYBA0301", "P2", 1, {{"LXDZ", "上海"}})}), 0);
    EXPECT_EQ(Printed().Params.at("JSCGLX"), "") << "an unknown achievement type";
    EXPECT_EQ(Printed().Params.at("PGJ"), "100000.5");
    EXPECT_EQ(Printed().Params.count("DYBABH"), 1u);
    EXPECT_EQ(Printed().Records.at(0).at("DYBA0301LXDZ"), "上海");

    IPtr<IARU_YHBA_DYBADeclareItem> listed = Head("DYBA02");
    Supports<IARU_YHBA_DYBASSGSDeclareInfo>(listed.get())->SetGPDM("600000");
    ASSERT_EQ(Print(*Kind("DYBA02"), listed.get(),
                    {Row("DYBA0201", "P1", 1, {{"RZSGYS", "36"}}), Row("DYBA0202", "P1", 1, {{"JLGPS", "9"}})}),
              0);
    EXPECT_EQ(Printed().ParamNames, (std::vector<std::string>{"DYBABH", "KJYWRMC", "NSRSBH", "GPDM", "LXR", "LXDH",
                                                              "GQJLFS"}));
    ASSERT_EQ(Printed().Records.size(), 1u);
    EXPECT_EQ(Printed().Records[0].at("DYBA0202JLGPS"), "9");
}

TEST_F(DYBAPrint, RefusalsSayWhy) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = Head("DYBA01");
    IPtr<IARU_YHBA_DYBAItem> row = Row("DYBA0101", "P1", 1, {});
    IPtr<IARU_YHBA_DYBAItemManager> fssgs = Kind("DYBA01");
    EXPECT_EQ(Print(*fssgs, head.get(), {}), -1);
    EXPECT_EQ(fssgs->GetLastError()->GetErrorMsg(), "没有可处理的数据！");
    EXPECT_EQ(fssgs->PrintObject(head.get(), nullptr, nullptr), -1);
    EXPECT_EQ(fssgs->GetLastError()->GetErrorMsg(), "没有可处理的数据！");

    EXPECT_EQ(Print(*Kind("DYBA02", false), Head("DYBA02").get(), {Row("DYBA0201", "P1", 1, {})}), -1);
    EXPECT_EQ(manager_->GetItemManager("DYBA02")->GetLastError()->GetErrorCode(), 2002020);
    EXPECT_EQ(manager_->GetItemManager("DYBA02")->GetLastError()->GetErrorMsg(), "创建打印数据集失败！");

    // A head of another kind: refused without a text.
    EXPECT_EQ(Print(*fssgs, Head("DYBA02").get(), {row}), -1);
    EXPECT_EQ(fssgs->GetLastError()->GetErrorMsg(), "");
    EXPECT_EQ(recorder_->Calls, 0);

    recorder_->Refusal = "打印机不可用";
    EXPECT_EQ(Print(*fssgs, head.get(), {row}), -1);
    EXPECT_EQ(fssgs->GetLastError()->GetErrorCode(), 2002024);
    EXPECT_EQ(fssgs->GetLastError()->GetErrorMsg(), "打印机不可用");
}

}  // namespace
}  // namespace kv::test
