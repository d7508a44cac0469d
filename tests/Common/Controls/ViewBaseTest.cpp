// The base view: embedding by message from another module's view, the view
// module the host learns of, and what a closing or going view tells.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <memory>

#include "HostApi.h"
#include "ShareData/ShareData.h"
#include "f_VarConstIntf.h"
#include "f_frmDlgBase.h"
#include "f_frmViewBase.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

// Everything delivered to the widgets below, in order.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The host widget a view embeds in, hearing the views' messages.
class TRecordingHost : public QWidget {
protected:
    bool event(QEvent* e) override {
        if (auto* m = TViewMessageEvent::Of(e)) {
            Journal().push_back("host " + std::to_string(m->Msg) + " " + std::to_string(m->WParam));
            return true;
        }
        return QWidget::event(e);
    }
};

class TOwnerView : public Tfrm_CustomedViewer {
    Q_OBJECT
protected:
    bool ViewMessage(TViewMessageEvent& m) override {
        Journal().push_back("owner " + std::to_string(m.Msg));
        return Tfrm_CustomedViewer::ViewMessage(m);
    }
};

class TParentView : public Tfrm_CustomedViewer {
    Q_OBJECT
};

// A view that puts another widget in its place when it is reparented.
class TReplacingView : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    QWidget* WindowHandle() override { return replaced_ ? &inner_ : this; }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::ParentChange) replaced_ = true;
        Tfrm_CustomedViewer::changeEvent(e);
    }

private:
    bool replaced_ = false;
    QWidget inner_;
};

class ViewBase : public ViewTest {
protected:
    static void SetUpTestSuite() {
        ViewTest::SetUpTestSuite();
        static kvhost::TModuleLoader* loader = [] {
            std::string error;
            kvhost::TModuleLoader* l = kvhost::CurrentLoader();
            if (!l->Load(KV_TEST_VIEW_MODULE, error)) ADD_FAILURE() << error;
            return l;
        }();
        entry_ = reinterpret_cast<TViewEntryProc>(loader->FindModuleProc("kvTestViewModule", "InternalViewCenter"));
        ASSERT_NE(entry_, nullptr);
    }
    void SetUp() override {
        ViewTest::SetUp();
        Journal().clear();
        host.resize(800, 600);
        host.show();
    }
    // A view of the test module; the module makes it, the test owns it.
    QWidget* ModuleView(const std::string& params = "ModuleCode=frmTestView") {
        QWidget* view = WidgetOf(entry_(&host, "99-01-00-00", params.c_str()));
        EXPECT_NE(view, nullptr);
        return view;
    }

    static TViewEntryProc entry_;
    TRecordingHost host;
};
TViewEntryProc ViewBase::entry_ = nullptr;

TEST_F(ViewBase, TheEntryServesOnlyItsCode) {
    EXPECT_EQ(entry_(&host, "99-02-00-00", ""), -1);
}

TEST_F(ViewBase, EmbeddedWithoutASizeItFillsTheHostWidget) {
    QWidget* view = ModuleView();
    SendViewMessage(view, kMsgEmbedView, 0, HandleOf(&host));
    EXPECT_EQ(view->parentWidget(), &host);
    EXPECT_FALSE(view->isWindow());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), QRect(0, 0, 800, 600));
    ProcessPostedEvents();
    EXPECT_TRUE(Journal().empty()) << "the window stayed the same: no $8302";
    delete view;
}

TEST_F(ViewBase, TheHostHearsOfAWindowReplacedOnTheWay) {
    TReplacingView view;
    SendViewMessage(&view, kMsgEmbedView, 0, HandleOf(&host));
    EXPECT_TRUE(Journal().empty()) << "posted, not sent";
    ProcessPostedEvents();
    EXPECT_EQ(Journal(), std::vector<std::string>{"host 33538 0"});
}

TEST_F(ViewBase, ARecordSizesTheViewBeforeItIsFitted) {
    QWidget* view = ModuleView();
    TViewSize size{300, 200};
    SendViewMessage(view, kMsgEmbedView, reinterpret_cast<intptr_t>(&size), HandleOf(&host));
    EXPECT_EQ(view->property("Sizes").toString(), QStringLiteral("300x200;800x600"));
    EXPECT_EQ(view->size(), QSize(800, 600));
    delete view;
}

TEST_F(ViewBase, ClosingTellsTheHostFirstThenTheOwnerView) {
    TOwnerView owner;
    owner.SetModuleCode("frmZHSDSB");
    QWidget* view = ModuleView("ModuleCode=frmTestView;Owner=" + std::to_string(HandleOf(&owner)));
    SendViewMessage(view, kMsgEmbedView, 0, HandleOf(&host));
    ProcessPostedEvents();
    ASSERT_TRUE(view->close());
    Journal().push_back("closed");
    ProcessPostedEvents();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"host 33539 1", "closed", "owner 9426"}))
        << "$8303 with caHide, sent; $24D2 posted to the owner";
    EXPECT_EQ(TraceLines("TfrmTestView[frmTestView] FormClose In").size(), 1u);
    EXPECT_EQ(TraceLines("TfrmTestView[frmTestView] FormClose Out").size(), 1u);
    EXPECT_EQ(kvhost::ViewModuleState().Code, "frmZHSDSB") << "the owner is current again";
    Journal().clear();
    delete view;
    ProcessPostedEvents();
    EXPECT_EQ(Journal(), std::vector<std::string>{"owner 9426"}) << "a view that goes tells the owner again";
}

TEST_F(ViewBase, RefreshMakesTheViewCurrent) {
    QWidget* view = ModuleView();
    SendViewMessage(view, kMsgEmbedView, 0, HandleOf(&host));
    GetGlobalWorkState()->GetViewModule()->SetModuleCode("frmOther");
    PostViewMessage(view, kMsgViewRefresh);
    ProcessPostedEvents();
    EXPECT_EQ(view->property("Refreshes").toInt(), 1);
    const kvhost::TModuleRecordState record = kvhost::ViewModuleState();
    EXPECT_EQ(record.Code, "frmTestView");
    EXPECT_EQ(record.Window, view);
    EXPECT_EQ(record.Form, view);
    EXPECT_EQ(record.State, 5);
    EXPECT_TRUE(record.Active);
    delete view;
}

TEST_F(ViewBase, ClosingAfterAnotherModuleReplacedItOnlyTraces) {
    QWidget* view = ModuleView();
    SendViewMessage(view, kMsgEmbedView, 0, HandleOf(&host));
    GetGlobalWorkState()->GetViewModule()->SetModuleCode("frmSBBBS");
    const size_t calls = kvhost::ViewModuleState().Calls.size();
    view->close();
    EXPECT_EQ(TraceLines("TfrmTestView ExitCurrentModule 已被其它模块[frmSBBBS]替换，忽略本次更新").size(), 1u);
    EXPECT_TRUE(TraceLines("ExitCurrentModule in").empty());
    EXPECT_EQ(kvhost::ViewModuleState().Calls.size(), calls) << "no record touched";
    EXPECT_EQ(TraceLines("FormClose Out").size(), 1u);
    EXPECT_EQ(Journal().front(), "host 33539 1") << "the host still hears of the close";
    delete view;
}

TEST_F(ViewBase, LeavingTheModuleDeactivatesBothRecords) {
    Tfrm_CustomedViewer view;
    view.SetModuleCode("frmZHSDSB");
    EXPECT_FALSE(view.UpdateCurrentModule());
    GetGlobalWorkState()->GetDialogModule()->SetActive(true);
    const int commits = kvhost::CommitCount();
    kvhost::SetCommitAccepted(false);
    EXPECT_FALSE(view.ExitCurrentModule());
    EXPECT_FALSE(kvhost::ViewModuleState().Active);
    EXPECT_FALSE(kvhost::DialogModuleState().Active);
    EXPECT_EQ(kvhost::CommitCount(), commits + 1);
    EXPECT_EQ(TraceLines("Tfrm_CustomedViewer[frmZHSDSB,] ExitCurrentModule in").size(), 1u);
    EXPECT_EQ(TraceLines("ExitCurrentModule 失败").size(), 1u) << "a refused commit is only traced";
    EXPECT_EQ(TraceLines("Tfrm_CustomedViewer[frmZHSDSB] ExitCurrentModule out").size(), 1u);
}

TEST_F(ViewBase, AnEmptyModuleCodeRegistersNothing) {
    Tfrm_CustomedViewer view;
    EXPECT_TRUE(view.UpdateCurrentModule());
    EXPECT_TRUE(view.ExitCurrentModule());
    EXPECT_TRUE(kvhost::ViewModuleState().Calls.empty());
    view.SetCurrentModule("frmChild");  // a child view's code still runs the exit
    GetGlobalWorkState()->GetViewModule()->SetModuleCode("frmChild");
    EXPECT_FALSE(view.ExitCurrentModule());
    kvhost::SetModuleSwitchLocked(true);
    view.SetModuleCode("frmX");
    EXPECT_TRUE(view.UpdateCurrentModule());
    EXPECT_TRUE(view.ExitCurrentModule());
}

TEST_F(ViewBase, AChildHandsItsCodeToTheEnclosingViewOfAClass) {
    TParentView parent;
    auto* middle = new QWidget(&parent);
    auto* child = new Tfrm_CustomedViewer(middle);
    child->SetModuleCode("frmZHSDSB");
    EXPECT_FALSE(child->UpdateParentView("Tfrm_YKYJView_Main"));
    EXPECT_TRUE(parent.SubModuleCode().empty());
    EXPECT_TRUE(child->UpdateParentView("tparentview")) << "the class name without regard to case";
    EXPECT_EQ(parent.SubModuleCode(), "frmZHSDSB");
}


// A view that is freed when it closes, as the shell's views are.
class TFreedView : public Tfrm_CustomedViewer {
    Q_OBJECT
protected:
    void FormClose(TCloseAction& action) override {
        Tfrm_CustomedViewer::FormClose(action);
        action = caFree;
    }
};

// The host shows another view while a notice of this one is up: the view is
// closed from inside the notice's modal loop, which then runs on (and would
// deliver the view's deferred delete). The view goes only after the loop, and
// after the dialog on the handler's stack is gone; a dialog left to the view
// goes with it.
TEST_F(ViewBase, AViewClosedInsideItsDialogsModalLoopGoesAfterTheLoop) {
    for (const bool onStack : {true, false}) {
        SCOPED_TRACE(onStack ? "a dialog on the stack" : "a dialog left to the view");
        QPointer<QWidget> view = new TFreedView;
        view->show();
        QPointer<Tfrm_DlgBase> left;
        bool viewAliveAfterLoop = false;
        int result = -1;
        {
            std::unique_ptr<Tfrm_DlgBase> stacked;
            Tfrm_DlgBase* dialog = nullptr;
            if (onStack) {
                stacked = std::make_unique<Tfrm_DlgBase>(view);
                dialog = stacked.get();
            } else {
                dialog = left = new Tfrm_DlgBase(view);
            }
            QTimer::singleShot(0, view, [view] { view->close(); });
            QTimer::singleShot(150, dialog, [dialog] { dialog->accept(); });
            result = dialog->ShowModal();
            viewAliveAfterLoop = !view.isNull();
        }
        EXPECT_TRUE(viewAliveAfterLoop) << "freed inside the loop, with its dialog";
        EXPECT_EQ(result, QDialog::Accepted);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(view.isNull()) << "the view goes once the loop has ended";
        EXPECT_TRUE(left.isNull());
    }
}

// A view closed while no dialog of its runs a loop goes as before; one whose
// dialog is gone on its own (deleted inside its loop) goes too.
TEST_F(ViewBase, AViewWithoutARunningDialogGoesAtOnce) {
    QPointer<QWidget> view = new TFreedView;
    view->show();
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());

    view = new TFreedView;
    view->show();
    QPointer<Tfrm_DlgBase> dialog = new Tfrm_DlgBase(view);
    QTimer::singleShot(0, view, [view] { view->close(); });
    QTimer::singleShot(150, dialog, [dialog] { delete dialog.data(); });
    dialog->ShowModal();
    EXPECT_TRUE(dialog.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull()) << "a dialog deleted inside its loop frees the view after it";
}

}  // namespace
}  // namespace kv::test

#include "ViewBaseTest.moc"
