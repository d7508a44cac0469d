// The relief view and the equity-transfer list as the host opens them by
// their codes, offscreen: the rows on screen after the start, the step to
// the filing told to the window that opened the view and the refresh it
// is told when the view goes.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <QTreeView>

#include "FJMReliefTestEnv.h"
#include "f_FJMPublic.h"
#include "f_FJMViewManager.h"
#include "f_FrmFJMJMSXMgr.h"
#include "f_FrmGQZRFB.h"
#include "f_GQZRGridEditLink.h"
#include "ARUEdit.h"
#include "f_IntelligentSearch.h"
#include "f_VstGridModel.h"
#include "f_VstGridView.h"
#include "f_frmVST.h"

namespace kv::test {
namespace {

// A window that writes down the view messages it is sent.
class TCallerWindow : public QWidget {
public:
    std::vector<std::pair<uint32_t, intptr_t>> Told;
    bool event(QEvent* e) override {
        if (TViewMessageEvent* m = TViewMessageEvent::Of(e)) {
            Told.push_back({m->Msg, m->WParam});
            return true;
        }
        return QWidget::event(e);
    }
};

void Settle(int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        QThread::msleep(20);
        ProcessPostedEvents();
    }
}

class FJMScheduleWidgets : public FJMReliefTest {
protected:
    void SetUp() override {
        EnsureViewApplication();
        FJMReliefTest::SetUp();
    }
};

TEST_F(FJMScheduleWidgets, TheReliefViewShowsTheMonthsRowsAndStepsOnToTheFiling) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "100");
    TCallerWindow caller;
    caller.show();
    const std::string params = "Handle=" + std::to_string(HandleOf(&caller)) + ";";
    const TWindowHandle handle = InternalViewCenter(nullptr, "09-02-14-00", params.c_str());
    ASSERT_NE(handle, -1);
    auto* view = qobject_cast<TfrmFJMJMSXMgr*>(WidgetOf(handle));
    ASSERT_TRUE(view);
    view->show();
    Settle(400);  // the start timer
    EXPECT_EQ(view->Logic().Mode(), TReliefMode::Reductions);
    EXPECT_EQ(view->Grid(TReliefMode::Reductions)->model()->rowCount(), 1);
    EXPECT_EQ(view->Grid(TReliefMode::Reductions)->model()->index(0, 7).data().toString(), QStringLiteral("填写"));
    EXPECT_TRUE(view->btnImport->isEnabled());

    view->btnNext->click();
    ProcessPostedEvents();
    ASSERT_FALSE(caller.Told.empty());
    EXPECT_EQ(caller.Told.front(), (std::pair<uint32_t, intptr_t>{0x2B11, 3}));
    delete view;
    ProcessPostedEvents();
    EXPECT_EQ(caller.Told.back(), (std::pair<uint32_t, intptr_t>{0x2B10, 0}));
}

// The summary editor's amount opens its cell editor on a click; the view
// shown with its grids laid out is deleted without reading its gone logic.
TEST_F(FJMScheduleWidgets, AClickOnAnAmountOfTheSummaryEditorOpensItsEditor) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "100");
    const TWindowHandle handle = InternalViewCenter(nullptr, "09-02-14-00", "");
    ASSERT_NE(handle, -1);
    auto* view = qobject_cast<TfrmFJMJMSXMgr*>(WidgetOf(handle));
    ASSERT_TRUE(view);
    view->show();
    Settle(400);  // the start timer
    ASSERT_EQ(view->Grid(TReliefMode::Reductions)->model()->rowCount(), 1);
    QString typedInto;
    bool edited = false;
    QTimer::singleShot(300, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QTreeView* lines = nullptr;
        for (QTreeView* t : dialog ? dialog->findChildren<QTreeView*>() : QList<QTreeView*>())
            if (t->isVisible() && t->objectName() != QLatin1String("vstFixed") && t->model()->rowCount() > 0) lines = t;
        if (lines) {
            const QModelIndex at = lines->model()->index(0, 3);
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualRect(at).center());
            Settle(200);
            for (QLineEdit* e : lines->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) {
                    edited = true;
                    typedInto = e->text();
                }
        }
        if (dialog) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    kvhost::SetDefaultUIAnswer("2");
    view->OpenRow(0);
    EXPECT_TRUE(edited) << "no cell editor over the amount";
    EXPECT_EQ(typedInto, QStringLiteral("0.00"));
    delete view;
    ProcessPostedEvents();
}

TEST_F(FJMScheduleWidgets, TheEquityListShowsItsHeadersAndTheEditorItsRow) {
    install_->Exec("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE) VALUES (7, 'W1', 'P1', '202103', "
                   "'0905', 1000)");
    ASSERT_TRUE(GetGQZRFBManager()->Init("", nullptr));
    const TWindowHandle handle = InternalViewCenter(nullptr, "09-02-15-00", "");
    ASSERT_NE(handle, -1);
    auto* list = qobject_cast<Tfrm_GQZRFBMain*>(WidgetOf(handle));
    ASSERT_TRUE(list);
    list->show();
    Settle(100);
    ASSERT_EQ(list->Grid()->model()->rowCount(), 1);
    EXPECT_EQ(list->Grid()->model()->index(0, 6).data().toString(), QStringLiteral("填写"));
    EXPECT_TRUE(list->btnExport->isEnabled());

    const std::string params = "PreHandle=" + std::to_string(HandleOf(list)) + ";GQZRWYID=W1;";
    const TWindowHandle editorHandle = InternalViewCenter(nullptr, "09-02-16-00", params.c_str());
    ASSERT_NE(editorHandle, -1);
    auto* editor = qobject_cast<Tfrm_GQZRFBEditor*>(WidgetOf(editorHandle));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Logic().RowCount(), 1);
    editor->show();
    Settle(60);
    TVSTGridViewer* grid = editor->Grid();
    const auto edit = [&](int column) {
        const QModelIndex at = grid->Model()->RootIndex(0, column);
        grid->vstMain()->setCurrentIndex(at);
        grid->vstMain()->edit(at);
        ProcessPostedEvents();
        return grid->vstMain()->indexWidget(at);
    };
    // An amount cell: the number edit with the column's decimals, written rounded.
    auto* ratio = qobject_cast<TARUEdit*>(edit(5));
    ASSERT_TRUE(ratio);
    ratio->setText("12.34567");
    grid->EndEdit();
    ProcessPostedEvents();
    EXPECT_EQ(editor->Logic().Cell(0, 5), "12.3457");
    // The search box of the deferral column offers its two lines and writes the choice.
    auto* deferred = qobject_cast<TIntelligentSearch*>(edit(9));
    ASSERT_TRUE(deferred);
    EXPECT_EQ(deferred->Items().Count(), 2);
    deferred->SetText(QStringLiteral("是"));
    grid->EndEdit();
    ProcessPostedEvents();
    EXPECT_TRUE(editor->Logic().Row(0)->GetCRF_SFFQDYNS());
    EXPECT_EQ(edit(1), nullptr) << "the transferor's name is shown only";
    kvhost::QueueUIAnswer("no");  // leaving without saving
    EXPECT_EQ(InternalViewCenter(nullptr, "09-02-16-00", ("PreHandle=" + std::to_string(HandleOf(list)) + ";GQZRWYID=NO;").c_str()), -1);
    delete editor;
    delete list;
}

// A double click on a row of the list, as the mouse gives it, asks the host
// for the editor of that row's record.
TEST_F(FJMScheduleWidgets, ADoubleClickOnAnEquityRowAsksTheHostForItsEditor) {
    install_->Exec("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE) VALUES (7, 'W1', 'P1', '202103', "
                   "'0905', 1000)");
    ASSERT_TRUE(GetGQZRFBManager()->Init("", nullptr));
    auto* list = qobject_cast<Tfrm_GQZRFBMain*>(WidgetOf(InternalViewCenter(nullptr, "09-02-15-00", "")));
    ASSERT_TRUE(list);
    list->resize(1000, 600);
    list->show();
    Settle(100);
    QTreeView* grid = list->Grid();
    const QPoint at = grid->visualRect(grid->model()->index(0, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(services_->Runs.empty()) << "a click on the name opens nothing";
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    Settle(20);
    EXPECT_EQ(services_->Runs,
              std::vector<std::string>{"M9300-09-02-16-00|PreHandle=" + std::to_string(HandleOf(list)) + ";GQZRWYID=W1;"});
    delete list;
}

TEST_F(FJMScheduleWidgets, TheEquityGridsSearchBoxesOfferTheirListsAndHandOnTheChosenPerson) {
    install_->Exec("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE) VALUES (7, 'W1', 'P1', '202103', "
                   "'0905', 1000)");
    ASSERT_TRUE(GetGQZRFBManager()->Init("", nullptr));
    TCallerWindow list;
    list.show();
    const std::string params = "PreHandle=" + std::to_string(HandleOf(&list)) + ";GQZRWYID=W1;";
    auto* editor = qobject_cast<Tfrm_GQZRFBEditor*>(WidgetOf(InternalViewCenter(nullptr, "09-02-16-00", params.c_str())));
    ASSERT_TRUE(editor);
    editor->show();
    Settle(60);
    TVSTGridViewer* grid = editor->Grid();
    const QModelIndex cell = grid->Model()->RootIndex(0, 3);
    struct TCase {
        uint8_t SubKind;
        const char* Items;
        std::vector<QString> Offered;  // the first entries
        const char* Chosen;            // the NSRID handed on, empty for none
    };
    std::vector<std::string> documentTypes;
    for (const std::string& name : SplitString(GetZZLXCodeDict()->GetNameList(), '\n'))
        if (!Trim(name).empty()) documentTypes.push_back(Trim(name));
    const TCase cases[] = {
        {TGQZRGridEditLink::skLines, "否\r\n是\r\n", {QStringLiteral("否"), QStringLiteral("是")}, ""},
        {TGQZRGridEditLink::skStaffByName, "", {QStringLiteral("John Smith"), QStringLiteral("anna Berg")}, "P2"},
        {TGQZRGridEditLink::skStaffByDocument, "", {QStringLiteral("E12345678[John Smith]"), QStringLiteral("E87654321[anna Berg]")}, "P2"},
        {TGQZRGridEditLink::skDocumentTypes, "", {}, ""},
    };
    for (const TCase& c : cases) {
        std::string written;
        INsrItem* handed = nullptr;
        TGQZRGridEditLink link(TGQZRGridEditLink::kSearch, c.Items, 0, 0, c.SubKind,
                               [&](TVSTItem, int, const std::string& text, INsrItem* selected) {
                                   written = text;
                                   handed = selected;
                                   return true;
                               });
        ASSERT_TRUE(link.PrepareEdit(grid->vstMain(), cell));
        link.BeginEdit();
        auto* box = qobject_cast<TIntelligentSearch*>(link.Control());
        ASSERT_TRUE(box);
        if (c.SubKind == TGQZRGridEditLink::skDocumentTypes) {
            ASSERT_EQ(size_t(box->Items().Count()), documentTypes.size());
            for (size_t i = 0; i < documentTypes.size(); ++i)
                EXPECT_EQ(box->Items().Text(int(i)).toStdString(), documentTypes[i]);
        } else {
            ASSERT_GE(box->Items().Count(), int(c.Offered.size())) << int(c.SubKind);
            for (size_t i = 0; i < c.Offered.size(); ++i) EXPECT_EQ(box->Items().Text(int(i)), c.Offered[i]);
        }
        box->ShowPopup();
        ASSERT_TRUE(box->Popup()->ChooseRow(1));
        EXPECT_TRUE(link.EndEdit());
        EXPECT_EQ(QString::fromStdString(written), box->Items().Text(1)) << int(c.SubKind);
        EXPECT_EQ(handed ? handed->GetNSRID() : "", c.Chosen) << int(c.SubKind);
    }
    kvhost::QueueUIAnswer("no");
    delete editor;
}

}  // namespace
}  // namespace kv::test
