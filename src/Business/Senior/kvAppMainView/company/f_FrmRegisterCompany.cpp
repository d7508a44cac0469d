#include "f_FrmRegisterCompany.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "f_BusinessIntf.h"
#include "f_CompanyServices.h"
#include "f_KitFont.h"
#include "f_MessageServiceIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_ShellViews.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_ViewMessages.h"

namespace kv::appmain {
namespace {

constexpr int kWidth = 920, kFlowHeight = 126, kStepHeight = 330;

QLabel* Heading(QWidget* parent, const QString& text, int h = 28) {
    auto* l = Note(parent, text, 60, 10, kWidth - 120, h, "#333333");
    l->setFont(KitFont(14, true));
    return l;
}

void FocusOn(TCompanyField field, std::initializer_list<std::pair<TCompanyField, QLineEdit*>> edits) {
    for (const auto& [f, e] : edits)
        if (f == field) e->setFocus();
}

IProgressView* Progress() { return GetUIService()->GetProgressView().get(); }

}  // namespace

// ----- step 1 -----

TFrameBaseInfo_STD::TFrameBaseInfo_STD(QWidget* owner, QWidget* parent) : TFrameRegBase(parent), owner_(owner) {
    TFrameRegBase::Heading = ::kv::appmain::Heading(this, QStringLiteral("请录入单位信息"));
    Caption(this, QStringLiteral("纳税人识别号："), 180, 90, 160);
    edtNSRSBH = Edit(this, 350, 90, 320, 20, QStringLiteral("请输入纳税人识别号"));
    Caption(this, QStringLiteral("确认纳税人识别号："), 180, 145, 160);
    edtConfirm = new TNoPasteEdit(this);
    edtConfirm->setFont(KitFont(14));
    edtConfirm->setGeometry(350, 145, 320, 30);
    edtConfirm->setMaxLength(20);
    edtConfirm->setPlaceholderText(QStringLiteral("请再次输入纳税人识别号"));
    edtConfirm->setStyleSheet(edtNSRSBH->styleSheet());
    Note(this,
         QStringLiteral("即通常所说的\"税号\"，您可在单位[企业税务登记证]上查找本编号；办理了\"三证合一\"的企业，"
                        "请输入社会信用代码。"),
         350, 190, 400, 48, "#999999");
}

void TFrameBaseInfo_STD::InitFrame() {
    kestrune::SetSkinSchemeCtrls(this);
    Heading->setText(QStringLiteral("请录入单位信息"));
}

bool TFrameBaseInfo_STD::SaveInfo() {
    QPointer<QWidget> owner = owner_;
    const bool ok = step_.Save(Std(edtNSRSBH), Std(edtConfirm), Progress(), [owner](IKjywrInfo* company) {
        if (owner)
            GetMessageService()->SendMessage(owner, kMsgCompanyRegistered, 0, reinterpret_cast<intptr_t>(company), "");
    });
    FocusOn(step_.Focus(), {{cfNumber, edtNSRSBH}, {cfConfirm, edtConfirm}});
    return ok;
}

// ----- step 2 -----

TframeTaxInfo::TframeTaxInfo(QWidget* parent) : TFrameRegBase(parent) {
    TFrameRegBase::Heading = ::kv::appmain::Heading(this, QStringLiteral("系统已经自动从税局同步了办税基础数据，需关注的信息如下："));
    auto* page = Note(this, QStringLiteral("公积金减除上限"), 120, 55, 200, 24, "#4285F4");
    page->setFont(KitFont(14, true));
    auto row = [this](const QString& caption) {
        QLabel* value = Caption(this, QString(), 290, 0, 500, 28, false);
        lines_.emplace_back(Caption(this, caption, 120, 0, 160), value);
        return value;
    };
    lblName = row(QStringLiteral("单位名称："));
    lblArea = row(QStringLiteral("所在地："));
    lblWage = row(QStringLiteral("年平均工资："));
    lblCeiling = row(QStringLiteral("月公积金减除上限："));
    lblCeilingCaption = lines_.back().first;
    lblFrom = row(QStringLiteral("有效期起："));
    lblTo = row(QStringLiteral("有效期止："));
}

void TframeTaxInfo::InitFrame() {
    kestrune::SetSkinSchemeCtrls(this);
    const TTaxInfoTexts t = LoadTaxInfoTexts();
    lblArea->setText(Q(t.Area));
    lblWage->setText(Q(t.AverageWage));
    lblCeiling->setText(Q(t.FundCeiling));
    lblCeiling->setVisible(t.ShowFundCeiling);
    lblCeilingCaption->setVisible(t.ShowFundCeiling);
    const int width = this->width() - lblName->x() - 4;
    lblName->setText(lblName->fontMetrics().elidedText(Q(t.CompanyName), Qt::ElideRight, width));
    lblFrom->setText(Q(t.ValidFrom));
    lblTo->setText(Q(t.ValidTo));
    int y = 90;
    for (const auto& [caption, value] : lines_) {
        if (!caption->isVisibleTo(this)) continue;
        caption->move(caption->x(), y);
        value->move(value->x(), y);
        y += 35;
    }
}

// ----- step 3 -----

TframeTaxorCollect::TframeTaxorCollect(QWidget* parent) : TFrameRegBase(parent) {
    TFrameRegBase::Heading = Note(this,
                                  QStringLiteral("根据《国家税务总局关于推行实名办税的意见》（税总发〔2016〕111号），为优化纳税服务，"
                                                 "促进纳税遵从，加快社会诚信体系建设，请您如实填写以下基本信息："),
                                  60, 10, kWidth - 120, 48);
    const TOperatorEdits edits = OperatorEdits(this, 180, 310, 80, 50);
    edtXM = edits.XM, edtSJ = edits.SJ, edtGDDH = edits.GDDH, edtLXDZ = edits.LXDZ;
}

void TframeTaxorCollect::InitFrame() {
    const TOperatorInput in = LoadOperatorInput();
    edtXM->setText(Q(in.XM));
    edtSJ->setText(Q(in.SJ));
    edtGDDH->setText(Q(in.GDDH));
    edtLXDZ->setText(Q(in.LXDZ));
}

bool TframeTaxorCollect::SaveInfo() {
    TOperatorStep step(TOperatorStep::okWizard);
    const bool ok = step.Save({Std(edtXM), Std(edtSJ), Std(edtGDDH), Std(edtLXDZ)});
    FocusOn(step.Focus(), {{cfName, edtXM}, {cfMobile, edtSJ}});
    return ok;
}

// ----- step 4 -----

TframeDBBackup::TframeDBBackup(QWidget* parent) : TFrameRegBase(parent) {
    TFrameRegBase::Heading = Note(this,
                                  QStringLiteral("为了您的数据安全，建议您先进行数据自动备份设置，初始化完成后，"
                                                 "您可在[系统设置-系统管理-备份恢复]中修改："),
                                  60, 10, kWidth - 120, 48);
    chkEnable = new QCheckBox(QStringLiteral("启动自动备份"), this);
    chkEnable->setGeometry(180, 70, 200, 26);
    chkEnable->setChecked(true);
    chkHint = new QCheckBox(QStringLiteral("自动备份前提醒"), this);
    chkHint->setGeometry(180, 105, 200, 26);
    Caption(this, QStringLiteral("备份路径："), 150, 140, 110);
    edtFolder = Edit(this, 270, 140, 400, 260);
    edtFolder->setReadOnly(true);
    edtFolder->setText(Q(DefaultBackupFolder()));
    btnChoose = Button(this, QStringLiteral("选择"), false, 680, 139, 70);
    chkKeep = new QCheckBox(QStringLiteral("自动备份只保留最后                   份数据"), this);
    chkKeep->setGeometry(180, 185, 360, 26);
    chkKeep->setChecked(true);
    edtCount = Edit(this, 338, 183, 60, 3);
    edtCount->setText("10");
    AllowOnly(edtCount, "[0-9]*");
    Note(this,
         QStringLiteral("提示：自动备份时，备份的是全部系统的数据库。 当自动备份路径与手工备份路径一样时，"
                        "自动备份功能也会自动清理手工备份出来的全系统备份文件。"),
         180, 230, 560, 48, "#999999");
    for (QCheckBox* c : {chkEnable, chkHint, chkKeep}) c->setFont(KitFont(14));
    connect(chkEnable, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{chkHint, btnChoose, chkKeep, edtCount}) w->setEnabled(on);
    });
    connect(btnChoose, &QPushButton::clicked, this, [this] {
        std::string folder;
        if (!GetUIService()->ChooseFolder(folder, "选择目录", Std(edtFolder))) return;
        if (!folder.empty() && folder.back() != '/') folder += '/';
        edtFolder->setText(Q(folder));
    });
    connect(edtCount, &QLineEdit::editingFinished, this, [this] {
        if (edtCount->text().isEmpty()) return;
        if (const std::string fault = CheckBackupCount(Std(edtCount)); !fault.empty()) Say(fault);
    });
}

bool TframeDBBackup::SaveInfo() {
    TBackupInput in;
    in.Enable = chkEnable->isChecked();
    in.HintWhenBak = chkHint->isChecked();
    in.AutoDelete = chkKeep->isChecked();
    in.Folder = Std(edtFolder);
    in.Count = Std(edtCount);
    return TBackupStep().Save(in);
}

// ----- the wizard -----

TFrmRegisteCompany::TFrmRegisteCompany(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("TFrmRegisteCompany"));
    SetTitle(QStringLiteral("单位注册向导"));
    resize(kWidth, 44 + 40 + kFlowHeight + kStepHeight + 60);
    lblHeading = Caption(pnl_client, QStringLiteral("欢迎进入Marquene（扣缴端），初次使用请按本向导操作"), 0, 8, kWidth,
                         32, false);
    lblHeading->setAlignment(Qt::AlignCenter);
    lblHeading->setFont(KitFont(18, true));
    imgFlow = new QLabel(pnl_client);
    imgFlow->setGeometry(0, 44, kWidth, kFlowHeight);
    pnlStep = new QWidget(pnl_client);
    pnlStep->setGeometry(0, 44 + kFlowHeight, kWidth, kStepHeight);
    btnBack = Button(pnl_bottom, QStringLiteral("上一步"), false, kWidth - 250, 12, 100);
    btnNext = Button(pnl_bottom, QStringLiteral("下一步"), true, kWidth - 135, 12, 100);
    btnBack->hide();
    lblNetwork = new QLabel(QStringLiteral("<a href='#'>网络设置</a>"), pnl_bottom);
    lblNetwork->setFont(KitFont(14));
    lblNetwork->setGeometry(30, 14, 100, 28);
    connect(lblNetwork, &QLabel::linkActivated, this, [] { GetPlatformManager()->ShowNetworkSettings(); });
    connect(btnNext, &QPushButton::clicked, this, &TFrmRegisteCompany::GoNext);
    connect(btnBack, &QPushButton::clicked, this, &TFrmRegisteCompany::GoBack);
    disconnect(btn_Close, nullptr, this, nullptr);
    connect(btn_Close, &TPNGImageButton::Click, this, [this] {
        if (Ask("软件设置还未完成，是否确认要退出系统？")) done(QDialog::Rejected + 3);
    });
}

void TFrmRegisteCompany::InitProcedureView() {
    KV_TRACE("TFrmRegisteCompany.InitProcedureView");
    try {
        if (!frames_.empty()) return;
        frames_ = {new TFrameBaseInfo_STD(this, pnlStep), new TframeTaxInfo(pnlStep), new TframeTaxorCollect(pnlStep),
                   new TframeDBBackup(pnlStep)};
        QStringList captions;
        for (const char* c : kRegisterStepCaptions) captions << QString::fromUtf8(c);
        for (TFrameRegBase* f : frames_) {
            f->setGeometry(0, 0, kWidth, kStepHeight);
            f->hide();
        }
        flow_ = std::make_unique<TProcedureFlow>(kRegisterStepCount, captions);
        PlaceCurrent();
    } catch (const std::exception& e) {
        LogMethodError("TFrmRegisteCompany.InitProcedureView", e);
    }
}

void TFrmRegisteCompany::DrawFlow() {
    if (!flow_) return;
    QPixmap picture(imgFlow->size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The rings stand out of the chain's top line by their radius.
    painter.translate(0, TProcedureFlow::OuterRadius);
    flow_->LocateFlow(painter, walk_.Index() + 1, picture.size());
    imgFlow->setPixmap(picture);
}

void TFrmRegisteCompany::PlaceCurrent() {
    for (TFrameRegBase* f : frames_) f->hide();
    if (TFrameRegBase* frame = CurrentFrame()) {
        frame->InitFrame();
        frame->show();
    }
    btnBack->setVisible(walk_.BackVisible());
    lblNetwork->setVisible(walk_.FirstStepControlsVisible());
    btn_Close->setVisible(walk_.FirstStepControlsVisible());
    ShowNextPicture();
    DrawFlow();
}

void TFrmRegisteCompany::ShowNextPicture() {
    const char* name = walk_.OnLastStep() ? "BeginAPP.png" : "regNext.png";
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    const QPixmap picture(app ? Q(IncludeTrailingPathDelimiter(app->GetImagesPath()) + name) : QString());
    btnNext->setIcon(QIcon(picture));
    btnNext->setIconSize(btnNext->size());
    btnNext->setText(!picture.isNull()            ? QString()
                     : walk_.OnLastStep()         ? QStringLiteral("完成")
                                                  : QStringLiteral("下一步"));
}

void TFrmRegisteCompany::FormShow() {
    Tfrm_CustomDlgNew::FormShow();
    kestrune::CloseSplash();
    if (GetPlatformManager()->GetSubAppCode() == "M7")
        lblHeading->setText(Q(Format("欢迎进入%s，初次使用请按本向导操作", {GetPlatformManager()->GetSubAppName("M7")})));
    InitProcedureView();
    DrawFlow();
    ForceForegroundWindow(this);
}

void TFrmRegisteCompany::GoNext() {
    if (frames_.empty()) return;
    btnNext->setEnabled(false);
    const bool saved = CurrentFrame()->SaveInfo();
    btnNext->setEnabled(true);
    if (!saved) return;
    if (walk_.OnLastStep()) return accept();
    walk_.Next();
    PlaceCurrent();
}

void TFrmRegisteCompany::GoBack() {
    if (walk_.Index() == 0 || !CurrentFrame()->CanGoBack()) return;
    btnBack->setEnabled(false);
    walk_.Back();
    PlaceCurrent();
    btnBack->setEnabled(true);
}

void TFrmRegisteCompany::ShowStep(int index) {
    InitProcedureView();
    while (walk_.Index() < index) walk_.Next();
    while (walk_.Index() > index) walk_.Back();
    PlaceCurrent();
}

bool TFrmRegisteCompany::event(QEvent* e) {
    if (TViewMessageEvent* m = TViewMessageEvent::Of(e); m && m->Msg == kMsgCompanyRegistered) {
        company_ = reinterpret_cast<IKjywrInfo*>(m->LParam);
        m->Result = 1;
        return true;
    }
    return Tfrm_CustomDlgNew::event(e);
}

int TFrmRegisteCompany::ShowRegiste(int, IPtr<IKjywrInfo>& company) {
    try {
        company = nullptr;
        const int result = ShowModal();
        if (result == QDialog::Accepted) {
            company = company_;
            return 0;
        }
        return result == QDialog::Rejected + 3 ? 3 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TFrmRegisteCompany.ShowRegiste", e);
        return -1;
    }
}

namespace {

// The register view the company manager gets: the wizard is made at its
// first showing, so that a run without a QApplication makes no widget.
class TRegisterViewHandle : public IRegisterView {
public:
    int ShowRegiste(int reserved, IPtr<IKjywrInfo>& company) override {
        if (!view_ && qobject_cast<QApplication*>(QCoreApplication::instance())) view_ = new TFrmRegisteCompany;
        return view_ ? view_->ShowRegiste(reserved, company) : -1;
    }

private:
    QPointer<TFrmRegisteCompany> view_;
};

const bool g_registered = [] {
    ShellViewMakers().Register = []() -> IRegisterView* { return new TRegisterViewHandle; };
    return true;
}();

}  // namespace

}  // namespace kv::appmain
