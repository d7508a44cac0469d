// The deferred-tax views opened offscreen: the list under "10-02-00-00"
// opens a filing in its place, a head change is saved from the detail
// view, and leaving gives the list back, loaded again.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <set>

#include "DYBAViewTestEnv.h"
#include "ViewTestSupport.h"
#include "f_FrmDYBADeclareViewMgr.h"
#include "f_FrameDYBAHead.h"
#include "f_FrmDYBADetailEdit.h"
#include "f_FrmDYBADetailViewMgr.h"

extern "C" kv::TWindowHandle InternalViewCenter(QWidget* parent, const char* code, const char* params);

namespace kv::test {
namespace {

class FrmDYBAViews : public DYBAViewTest {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
};

TEST_F(FrmDYBAViews, TheListOpensAFilingAndTakesItBackReloaded) {
    GetGlobalSystemBusinessInfo()->SetSDYF("202402");
    IPtr<IARU_YHBA_DYBADeclareItem> head =
        StoredHead("DYBA01", {{"GQJLFSGPQQ", "1"}, {"LYPJRS", "100"}});
    StoredRow(*head, "DYBA0101", "P1", 1,
              {{"SYR", "2019-06-10"}, {"XQR", "2021-06-10"}, {"KCSR", "2023-06-11"}, {"GS", "100"}, {"CGBL", "1"}});
    auto* list = qobject_cast<Tfrm_DYBADeclareViewMgr*>(WidgetOf(InternalViewCenter(nullptr, "10-02-00-00", "")));
    ASSERT_TRUE(list);
    list->resize(1200, 760);
    list->show();
    ProcessPostedEvents();
    EXPECT_EQ(list->Logic().RowCount(), 1);
    EXPECT_EQ(list->lblSDYF->text(), QStringLiteral("2024年02月"));

    list->OpenRow(0, daModify);
    ProcessPostedEvents();
    Tfrm_DYBADetailViewMgr* detail = list->Detail();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(list->pnlHead->isVisible());
    EXPECT_EQ(detail->lblBBInfo->text(), QStringLiteral("非上市公司股权激励个人所得税递延纳税备案表"));
    EXPECT_EQ(detail->Logic().RowCount(), 1);
    EXPECT_FALSE(detail->cbbDYBALB->isEnabled());
    // The contact typed into the frame is saved by 保存.
    auto* contact = detail->findChild<QLineEdit*>("edtLXR");
    ASSERT_TRUE(contact);
    contact->setText(QStringLiteral("孙出纳"));
    Q_EMIT contact->textEdited(contact->text());
    QMetaObject::invokeMethod(detail->btnSave, "click");
    EXPECT_EQ(LastInfo(), "保存成功。");
    EXPECT_EQ(Value("SELECT LXR FROM ARU_DYBA_FSSGSSBB"), "孙出纳");

    // Another filing stored meanwhile shows once the detail view is left.
    StoredHead("DYBA02", {{"GPDM", "600001"}, {"GQJLFSGQJL", "1"}});
    QMetaObject::invokeMethod(detail->btnExit, "click");
    ProcessPostedEvents();
    ProcessPostedEvents();
    EXPECT_FALSE(list->Detail());
    EXPECT_TRUE(list->pnlHead->isVisibleTo(list));
    EXPECT_EQ(list->Logic().RowCount(), 2);
    delete list;
}

// Each category's frame takes the field hints stored under its category
// and "_Head" onto its labels, asked once for a head; a head of the same
// category given again asks nothing more.
TEST_F(FrmDYBAViews, EachHeadFrameTakesTheFieldHintsOfItsCategory) {
    const char* const categories[] = {"DYBA01", "DYBA02", "DYBA03", "DYBA04"};
    for (const char* balb : categories) {
        TDYBAFrameKind kind;
        ASSERT_TRUE(DYBAFrameKindOf(balb, kind)) << balb;
        TDYBAHeadBinding binding(kind);
        std::set<std::string> keys;
        int asked = 0;
        const auto lookup = [&](const std::string& code, const std::string& key) {
            keys.insert(key);
            ++asked;
            return "说明：" + code;
        };
        Tframe_DYBAZBXXBase frame(binding, nullptr, lookup);
        EXPECT_EQ(asked, 0) << balb << ": no head, no hints";
        IPtr<IARU_YHBA_DYBADeclareItem> head = NewHead(balb, {});
        binding.SetDeclareInfo(head, true);
        frame.ShowBinding();
        EXPECT_EQ(keys, std::set<std::string>{std::string(balb) + "_Head"});
        int hinted = 0;
        for (QLabel* label : frame.findChildren<QLabel*>())
            hinted += label->toolTip().startsWith(QStringLiteral("说明："));
        EXPECT_GT(hinted, 0) << balb;
        const int before = asked;
        binding.SetDeclareInfo(head, true);
        frame.ShowBinding();
        EXPECT_EQ(asked, before) << balb;
    }
}

// The kind dialog takes the field hints stored under its filing's category.
TEST_F(FrmDYBAViews, TheKindDialogTakesTheFieldHintsOfItsCategory) {
    IPtr<IARU_YHBA_DYBADeclareItem> head = StoredHead("DYBA01", {{"GQJLFSGPQQ", "1"}, {"LYPJRS", "100"}});
    IPtr<IARU_YHBA_DYBAItem> row;
    Kind("DYBA01")->NewItem(head.get(), "DYBA0101", row);
    auto logic = TDYBADetailEditLogic::Open(dmAdd, head, row);
    ASSERT_TRUE(logic);
    std::set<std::string> keys;
    Tfrm_DYBADetailEdit dialog(std::move(logic), nullptr, [&](const std::string& code, const std::string& key) {
        keys.insert(key);
        return "说明：" + code;
    });
    EXPECT_EQ(keys, std::set<std::string>{"DYBA01"});
    int hinted = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>()) hinted += label->toolTip().startsWith(QStringLiteral("说明："));
    EXPECT_GT(hinted, 0);
}

}  // namespace
}  // namespace kv::test
