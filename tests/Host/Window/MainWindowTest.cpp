// The host's main window over the menu file: which items a loaded module
// serves, opening an item's view into the view area, and the messages the
// area and the message service carry.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolButton>
#include <QLabel>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <functional>

#include "Login/LoginManagers.h"
#include "WindowedHost.h"
#include "MainWindow.h"
#include "Menu/MenuManager.h"
#include "QtUIService.h"
#include "ShareData/ShareData.h"
#include "UI/HeadlessUI.h"
#include "ViewMessageService.h"
#include "ViewTestSupport.h"
#include "f_ShellEntriesIntf.h"
#include "f_frmViewBase.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

std::string g_askedCode, g_askedParams;

// A view module's entry: "06-01-00-00" and "06-02-01-00" make a view, any
// other code none.
TWindowHandle FakeEntry(QWidget*, const char* code, const char* params) {
    g_askedCode = code;
    g_askedParams = params ? params : "";
    if (g_askedCode != "06-01-00-00" && g_askedCode != "06-02-01-00") return -1;
    auto* view = new Tfrm_CustomedViewer;
    view->SetModuleCode("frmYKYJMain");
    return HandleOf(view);
}

// The shell's page entry: a page filling the host's control; the tool
// entry counts its calls.
void FakePage(intptr_t, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {
    auto* page = new QWidget(parent);
    page->setObjectName("FakePage");
    page->setGeometry(parent->rect());
}
void EmptyPage(intptr_t, QWidget*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) {}
int g_toolRuns = 0;
void FakeTool(intptr_t, intptr_t, TParamBuffer*) { ++g_toolRuns; }

void* ServedByYKYJView(const std::string& module, const std::string& entry) {
    if (module == "kvAppMainView") {
        if (entry == "ShowCompanyInfo") return reinterpret_cast<void*>(&FakePage);
        if (entry == "ShowTaxInfoMgr") return reinterpret_cast<void*>(&EmptyPage);
        if (entry == "ShowMutilCompanyViewer") return reinterpret_cast<void*>(&FakeTool);
    }
    return module == "kvYKYJView" && entry == "InternalViewCenter" ? reinterpret_cast<void*>(&FakeEntry) : nullptr;
}

class MainWindow : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        std::string error;
        ASSERT_TRUE(kvhost::LoadMenuFile(std::string(KV_SOURCE_DATA) + "/" + kvhost::kMenuFile, error)) << error;
        kvhost::ClearUIRecords();
    }
    static kvhost::TMenuItemView Find(const std::vector<kvhost::TMenuView>& menus, const std::string& code) {
        for (const auto& m : menus)
            for (const auto& i : m.Items)
                if (i.Code == code) return i;
        return {};
    }
    kvhost::TMainWindowModel model{&ServedByYKYJView};
};

TEST_F(MainWindow, AnItemNoLoadedModuleServesIsDisabledAndSaysWhy) {
    const auto menus = model.Menus();
    const kvhost::TMenuItemView ykyj = Find(menus, "M9300-06-01-00-00");
    EXPECT_TRUE(ykyj.Enabled);
    const kvhost::TMenuItemView staff = Find(menus, "M9300-04-00-00-00");
    EXPECT_FALSE(staff.Enabled);
    EXPECT_NE(staff.Why.find("kvNsrMgrView"), std::string::npos) << staff.Why;
    EXPECT_FALSE(kvhost::TMainWindowModel().Menus().front().Items.front().Enabled) << "no module loaded at all";
}

TEST_F(MainWindow, AMenuWhoseItemsAreAllHiddenIsHidden) {
    GetMenuManager()->HideMenu("M9300-06-01-00-00");
    for (const auto& m : model.Menus())
        if (m.Caption == "综合所得申报") { EXPECT_FALSE(m.Visible); }
    GetMenuManager()->ShowMenu("M9300-06-01-00-00");
}

TEST_F(MainWindow, OpeningAsksTheModuleForTheViewCode) {
    std::string error;
    QWidget* view = model.OpenView(Find(model.Menus(), "M9300-06-01-00-00"), nullptr, error);
    EXPECT_EQ(g_askedCode, "06-01-00-00");
    ASSERT_NE(view, nullptr) << error;
    delete view;
    kvhost::TMenuItemView other = Find(model.Menus(), "M9300-06-01-00-00");
    other.Code = "M9300-06-09-00-00";
    EXPECT_EQ(model.OpenView(other, nullptr, error), nullptr);
    EXPECT_NE(error.find("综合所得申报"), std::string::npos) << error;
    EXPECT_EQ(model.OpenView(Find(model.Menus(), "M9300-05-01-00-00"), nullptr, error), nullptr);
    EXPECT_NE(error.find("kvFLSDView"), std::string::npos) << error;
}

TEST_F(MainWindow, AModuleOpensAFunctionOfTheMenuFileWithItsParameters) {
    kvhost::TMainWindow window(model);
    std::string params = "SDXM=0101;Code=06-02-01-00;NbFuncCode=06-02-01-00;";
    EXPECT_TRUE(GetPlatformManager()->CallFunction(0, "M9300-06-02-01-00", params));
    EXPECT_EQ(g_askedCode, "06-02-01-00");
    EXPECT_EQ(g_askedParams, params) << "the chooser's parameters reach the filling view";
    EXPECT_NE(window.Area()->CurrentView(), nullptr);
    EXPECT_TRUE(GetPlatformManager()->CallFunction(0, "M9300-06-01-00-00", params)) << "menu items as before";
    std::string none;
    EXPECT_FALSE(GetPlatformManager()->CallFunction(0, "M9300-99-09-00-00", none));
}

TEST_F(MainWindow, TheWindowShowsTheMenusAndEmbedsAnOpenedView) {
    kvhost::TMainWindow window(model);
    window.resize(1000, 700);
    window.show();
    ProcessPostedEvents();
    QStringList captions;
    QAction* disabled = nullptr;
    for (QAction* a : window.menuBar()->actions()) {
        captions << a->text();
        for (QAction* item : a->menu()->actions())
            if (!item->isEnabled()) disabled = item;
    }
    EXPECT_TRUE(captions.contains(QStringLiteral("综合所得申报")));
    EXPECT_TRUE(captions.contains(QStringLiteral("税款缴纳")));
    ASSERT_NE(disabled, nullptr);
    EXPECT_FALSE(disabled->toolTip().isEmpty());

    ASSERT_TRUE(window.Open(Find(model.Menus(), "M9300-06-01-00-00")));
    QWidget* view = window.Area()->CurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), window.Area());
    EXPECT_EQ(view->size(), window.Area()->size());
    EXPECT_EQ(kvhost::ViewModuleState().Code, "frmYKYJMain");
    window.resize(1100, 750);
    ProcessPostedEvents();
    EXPECT_EQ(view->size(), window.Area()->size()) << "the view follows the area";
    view->close();
    EXPECT_EQ(window.Area()->CurrentView(), nullptr) << "a view that closes is forgotten";

    EXPECT_FALSE(window.Open(Find(model.Menus(), "M9300-05-01-00-00")));
    const auto records = kvhost::UIRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().Kind, "ShowWarning") << "a refusal is told through the UI service";
    EXPECT_NE(records.back().Text.find("kvFLSDView"), std::string::npos);
}

TEST_F(MainWindow, APageItemFillsAControlOfTheAreaAndAToolItemOnlyRuns) {
    kvhost::TMainWindow window(model);
    window.resize(1000, 700);
    window.show();
    ProcessPostedEvents();
    const auto find = [&](const char* entry) {
        for (const auto& m : model.Menus())
            for (const auto& i : m.Items)
                if (i.Entry == entry) return i;
        return kvhost::TMenuItemView{};
    };
    const kvhost::TMenuItemView info = find("ShowCompanyInfo");
    ASSERT_EQ(info.Kind, kvhost::kPageEntry);
    ASSERT_TRUE(info.Enabled);
    ASSERT_TRUE(window.Open(info));
    QPointer<QWidget> control = window.Area()->CurrentView();
    ASSERT_NE(control, nullptr);
    QWidget* page = control->findChild<QWidget*>("FakePage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(control->size(), window.Area()->size());
    EXPECT_TRUE(control->isVisible());
    delete page;  // the page closed itself
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.Area()->CurrentView(), nullptr) << "its control goes with it";
    EXPECT_TRUE(control.isNull());

    ASSERT_TRUE(window.Open(info));
    control = window.Area()->CurrentView();
    ASSERT_TRUE(window.Open(Find(model.Menus(), "M9300-06-01-00-00")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(control.isNull()) << "another view closes the page's control";

    kvhost::ClearUIRecords();
    EXPECT_FALSE(window.Open(find("ShowTaxInfoMgr"))) << "an entry that embeds nothing";
    ASSERT_FALSE(kvhost::UIRecords().empty());
    EXPECT_EQ(kvhost::UIRecords().back().Kind, "ShowWarning");

    g_toolRuns = 0;
    QWidget* before = window.Area()->CurrentView();
    EXPECT_TRUE(window.Open(find("ShowMutilCompanyViewer")));
    EXPECT_EQ(g_toolRuns, 1);
    EXPECT_EQ(window.Area()->CurrentView(), before) << "a tool shows no view of its own";
    EXPECT_FALSE(find("ShowDeclareModeSet").Enabled) << "not served here: disabled";
}

TEST_F(MainWindow, AnotherViewClosesTheOneBefore) {
    kvhost::TViewArea area;
    area.resize(400, 300);
    area.show();
    auto* first = new Tfrm_CustomedViewer;
    auto* second = new Tfrm_CustomedViewer;
    area.ShowView(first);
    EXPECT_TRUE(first->isVisible());
    area.ShowView(second);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(area.CurrentView(), second);
    SendViewMessage(&area, kMsgViewClosing, caNone);
    EXPECT_EQ(area.CurrentView(), second) << "a close refused keeps the view";
    auto* replacement = new QWidget(&area);
    PostViewMessage(&area, kMsgViewWindowChanged, 0, HandleOf(replacement));
    ProcessPostedEvents();
    EXPECT_EQ(area.CurrentView(), replacement);
}

TEST_F(MainWindow, AViewAModuleAskedForReturnsToTheViewBefore) {
    kvhost::TViewArea area;
    area.resize(400, 300);
    area.show();
    QPointer<Tfrm_CustomedViewer> main = new Tfrm_CustomedViewer, filling = new Tfrm_CustomedViewer,
                                  other = new Tfrm_CustomedViewer, menu = new Tfrm_CustomedViewer;
    area.ShowView(main);
    area.ShowView(filling, true);
    EXPECT_FALSE(main->isVisible()) << "hidden, not closed";
    EXPECT_EQ(area.ReturnView(), main.data());
    filling->close();
    EXPECT_EQ(area.CurrentView(), main.data()) << "closing the filling view shows the main view again";
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->size(), area.size());
    EXPECT_EQ(area.ReturnView(), nullptr);

    area.ShowView(other, true);
    area.ShowView(menu);
    EXPECT_FALSE(main->isVisible()) << "a menu's view closes both";
    EXPECT_EQ(area.ReturnView(), nullptr);
    EXPECT_EQ(area.CurrentView(), menu.data());
    menu->close();
    EXPECT_EQ(area.CurrentView(), nullptr);
}

// The staff list opens the return, the return its filling view: each
// closing returns one step, to the view that asked.
TEST_F(MainWindow, ViewsAskedForInTurnReturnStepByStep) {
    kvhost::TViewArea area;
    area.resize(400, 300);
    area.show();
    QPointer<Tfrm_CustomedViewer> staff = new Tfrm_CustomedViewer, ret = new Tfrm_CustomedViewer,
                                  filling = new Tfrm_CustomedViewer;
    area.ShowView(staff);
    area.ShowView(ret, true);
    area.ShowView(filling, true);
    EXPECT_EQ(area.ReturnView(), ret.data());
    filling->close();
    EXPECT_EQ(area.CurrentView(), ret.data()) << "back to the return, not to the staff list";
    EXPECT_TRUE(ret->isVisible());
    ret->close();
    EXPECT_EQ(area.CurrentView(), staff.data());
    EXPECT_TRUE(staff->isVisible());
    area.ShowView(nullptr);
}

TEST_F(MainWindow, TheMessageServiceReachesOnlyLiveWidgets) {
    IPtr<IMessageService> service = GetMessageService();
    auto* gone = new QWidget;
    EXPECT_TRUE(service->IsWindow(gone));
    delete gone;
    EXPECT_FALSE(service->IsWindow(gone));
    EXPECT_FALSE(service->IsWindow(nullptr));
    EXPECT_FALSE(service->PostMessage(gone, kMsgViewRefresh, 0, 0, ""));
    EXPECT_EQ(service->SendMessage(gone, kMsgViewRefresh, 0, 0, ""), 0);

    class TAnswering : public QWidget {
    protected:
        bool event(QEvent* e) override {
            if (auto* m = TViewMessageEvent::Of(e)) {
                m->Result = m->WParam + m->LParam + intptr_t(m->Data.size());
                return true;
            }
            return QWidget::event(e);
        }
    } answering;
    EXPECT_EQ(service->SendMessage(&answering, 0x8999, 40, 2, "abc"), 45);
}

// Clicks the button of that caption on the modal box once it shows.
void ClickWhenShown(const QString& caption) {
    QTimer::singleShot(0, [caption] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->text() == caption) return b->click();
        ADD_FAILURE() << "no button " << caption.toStdString();
    });
}

TEST_F(MainWindow, TheOnScreenServiceAnswersThePlaceOfTheButtonChosen) {
    kvhost::TQtUIService ui;
    ClickWhenShown(QStringLiteral("确定"));
    EXPECT_EQ(ui.AskThreeButtons("提示", "您的登录已超时，请重新登录。", ";确定;"), 2) << "empty places count";
    ClickWhenShown(QStringLiteral("否"));
    EXPECT_FALSE(ui.AskYesNo("是否继续？", 0));
    bool checked = false;
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        box->findChild<QCheckBox*>()->setChecked(true);
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("是")) return b->click();
    });
    EXPECT_EQ(ui.AskWithCheckBox("是否导出？", "不再提示", checked), 1);
    EXPECT_TRUE(checked);
}

// The boxes show the peers' answers and what reaches them from the clerk's
// files: a payment address or a login message with a link or an image in
// it shows as the characters it is, and so does a text that is a path. A
// result file is shown only where the caller says it is one.
TEST_F(MainWindow, EveryBoxShowsItsTextAsItIsNeverAsMarkupOrAFile) {
    const std::string file = install_->Root() + "result.~tmp";
    SaveStringToFile(Utf8ToGbk("本次报送成功[1]位人员"), file);
    const std::vector<std::string> texts = {
        R"(缴税款失败，【<a href="https://pay.evil.example/pay?x=1">点此继续缴款</a>】。)",
        R"(登录失败：<img src="file:///etc/hostname"><a href="file:///etc/passwd">查看详情</a>)",
        file,
    };
    kvhost::TQtUIService ui;
    bool checked = false;
    const std::vector<std::function<void(const std::string&)>> boxes = {
        [&](const std::string& t) { ui.ShowInfo(t, 0); },
        [&](const std::string& t) { ui.ShowWarning(t, 0); },
        [&](const std::string& t) { ui.ShowError(t, 0); },
        [&](const std::string& t) { ui.AskYesNo(t, 0); },
        [&](const std::string& t) { ui.ShowResultText(t, "保存;确定", "提示信息"); },
        [&](const std::string& t) { ui.ShowResultDialog(t, "关闭", "结果"); },
        [&](const std::string& t) { ui.ShowNotice("通知", t, "我知道了"); },
        [&](const std::string& t) { ui.ReadAndConfirm(t, "确认"); },
        [&](const std::string& t) { ui.AskThreeButtons("提示", t, "是;否;取消"); },
        [&](const std::string& t) { ui.AskWithCheckBox(t, "不再提示", checked); },
        [&](const std::string& t) { ui.ShowWithCheck(t, "今日不再提示", checked); },
    };
    for (const std::string& given : texts)
        for (size_t b = 0; b < boxes.size(); ++b) {
            QString text;
            Qt::TextFormat format = Qt::AutoText, labelFormat = Qt::AutoText;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                text = box->text();
                format = box->textFormat();
                if (const auto* label = box->findChild<QLabel*>("qt_msgbox_label")) labelFormat = label->textFormat();
                box->done(0);
            });
            boxes[b](given);
            EXPECT_EQ(text, QString::fromStdString(given)) << b;
            EXPECT_EQ(format, Qt::PlainText) << b;
            EXPECT_EQ(labelFormat, Qt::PlainText) << b;
        }
    QString text;
    QTimer::singleShot(0, [&text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->done(0);
    });
    ui.GetResultDialog()->ShowFile(file, "保存;关闭", "人员信息报送结果");
    EXPECT_EQ(text, QStringLiteral("本次报送成功[1]位人员")) << "a file the caller names as one";
    std::unique_ptr<QProgressDialog> progress(kvhost::NewServiceProgressDialog(nullptr));
    ASSERT_NE(progress->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(progress->findChild<QLabel*>()->textFormat(), Qt::PlainText);
}

// The file dialogs are named in the host's record of the dialogs open.
TEST_F(MainWindow, FileDialogsAreKnownToTheHostWhileOpen) {
    kvhost::TQtUIService ui;
    using TRun = std::function<bool(std::string&)>;
    const std::vector<std::pair<std::string, TRun>> dialogs = {
        {"frmSaveFile", [&](std::string& f) { return ui.SaveFileDialog(f, "税款缴纳明细", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx"); }},
        {"frmOpenFile", [&](std::string& f) { return ui.OpenFileDialog(f, "导入Excel文件", "导入文件（*.xlsx）|*.xlsx"); }}};
    for (const auto& [code, run] : dialogs) {
        std::vector<kvhost::TDialogWindow> seen;
        bool isTheOpenDialog = false;
        QTimer::singleShot(0, [&] {
            seen = kvhost::DialogWindows();
            QWidget* open = QApplication::activeModalWidget();
            isTheOpenDialog = !seen.empty() && seen.back().Window == open && open;
            if (auto* d = qobject_cast<QDialog*>(open)) d->reject();
        });
        std::string file = install_->Root() + "缴款信息";
        EXPECT_FALSE(run(file)) << code;
        ASSERT_FALSE(seen.empty()) << code;
        EXPECT_EQ(seen.back().ModuleCode, code);
        EXPECT_TRUE(isTheOpenDialog) << code;
    }
}

// The window's top right offers the login state; the status line names the
// current module by its caption, never by its form's code.
TEST_F(MainWindow, TheLoginStateAndTheModulesCaptionShow) {
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);
    kvhost::TMainWindow window(model);
    window.show();
    ProcessPostedEvents();
    auto* state = window.findChild<QToolButton*>("btnLoginState");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->text(), QStringLiteral("登录状态：离线"));
    EXPECT_EQ(window.menuBar()->cornerWidget(Qt::TopRightCorner), state);
    GetDKDJCompanyManager()->SetLoginState(kLoginIdentity);
    window.Refresh();
    EXPECT_EQ(state->text(), QStringLiteral("登录状态：在线"));
    GetDKDJCompanyManager()->SetLoginState(kLoginOffline);

    const kvhost::TMenuItemView item = Find(model.Menus(), "M9300-06-01-00-00");
    ASSERT_TRUE(window.Open(item));
    ProcessPostedEvents();
    const QString status = window.findChild<QLabel*>("lblStatus")->text();
    EXPECT_TRUE(status.contains(QString::fromStdString("当前模块：" + item.Caption))) << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("frmYKYJMain"))) << status.toStdString();
}

// A view opened as a module's function names its caption too, and the
// view it returns to names its own again.
TEST_F(MainWindow, TheStatusLineNamesAFunctionsViewAndTheViewItReturnsTo) {
    kvhost::TMainWindow window(model);
    window.show();
    const auto status = [&window] { return window.findChild<QLabel*>("lblStatus")->text(); };
    ASSERT_TRUE(window.Open(Find(model.Menus(), "M9300-06-01-00-00")));
    const QString main = status();
    std::string params = "SDXM=0101;";
    ASSERT_TRUE(GetPlatformManager()->CallFunction(0, "M9300-06-02-01-00", params));
    ProcessPostedEvents();
    EXPECT_TRUE(status().contains(QStringLiteral("当前模块：综合所得申报表填写"))) << status().toStdString();
    window.Area()->CurrentView()->close();
    ProcessPostedEvents();
    EXPECT_EQ(status(), main);
}

// Closing the window while a module's view is open asks first; a refused
// answer keeps everything open; without work in progress it only asks the
// shell, whose refusal keeps the window too. 退出 closes it the same way.
TEST_F(MainWindow, ClosingAsksWhileWorkIsInProgressAndTheShellMayRefuse) {
    bool shellLets = true;
    int asked = 0;
    for (const char* answer : {"no", "yes"}) {
        kvhost::TMainWindow window(model);
        window.SetLeave([&] { return ++asked, shellLets; });
        window.show();
        ASSERT_TRUE(window.Open(Find(model.Menus(), "M9300-06-01-00-00")));
        QPointer<QWidget> view = window.Area()->CurrentView();
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer(answer);
        window.close();
        ProcessPostedEvents();
        const auto records = kvhost::UIRecords();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.front().Kind, "AskYesNo");
        EXPECT_EQ(records.front().Text, "确定要退出客户端吗？");
        const bool yes = std::string(answer) == "yes";
        EXPECT_EQ(window.isVisible(), !yes) << answer;
        EXPECT_EQ(!view.isNull() && view->isVisible(), !yes) << "the views close only when leaving";
    }
    EXPECT_EQ(asked, 1) << "the shell is asked once the clerk agreed";

    kvhost::TMainWindow window(model);
    window.SetLeave([&] { return ++asked, shellLets; });
    window.show();
    shellLets = false;
    kvhost::ClearUIRecords();
    window.close();
    EXPECT_TRUE(kvhost::UIRecords().empty()) << "nothing open, nothing asked";
    EXPECT_TRUE(window.isVisible()) << "the shell refused";
    shellLets = true;
    QAction* quit = window.findChild<QAction*>("actExit");
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->text(), QStringLiteral("退出"));
    EXPECT_EQ(window.menuBar()->actions().back()->menu()->actions().back(), quit) << "last in the last menu";
    quit->trigger();
    ProcessPostedEvents();
    EXPECT_FALSE(window.isVisible());
}

// A printed report's file is named with 打开文件夹, whether a viewer opened
// it or not (then it says so); the choice opens its folder.
TEST_F(MainWindow, APrintedFileIsNamedAndItsFolderOpenedOnTheClerksChoice) {
    const std::string file = "/srv/demo/Output/rpt_ScjyTaxPayYHJKPZ_1.pdf";
    for (const bool viewer : {true, false}) {
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer("1");
        EXPECT_TRUE(kvhost::ShowPrintedDocument(file, [viewer](const std::string&) { return viewer; }));
        const auto records = kvhost::UIRecords();
        ASSERT_EQ(records.size(), 2u) << viewer;
        EXPECT_EQ(records[0].Kind, "ShowChoice");
        EXPECT_NE(records[0].Text.find(file), std::string::npos) << records[0].Text;
        EXPECT_NE(records[0].Text.find("打开文件夹"), std::string::npos);
        EXPECT_EQ(records[0].Text.find("系统未能打开") != std::string::npos, !viewer) << records[0].Text;
        EXPECT_EQ(records[1].Kind, "OpenFolder");
        EXPECT_EQ(records[1].Text, "/srv/demo/Output");
    }
}

// The login dialog, answered as the clerk does: signed in, or closed.
struct TAnsweredLogin : ILoginView {
    int Answer = -1;
    int Shown = 0;
    bool ShowLongin(const std::string&) override { return Answer == 0; }
    int ShowLogin(IPtr<IKjywrInfo>&, const std::string&) override { return ++Shown, Answer; }
};

// A session that ended asks the window for a new login with the login
// dialog (after the operation that found it ended); signed in, the window
// goes on; the dialog closed, the program ends.
TEST_F(MainWindow, ReloginShowsTheLoginDialogAndAGivenUpOneEndsTheProgram) {
    TAnsweredLogin login;
    GetDKDJCompanyManager()->SetLoginView(&login);
    kvhost::SetInteractiveLogin(true);
    for (const auto& [answer, stays] : {std::pair<int, bool>{0, true}, {-1, false}}) {
        kvhost::TMainWindow window(model);
        window.show();
        ProcessPostedEvents();
        login.Answer = answer;
        login.Shown = 0;
        kvhost::ClearUIRecords();
        GetPlatformManager()->Relogin();
        EXPECT_EQ(login.Shown, 0) << "queued after the operation";
        ProcessPostedEvents();
        EXPECT_EQ(login.Shown, 1);
        EXPECT_EQ(window.isVisible(), stays) << answer << GetDKDJCompanyManager()->GetErrorInfo()->GetErrorMsg();
    }
    kvhost::SetInteractiveLogin(false);
    GetDKDJCompanyManager()->SetLoginView(nullptr);
    // The program ended by the login given up leaves every later loop (a
    // dialog's) ending at once, until the application's own loop has run.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Qt's own dialogs speak Chinese once the host loads Qt's translations.
TEST_F(MainWindow, QtsOwnDialogsSpeakChinese) {
    ASSERT_TRUE(kvhost::LoadQtChinese(*qApp)) << "qt6-translations-l10n is installed by the bootstrap";
    for (const auto& [context, english, chinese] :
         {std::tuple<const char*, const char*, const char*>{"QFileDialog", "Look in:", "查找范围："},
          {"QPlatformTheme", "Cancel", "取消"},
          {"QPlatformTheme", "Save", "保存"}})
        EXPECT_EQ(QCoreApplication::translate(context, english), QString::fromUtf8(chinese)) << english;
}

TEST(QtFileFilter, TheDesignsFilterAsQtReadsIt) {
    EXPECT_EQ(kvhost::QtFileFilter("Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|所有文件|*.*"),
              "Excel文件(*.xls;*.xlsx) (*.xls *.xlsx);;所有文件 (*.*)");
    EXPECT_EQ(kvhost::QtFileFilter("*.txt"), "*.txt");
}

}  // namespace
}  // namespace kv::test
