#include "f_frmSJYZM.h"

#include <algorithm>

#include "f_CodeDictIntf.h"
#include "f_KitFont.h"
#include "f_PlatformManagerIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

bool TSJYZMLogic::Tick() {
    sendEnabled_ = countdown_ <= 0;
    --countdown_;
    caption_ = sendEnabled_ ? "再次获取" : Format("再次获取（%d s）", {countdown_});
    return !sendEnabled_;
}

bool TSJYZMLogic::Resend() {
    std::string failure;
    if (!send_ || !send_(kind_, failure)) {
        GetUIService()->ShowInfo(failure);
        return false;
    }
    countdown_ = kWait;
    return true;
}

bool TSJYZMLogic::Verify(const std::string& code) const {
    if (code.size() == 6 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    GetUIService()->ShowInfo("手机验证码需为6位数字");
    return false;
}

void TSJYZMLogic::ChangePhone() const {
    const std::string url = GetCodeDictService()->GetKVAPPDownLoadUrlCodeDict()->GetWebUrl("");
    if (url.empty()) return GetUIService()->ShowInfo("当前修改密码URL为空，无法打开对应网站。");
    if (IPtr<IPlatformManager> p = GetGlobalPlatformManager()) p->ShowWebPage(nullptr, url, 0, 0);
}

TFrm_SBMMEdit::TFrm_SBMMEdit(const std::string& phone, const std::string& kind, TSendSmsProc send, QWidget* parent)
    : TKitDialog(parent), logic_(kind, std::move(send)) {
    setObjectName("TFrm_SBMMEdit");
    SetTitle(QStringLiteral("安全验证"));
    resize(520, 330);
    QWidget* client = ClientArea();
    auto label = [client](const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, client);
        l->setFont(KitFont());
        l->setGeometry(x, y, w, 28);
        return l;
    };
    QLabel* intro = label(QStringLiteral("本次操作需要从税务局端获取数据，请先进行安全验证，已为您发送安全验证短信到下方手机号，"
                                         "请在下方输入框中填写您收到的验证码进行验证。"),
                          30, 12, 460);
    intro->setWordWrap(true);
    intro->setFixedHeight(48);
    label(QStringLiteral("手机号："), 30, 72, 100)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSjhm = label(QString::fromStdString(phone), 140, 72, 200);
    label(QStringLiteral("短信验证码："), 30, 116, 100)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtCode = new QLineEdit(client);
    edtCode->setFont(KitFont(20));
    edtCode->setMaxLength(6);
    edtCode->setGeometry(140, 112, 180, 36);
    btnSend = NewKitButton(QStringLiteral("再次获取"), client, false, 130);
    btnSend->move(330, 114);
    btnSend->setEnabled(false);
    label(QStringLiteral("若您的手机号已更换，无法收到验证码，请点击"), 30, 164, 330);
    lbl4 = label(QStringLiteral("<a href=\"#\">更换手机号码</a>"), 360, 164, 120);
    btnSave = NewKitButton(QStringLiteral("验证"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnSave->move(308, 12);
    btnCancel->move(408, 12);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (logic_.Verify(edtCode->text().toStdString())) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbl4, &QLabel::linkActivated, this, [this] { logic_.ChangePhone(); });
    connect(btnSend, &QPushButton::clicked, this, [this] {
        if (logic_.Resend()) tmrSend.start();
    });
    tmrSend.setInterval(1000);
    connect(&tmrSend, &QTimer::timeout, this, &TFrm_SBMMEdit::TickOnce);
    tmrSend.start();
}

void TFrm_SBMMEdit::TickOnce() {
    if (!logic_.Tick()) tmrSend.stop();
    btnSend->setEnabled(logic_.SendEnabled());
    btnSend->setText(QString::fromStdString(logic_.SendCaption()));
}

bool ShowSJYZM(const std::string& phone, const std::string& kind, std::string& code, TSendSmsProc send) {
    TFrm_SBMMEdit dialog(phone, kind, std::move(send));
    const bool ok = dialog.ShowModal() == QDialog::Accepted;
    code = dialog.edtCode->text().toStdString();
    return ok;
}

}  // namespace kv
