// A non-listed company's deferral filing printed through the host's print
// engine into a PDF, read back by pdftotext.
#include <filesystem>

#include "PdfText.h"
#include "ViewTestSupport.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBAItem.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class DYBAPrintPdf : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        EnsureViewApplication();
        StoredStaff();
        install_->Hub()->GetKjywrInfo()->SetKJYWRMC("北京示例科技有限公司");
    }
};

TEST_F(DYBAPrintPdf, AFilingPrintsItsAgentBoxesAndPersons) {
    IPtr<IARU_YHBA_DYBAManager> manager = ARU_YHBA_DYBAManager();
    ASSERT_TRUE(manager);
    IPtr<IARU_YHBA_DYBAItemManager> fssgs = manager->GetItemManager("DYBA01");
    IPtr<IColumnInfos> columns;
    fssgs->GetColumnInfos("DYBA0101", columns);
    ASSERT_TRUE(columns);
    IPtr<IARU_YHBA_DYBADeclareItem> head;
    fssgs->NewDeclareInfo(head);
    head->SetDYBABH("BA2024001");
    IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> h = Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(head.get());
    h->SetGQJLFSGPQQ(1), h->SetGQJLFSGQJL(1);
    IPtr<IPrintInfo> info = manager->NewPrintInfo();
    IPtr<IARU_YHBA_DYBAItems> rows = Supports<IARU_YHBA_DYBAItems>(info->GetData());
    for (const char* nsrid : {"P1", "P2"}) {
        IPtr<IARU_YHBA_DYBAItem> row = NewDYBAItem("DYBA0101");
        row->SetNSR(YHBAStaff(nsrid).get());
        row->SetXH(1);
        EXPECT_TRUE(row->SetPropValue("SYR", "2023-05-01"));
        rows->AddDYBAItem(row.get());
    }
    ASSERT_EQ(fssgs->PrintObject(head.get(), info.get(), nullptr), 0) << fssgs->GetLastError()->GetErrorMsg();
    std::vector<fs::path> written;
    for (const auto& e : fs::directory_iterator(fs::path(install_->Root()) / "Output")) written.push_back(e.path());
    ASSERT_EQ(written.size(), 1u);
    const std::string text = PdfText(written[0].string());
    for (const char* expected : {"北京示例科技有限公司", "BA2024001", "■股票（权）期权 □限制性股票 ■股权奖励", "张三",
                                 "李四", "2023-05-01"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
}  // namespace kv::test
