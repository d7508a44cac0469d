#include "f_FrmYKYJMain.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "f_BusinessIntf.h"
#include "f_GuideButton.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ShareDataIntf.h"
#include "f_StepArrow.h"
#include "f_VarConstIntf.h"
#include "f_YKYJViewManager.h"

namespace kv {
namespace {

// The client panel; while a step has no view of its own yet it says so.
class TStepPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        for (QObject* child : children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible()) return;
        QPainter p(this);
        p.setFont(KitFont(16));
        p.setPen(ToQColor(0x999999));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("本步骤的功能尚未安装"));
    }
};

// The step view a pressed button shows: the item chooser, the calculation
// or the declaration view; the schedules' step has none of its own.
QWidget* StepView(int step) {
    switch (step) {
        case 1: return EmbeddedView(TYKYJEmbeddedKind::SelectSDXM);
        case 2: return EmbeddedView(TYKYJEmbeddedKind::CalcTax);
        case 4: return EmbeddedView(TYKYJEmbeddedKind::ReportDeclare);
        default: return nullptr;
    }
}

TWindowHandle ShowFillYKYJReport(QWidget* parent, const std::string&, const std::string&) {
    TLogScope trace("ShowFillYKYJReport");
    try {
        return HandleOf(new Tfrm_YKYJView_Main(parent));
    } catch (const std::exception& e) {
        LogError(std::string("[ShowFillYKYJReport]:") + e.what());
        return -1;
    }
}

const bool kRegistered = (RegisterEntryRoutine("ShowFillYKYJReport", &ShowFillYKYJReport), true);

}  // namespace

Tfrm_YKYJView_Main::Tfrm_YKYJView_Main(QWidget* hostParent) : hostParent_(hostParent) {
    setObjectName("Tfrm_YKYJView_Main");
    setWindowTitle(QString::fromUtf8(TYKYJMainViewLogic::kCaption));
    SetModuleCode("frmYKYJMain");
    ApplyFormLook(this, clWhite);
    pnlMenu = new QWidget(this);
    pnlMenu->setObjectName("pnlMenu");
    pnlMenu->setFixedHeight(kPaddingTop + kButtonHeight + 12);
    for (int i = 0; i < TYKYJMainViewLogic::kSteps; ++i) {
        buttons_[i] = new TGuideButton(pnlMenu);
        buttons_[i]->setObjectName(Q(std::string("btn") + logic_.Buttons()[i].Key));
        connect(buttons_[i], &TGuideButton::clicked, this, [this, i] {
            logic_.ClickStep(i + 1);
            ShowButtons();
        });
        if (i + 1 < TYKYJMainViewLogic::kSteps) splitters_[i] = new TStepArrow(pnlMenu);
    }
    pnlMain = new TStepPanel(this);
    pnlMain->setObjectName("pnlMain");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlMenu);
    layout->addWidget(pnlMain, 1);
    tmr1.setSingleShot(true);
    tmr1.setInterval(200);
    connect(&tmr1, &QTimer::timeout, this, &Tfrm_YKYJView_Main::FireTimer);
    logic_.Create();
    ShowButtons();
}

void Tfrm_YKYJView_Main::FireTimer() {
    tmr1.stop();
    logic_.TimerFired();
}

TWindowHandle Tfrm_YKYJView_Main::Execute(std::string& params) {
    return ExecuteYKYJFunction(hostParent_.data(), pnlMain, params);
}

bool Tfrm_YKYJView_Main::UpdateCurrentModule() {
    try {
        if (auto* view = qobject_cast<Tfrm_ViewBase*>(StepView(logic_.DownStep()))) view->UpdateCurrentModule();
        else Tfrm_CustomedViewer::UpdateCurrentModule();
        DescribeModule();
        return true;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJView_Main.UpdateCurrentModule", e);
        return false;
    }
}

// The host's description of the module: its caption and the four steps.
void Tfrm_YKYJView_Main::DescribeModule() {
    IPtr<IShareDataInf> share = GetGlobalWorkState();
    if (!share) return;
    IPtr<IShareCurrentModule> module = share->GetCurrentModule();
    module->SetCaption(TYKYJMainViewLogic::kModuleCaption);
    for (int i = 0; i < TYKYJMainViewLogic::kSteps; ++i) {
        const TYKYJStepButton& b = logic_.Buttons()[i];
        const QRect r = buttons_[i]->geometry();
        module->AddModuleControl(b.Key, buttons_[i], 0, b.Text, r.left(), r.top(), r.width(), r.height());
    }
    if (!share->CommitModule()) LogError("[Tfrm_YKYJView_Main.UpdateCurrentModule]登记当前模块失败");
}

void Tfrm_YKYJView_Main::RefreshChoosers() {
    for (TYKYJEmbeddedKind kind : {TYKYJEmbeddedKind::SelectSDXM, TYKYJEmbeddedKind::SelectFuB})
        if (QWidget* chooser = EmbeddedView(kind)) QMetaObject::invokeMethod(chooser, "RefreshData");
}

void Tfrm_YKYJView_Main::FormShow() {
    Tfrm_CustomedViewer::FormShow();
    ArrangeButtons();
    if (logic_.Show()) tmr1.start();
    ShowButtons();
}

bool Tfrm_YKYJView_Main::ViewMessage(TViewMessageEvent& message) {
    if (!logic_.ViewMessage(message.Msg, message.WParam)) return Tfrm_CustomedViewer::ViewMessage(message);
    ShowButtons();
    return true;
}

void Tfrm_YKYJView_Main::resizeEvent(QResizeEvent* e) {
    Tfrm_CustomedViewer::resizeEvent(e);
    ArrangeButtons();
}

void Tfrm_YKYJView_Main::ShowButtons() {
    for (int i = 0; i < TYKYJMainViewLogic::kSteps; ++i) {
        const TYKYJStepButton& b = logic_.Buttons()[i];
        TGuideButton* button = buttons_[i];
        button->SetGuideStyleIndex(b.StyleIndex);
        button->SetText(Q(b.Text));
        button->SetTextEx(Q(b.Hint));
        button->SetDown(b.Down);
        button->setVisible(b.Visible);
    }
    splitters_[2]->setVisible(logic_.Buttons()[3].Visible);
}

// Every button the same width: (client - paddings - splitters) div 4.
void Tfrm_YKYJView_Main::ArrangeButtons() {
    const int width = TYKYJMainViewLogic::ButtonWidth(pnlMenu->width(), kPaddingLeft, kPaddingRight,
                                                      int(splitters_.size()) * kSplitterWidth);
    int x = kPaddingLeft;
    for (int i = 0; i < TYKYJMainViewLogic::kSteps; ++i) {
        buttons_[i]->setGeometry(x, kPaddingTop, width, kButtonHeight);
        x += width;
        if (i < int(splitters_.size())) {
            splitters_[i]->setGeometry(x, kPaddingTop, kSplitterWidth, kButtonHeight);
            x += kSplitterWidth;
        }
    }
}

}  // namespace kv
