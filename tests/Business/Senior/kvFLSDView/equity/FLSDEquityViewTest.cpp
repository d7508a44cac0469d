// The equity-transfer editor's logic over the classified-income return's
// descriptor of a scratch installation: a share ratio of 0 is refused with
// its reason and saves nothing; a batch of three headers whose second
// cannot be stored saves the other two and says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FLSDViewTestUtil.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "f_CodeDictIntf.h"
#include "f_FLSDEquityModule.h"
#include "f_FLSDPublic.h"
#include "f_GQZRFBEditorLogic.h"
#include "f_JZDZCodeDictImpl.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"

namespace kv::test {
namespace {

constexpr const char* kMonth = "202103";

class FLSDEquityView : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       std::string("STARTTYPE=1;SDYF=") + kMonth);
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(7);
        install_->Hub()->GetKjywrInfo()->SetKJYWRBM("91330200MA2AGENT1X");
        install_->Hub()->GetKjywrInfo()->SetKJYWRMC("演示公司");
        install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) VALUES "
                       "(7, 'P1', '201', '110101199001011234', '张三', '156', 10, 0),"
                       "(7, 'P2', '201', '110101199202022345', '李四', '156', 10, 0)");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        services_->Month = kMonth;
        SetFLSDViewServices(services_);
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        // The address dictionary's worker may not outlive the installation.
        WaitForAddresses();
        GetGQZRFBManager()->Clear();
        SetFLSDViewServices(nullptr);
        install_.reset();
    }
    static void WaitForAddresses() {
        IPtr<IJZDZCodeDict> addresses = GetCodeDictService()->GetJZDZCodeDict();
        static_cast<TJZDZCodeDict*>(Supports<IBusinessObject>(addresses)->GetObject())->WaitForReload();
    }
    void EquityRow(const char* wyid, const char* nsrid) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE) VALUES "
                                 "(7, %q, %q, %q, %q, '0905', 1000)",
                                 {wyid, nsrid, kMonth, kMonth}));
    }
    void Init() { ASSERT_TRUE(GetGQZRFBManager()->Init(0, nullptr)) << GetGQZRFBManager()->GetLastError()->GetErrorMsg(); }
    std::unique_ptr<TGQZRFBEditorLogic> Editor(int index) {
        auto e = std::make_unique<TGQZRFBEditorLogic>(FLSDEquityModule(), index);
        e->Load();
        return e;
    }
    // Fills the row so that every check passes.
    static void GoodRow(TGQZRFBEditorLogic& e, int row) {
        WaitForAddresses();
        const std::pair<int, const char*> cells[] = {{3, "HT-1"}, {4, "1000"}, {5, "12.5"}, {6, "50000"},
                                                     {7, "20000"}, {8, "100"}, {13, "浙江省"}};
        for (const auto& [column, text] : cells) EXPECT_TRUE(e.SetCell(row, column, text)) << column;
    }
    static TGQZRHeaderForm GoodHeader(TGQZRFBEditorLogic& e) {
        TGQZRHeaderForm f = e.ReadHeader();
        f.Texts["BTZQYKJYWRBM"] = "91330200MA2CD5678Y";
        f.Texts["BTZQYMC"] = "被投资企业";
        f.GQZRSJ = EncodeDate(2021, 3, 5);
        return f;
    }
    static std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) texts.push_back(r.Text);
        return texts;
    }
    int StoredHeaders() { return install_->Count("ARU_FLSD_GQZRFB"); }
    int StoredRows() { return install_->Count("ARU_FLSD_GQZR_MXB"); }

    std::unique_ptr<TTestInstallation> install_;
    std::shared_ptr<TFakeFLSDServices> services_ = std::make_shared<TFakeFLSDServices>();
};

TEST_F(FLSDEquityView, AShareRatioOfZeroIsRefusedAndSavesNothingUntilMended) {
    EquityRow("W1", "P1");
    Init();
    auto editor = Editor(0);
    ASSERT_EQ(editor->RowCount(), 1);
    EXPECT_EQ(editor->Cell(0, 1), "张三");
    GoodRow(*editor, 0);
    editor->SetCell(0, 5, "0");
    const TGQZRHeaderForm form = GoodHeader(*editor);
    EXPECT_FALSE(editor->Save(true, form));
    const std::vector<std::string> shown = Shown("ShowInfo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("转让股权占企业总股份比重需介于0和100%。"), std::string::npos) << shown[0];
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_EQ(editor->Cell(0, 3), "HT-1") << "what was typed stays";

    editor->SetCell(0, 5, "12.5");
    ASSERT_TRUE(editor->Save(true, form));
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功。");
    EXPECT_EQ(StoredRows(), 1);
    EXPECT_EQ(install_->Value("SELECT BTZQYMC FROM ARU_FLSD_GQZRFB WHERE GQZRWYID = 'W1'"), "被投资企业");
}

TEST_F(FLSDEquityView, ABatchOfThreeWhoseSecondFailsSavesTheOtherTwoAndSaysSo) {
    EquityRow("W1", "P1");
    EquityRow("W2", "P1");
    EquityRow("W3", "P2");
    Init();
    std::shared_ptr<TGQZREquityModule> module = FLSDEquityModule();
    IPtr<IGQZR_ItemsData> batch = module->NewItems();
    for (int i = 0; i < 3; ++i) {
        auto editor = Editor(i);
        GoodRow(*editor, 0);
        editor->SetCell(0, 3, "HT-" + std::to_string(i + 1));
        editor->WriteHeader(GoodHeader(*editor));
        batch->Add(editor->Working());
    }
    install_->Exec("CREATE TRIGGER REFUSE BEFORE INSERT ON ARU_FLSD_GQZR_MXB WHEN NEW.CRF_ZRHTBH = 'HT-2' "
                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    EXPECT_EQ(module->SaveObjects(batch.get(), false, nullptr), 1);
    EXPECT_EQ(module->LastError()->GetErrorMsg(), "共处理【3】条数据，其中成功【2】。");
    EXPECT_EQ(StoredHeaders(), 2);
    EXPECT_EQ(install_->Value("SELECT group_concat(CRF_ZRHTBH, ',') FROM (SELECT CRF_ZRHTBH FROM ARU_FLSD_GQZR_MXB "
                              "ORDER BY CRF_ZRHTBH)"),
              "HT-1,HT-3");
}

}  // namespace
}  // namespace kv::test
