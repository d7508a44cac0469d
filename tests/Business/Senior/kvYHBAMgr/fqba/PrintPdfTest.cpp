// An award filing printed through the host's print engine into a PDF,
// read back by pdftotext.
#include <filesystem>

#include "PdfText.h"
#include "ViewTestSupport.h"
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBADeclareInfo.h"
#include "f_ARU_YHBA_FQBAInfoManager.h"
#include "f_ARU_YHBA_FQBAItem.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class FQBAPrintPdf : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        EnsureViewApplication();
        StoredStaff();
        install_->Hub()->GetKjywrInfo()->SetKJYWRMC("北京示例科技有限公司");
    }
    IPtr<IARU_YHBA_FQBAItem> Award(const char* nsrid, const char* first) {
        IPtr<IARU_YHBA_FQBAGQJLItem> row = New<TARU_YHBA_FQBAGQJLItem>();
        row->SetNSR(Staff(nsrid).get());
        row->SetGQJLSJ(TDateTime(EncodeDate(2024, 2, 1)));
        row->SetJXJNSE_1(Amount(first));
        row->SetJXJNSJ_1(TDateTime(EncodeDate(2024, 12, 31)));
        row->SetJXJNSE_2(Amount("100"));
        row->SetJXJNSJ_2(TDateTime(EncodeDate(2025, 6, 30)));
        return row;
    }
};

TEST_F(FQBAPrintPdf, AnAwardFilingOfThreeRowsPrintsItsAgentPersonsAndPlan) {
    IPtr<IARU_YHBA_FQBAItems> rows = New<TARU_YHBA_FQBAItems>();
    rows->AddFQBAItem(Award("P1", "1200.5").get());
    rows->AddFQBAItem(Award("P2", "800").get());
    rows->AddFQBAItem(Award("P3", "66.6").get());
    IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> head = New<TARU_YHBA_FQBAGQJLDeclareInfo>();
    head->SetFQBABH("BA2024001");
    TARU_YHBA_FQBAInfoGQJLManager awards;
    ASSERT_EQ(awards.PrintDeclareInfos(head.get(), rows.get(), true, nullptr), 0)
        << awards.GetLastError()->GetErrorMsg();
    std::vector<fs::path> written;
    for (const auto& e : fs::directory_iterator(fs::path(install_->Root()) / "Output")) written.push_back(e.path());
    ASSERT_EQ(written.size(), 1u);
    const std::string text = PdfText(written[0].string());
    for (const char* expected :
         {"北京示例科技有限公司", kYHBAAgentCode, "BA2024001", "张三", "李四", "王五", "110105194912310025",
          "110105194912310041", "110105194912310068", "1200.50", "800.00", "66.60", "100.00", "2024-12-31", "2025-06-30",
          "2024-02-01", "居民身份证"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
}  // namespace kv::test
