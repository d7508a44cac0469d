#include "f_FrmJcfy6wTips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_FrmJcfy6wkcqr.h"
#include "f_KitFont.h"
#include "f_ReportFillCommands.h"
#include "f_ViewMessages.h"

namespace kv {
namespace {

const char* const kBold = "<b>自1月份起将直接按照6万元扣除累计减除费用</b>";

// The opening of the three notices that carry the year: the policy.
QString Policy(const QString& year, bool colon) {
    if (colon)
        return QStringLiteral("根据政策规定：上年度各月（1至12月）均在你单位取得工资薪金且全年收入<br>"
                              "不超过6万元的居民个人，如%1年度仍在你单位任职，则在预扣预缴个人所<br>"
                              "得税时，%2。对按照累计预扣法预<br>"
                              "扣预缴劳务报酬所得个人所得税的居民个人比照上述规定执行。<br>")
            .arg(year, QString::fromUtf8(kBold));
    return QStringLiteral("根据政策规定，上年度各月（1至12月）均在你单位取得工资薪金且全年不超<br>"
                          "过6万元的居民个人，如%1年度仍在你单位任职，则在预扣预缴个人所得税<br>"
                          "时，%2。对按照累计预扣法预扣预<br>"
                          "缴劳务报酬所得个人所得税的居民个人比照上述规定执行。<br>")
        .arg(year, QString::fromUtf8(kBold));
}

QString Note() {
    return QStringLiteral("注：后续如需修改确认结果，可通过【更多操作】-【减除费用扣除确认】功能<br>"
                          "修改。同时，名单确认后申报表备注栏中将自动填写“上年各月均有申报且全年<br>"
                          "收入不超过6万元”字样。");
}

const char* ObjectName(TJcfyNotice notice) {
    switch (notice) {
        case TJcfyNotice::Tip1: return "Tfrm_Jcfy6wTip1";
        case TJcfyNotice::Tip1Empty: return "Tfrm_Jcfy6wTip1Empty";
        case TJcfyNotice::Tip2Empty: return "Tfrm_Jcfy6wTip2Empty";
        case TJcfyNotice::Tip2Diff: return "Tfrm_Jcfy6wTip2Diff";
    }
    return "";
}

QString IncomeYear() {
    IPtr<IYKYJDeclareManager> declare = GetYKYJCategoryManager()->GetDeclareManager();
    const std::string month = declare ? declare->GetSDYF() : std::string();
    return QString::fromStdString(month.size() >= 4 ? month.substr(0, 4) : JcfyYear());
}

}  // namespace

QString TJcfy6wTipDialog::NoticeText(TJcfyNotice notice, const QString& year) {
    switch (notice) {
        case TJcfyNotice::Tip1:
            return Policy(year, false) +
                   QStringLiteral("为方便您办理扣缴算税业务，系统已根据本地Vexlo中上年度的综合所得<br>"
                                  "申报表信息（不区分申报状态），生成了预计可以享受上述政策的纳税人名单。<br>"
                                  "请根据纳税人的实际收入情况和需要，对统计名单中的纳税人是否享受政策进<br>"
                                  "行确认，以免影响本月及之后月份申报表的报送。<br>") +
                   Note();
        case TJcfyNotice::Tip1Empty:
            return Policy(year, true) +
                   QStringLiteral("由于系统当前没有完整的上年度各月综合所得申报表信息（含保存后未申报），<br>"
                                  "系统无法根据本地Vexlo上年度的综合所得申报表信息生成预计可以享受<br>"
                                  "上述政策的纳税人名单。建议您根据掌握的纳税人实际收入情况和需要，手动<br>"
                                  "填写可以享受的纳税人名单。<br>") +
                   Note();
        case TJcfyNotice::Tip2Empty:
            return Policy(year, false) +
                   QStringLiteral("为方便扣缴单位办理扣缴算税业务，系统已根据<b>税务局端</b>上年度的综合所得申<br>"
                                  "报表信息，生成了预计可以享受上述政策的纳税人名单。请根据纳税人的实际<br>"
                                  "收入情况和需要，对统计名单中的纳税人是否享受政策进行确认，以免影响本<br>"
                                  "月及之后月份申报表的报送。<br>") +
                   Note();
        case TJcfyNotice::Tip2Diff:
            return QStringLiteral("您之前已经确认了自1月份起累计减除费用需要直接按照6万元计算的纳税人名<br>"
                                  "单，系统将根据税务局端掌握的上年度综合所得申报表信息，对之前您确认的<br>"
                                  "名单再次进行核对。如系统判断纳税人不符合政策要求的，您需从名单中进行<br>"
                                  "剔除。如您认为系统判断错误，<span style=\"color:#FF0000;\">可联系主管税务机关处理"
                                  "</span>。<br>") +
                   Note();
    }
    return {};
}

TJcfy6wTipDialog::TJcfy6wTipDialog(TJcfyNotice notice, QWidget* notify, QWidget* owner)
    : TKitDialog(owner), notice_(notice), notify_(notify), owner_(owner) {
    setObjectName(ObjectName(notice));
    SetTitle(QStringLiteral("提示"));
    btn_Close->hide();
    resize(720, 370);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(36, 16, 36, 8);
    // The year the text shows; the check's notice has none.
    lblYear = new QLabel(notice == TJcfyNotice::Tip2Diff ? QString() : IncomeYear(), ClientArea());
    lblYear->setObjectName("lblYear");
    lblYear->hide();
    lblText = new QLabel(NoticeText(notice, lblYear->text()), ClientArea());
    lblText->setObjectName("lblText");
    lblText->setTextFormat(Qt::RichText);
    lblText->setFont(KitFont());
    lblText->setStyleSheet("line-height:150%;");
    layout->addWidget(lblText, 1, Qt::AlignTop);
    btnConfirm = NewKitButton(notice == TJcfyNotice::Tip2Diff ? QStringLiteral("立即核对") : QStringLiteral("立即确认"),
                              pnl_Bottom, true, 100);
    btnConfirm->move(width() - 100 - 20, 12);
    connect(btnConfirm, &QPushButton::clicked, this, &TJcfy6wTipDialog::btnConfirmClick);
}

void TJcfy6wTipDialog::btnConfirmClick() {
    TLogScope trace(std::string(ObjectName(notice_)) + ".btnConfirmClick");
    try {
        setResult(QDialog::Accepted);
        switch (notice_) {
            case TJcfyNotice::Tip1:
            case TJcfyNotice::Tip1Empty: ShowJcfy6wkcqr(notify_, owner_, false); break;
            case TJcfyNotice::Tip2Empty:
                hide();
                ShowJcfy6wkcqr(notify_, owner_, true);
                break;
            case TJcfyNotice::Tip2Diff: {
                btnConfirm->setEnabled(false);
                // Out of sight while the results show; it closes when the check ends.
                resize(1, 1);
                const QScreen* screen = QGuiApplication::primaryScreen();
                move(screen ? screen->geometry().right() + 10 : 10000, 0);
                TJcfyTipsLogic(JcfyViewManager().get(), JcfyViewClock(), nullptr).CheckAgainstAuthority();
                break;
            }
        }
    } catch (const std::exception& e) {
        LogMethodError((std::string(ObjectName(notice_)) + ".btnConfirmClick").c_str(), e);
    }
    accept();
}

Tfrm_Jcfy6wTip1::Tfrm_Jcfy6wTip1(QWidget* notify, QWidget* owner)
    : TJcfy6wTipDialog(TJcfyNotice::Tip1, notify, owner) {}
Tfrm_Jcfy6wTip1Empty::Tfrm_Jcfy6wTip1Empty(QWidget* notify, QWidget* owner)
    : TJcfy6wTipDialog(TJcfyNotice::Tip1Empty, notify, owner) {}
Tfrm_Jcfy6wTip2Empty::Tfrm_Jcfy6wTip2Empty(QWidget* notify, QWidget* owner)
    : TJcfy6wTipDialog(TJcfyNotice::Tip2Empty, notify, owner) {}
Tfrm_Jcfy6wTip2Diff::Tfrm_Jcfy6wTip2Diff(QWidget* notify, QWidget* owner)
    : TJcfy6wTipDialog(TJcfyNotice::Tip2Diff, notify, owner) {}

void ShowJcfyNotice(TJcfyNotice notice, QWidget* notify, QWidget* owner) {
    std::unique_ptr<TJcfy6wTipDialog> dialog;
    switch (notice) {
        case TJcfyNotice::Tip1: dialog = std::make_unique<Tfrm_Jcfy6wTip1>(notify, owner); break;
        case TJcfyNotice::Tip1Empty: dialog = std::make_unique<Tfrm_Jcfy6wTip1Empty>(notify, owner); break;
        case TJcfyNotice::Tip2Empty: dialog = std::make_unique<Tfrm_Jcfy6wTip2Empty>(notify, owner); break;
        case TJcfyNotice::Tip2Diff: dialog = std::make_unique<Tfrm_Jcfy6wTip2Diff>(notify, owner); break;
    }
    dialog->ShowModal();
}

namespace {

TJcfyTipsLogic TipsOf(QWidget* notify, QWidget* owner) {
    return TJcfyTipsLogic(JcfyViewManager().get(), JcfyViewClock(),
                          [notify, owner](TJcfyNotice notice) { ShowJcfyNotice(notice, notify, owner); });
}

}  // namespace

void ShowJcfyTips(QWidget* notify, const std::string& month, QWidget* owner) {
    TipsOf(notify, owner).ShowJcfyTips(month);
}

void ShowJcfyLocalTips(QWidget* notify, QWidget* owner, const std::string& year) {
    TipsOf(notify, owner).ShowLocalTips(year);
}

void ShowJcfyRemoteTips(QWidget* notify, QWidget* owner, const std::string& year) {
    TipsOf(notify, owner).ShowRemoteTips(year);
}

namespace {

// The filling view of the wage and the continuous labour items starts with the notice.
const bool kRegistered = (ReportFillHooks().StartNotices =
                              [](TReportFillLogic& fill, QWidget* view) {
                                  IARU_YKYJ_TaxItemManager* manager = fill.Manager();
                                  if (manager && (manager->SupportsSDXM("0101") || manager->SupportsSDXM("0402")))
                                      ShowJcfyTips(WidgetOf(fill.MainView()), fill.Month(), view);
                              },
                          true);

}  // namespace

}  // namespace kv
