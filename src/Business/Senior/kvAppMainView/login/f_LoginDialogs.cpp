#include "f_LoginDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_DeclarePassword.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_SBMMModSelector.h"
#include "f_frmLoginViewer.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

void Say(const std::string& text) { GetUIService()->ShowInfo(text); }

QLineEdit* PasswordEdit(QWidget* parent, const QString& placeholder, int x, int y, int w) {
    auto* e = new QLineEdit(parent);
    e->setPlaceholderText(placeholder);
    e->setMaxLength(20);
    e->setEchoMode(QLineEdit::Password);
    e->setFont(KitFont(14));
    e->setGeometry(x, y, w, 34);
    return e;
}

QLabel* Text(QWidget* parent, const QString& text, int x, int y, int w, int h = 24) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(14));
    l->setGeometry(x, y, w, h);
    l->setWordWrap(true);
    return l;
}

QPushButton* Button(QWidget* parent, const QString& caption, bool primary) {
    auto* b = new QPushButton(caption, parent);
    b->setFont(KitFont(14));
    b->setStyleSheet(KitButtonStyle(primary, 4));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

void CentreOn(QWidget* dialog, QWidget* owner) {
    if (owner) dialog->move(owner->geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

}  // namespace

// ----- the declaration-password change -----

Tfrm_ModifySBMM::Tfrm_ModifySBMM(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_ModifySBMM"));
    SetTitle(QStringLiteral("申报密码修改"));
    resize(543, 375 + 44);
    const QString rule = QString::fromUtf8(kNewSBMMRule);
    Text(pnl_client, QStringLiteral("原申报密码："), 40, 40, 140)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtYSBMM = PasswordEdit(pnl_client, QStringLiteral("请输入原申报密码"), 190, 35, 300);
    Text(pnl_client, QStringLiteral("新申报密码："), 40, 95, 140)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtXSBMM = PasswordEdit(pnl_client, rule, 190, 90, 300);
    Text(pnl_client, QStringLiteral("确认新申报密码："), 40, 150, 140)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtConfirm = PasswordEdit(pnl_client, rule, 190, 145, 300);
    chkShow = new QCheckBox(QStringLiteral("显示密码"), pnl_client);
    chkShow->setGeometry(190, 190, 120, 24);
    connect(chkShow, &QCheckBox::toggled, this, [this](bool shown) {
        for (QLineEdit* e : {edtYSBMM, edtXSBMM, edtConfirm}) e->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    // The notice with its link "远程修改", which opens the reset channels.
    auto* tip = Text(pnl_client,
                     QStringLiteral("温馨提示：如申报密码遗失，可由税务登记的单位法定代表人或财务负责人进行"), 40, 230,
                     460, 24);
    tip->setStyleSheet("color:#999999;");
    auto* remote = new TLoginLink(QStringLiteral("远程修改"), pnl_client);
    remote->setObjectName(QStringLiteral("lblAppDownLoad"));
    remote->setFont(KitFont(14));
    remote->adjustSize();
    remote->move(40, 254);
    connect(remote, &TLoginLink::Click, this, [this] { ShowSBMMModSelector(this); });
    lblAppDownLoad = remote;
    auto* rest = Text(pnl_client, QStringLiteral("，也可以前往办税大厅进行重置。"), 40 + lblAppDownLoad->width(), 254, 380);
    rest->setStyleSheet("color:#999999;");
    btnOK = Button(pnl_bottom, QStringLiteral("确认"), true);
    btnCancle = Button(pnl_bottom, QStringLiteral("取消"), false);
    btnOK->setGeometry(width() - 240, 10, 100, 30);
    btnCancle->setGeometry(width() - 130, 10, 100, 30);
    connect(btnCancle, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        const TModifyStep s = ModifySBMM(edtYSBMM->text().toStdString(), edtXSBMM->text().toStdString(),
                                         edtConfirm->text().toStdString());
        if (s.Ok) return accept();
        QLineEdit* focus[] = {nullptr, edtYSBMM, edtXSBMM, edtConfirm};
        if (focus[s.Focus]) focus[s.Focus]->setFocus();
    });
}

bool ShowModifySBMM(QWidget* owner) {
    Tfrm_ModifySBMM dialog(owner);
    CentreOn(&dialog, owner);
    return dialog.ShowModal() == QDialog::Accepted;
}

// ----- the security notice -----

bool SecurityTipsDue() { return GetGlobalSubAppInfo()->ReadUserIniValue("Tips", "SecurityTips", "0") != "1"; }

Tfrm_SecurityTips::Tfrm_SecurityTips(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("Tfrm_SecurityTips"));
    SetTitle(QStringLiteral("安  全  提  示"));
    resize(640, 241 + 44);
    btn_Close->hide();
    Text(pnl_client,
         QStringLiteral("尊敬的扣缴义务人：\n       为保障Marquene(扣缴端)的安全稳定运行，保障您计算中的用户数据安全，建议"
                        "您做好本地计算机运行环境的安全防护措施，提高使用人员的网络安全意识，并承担本地运行环境安全责任。"),
         40, 24, 560, 120);
    chkZx = new QCheckBox(QStringLiteral("我已知晓"), pnl_bottom);
    chkZx->setGeometry(40, 14, 120, 24);
    btnOk = Button(pnl_bottom, QStringLiteral("确定"), true);
    btnOk->setGeometry(width() - 130, 10, 100, 30);
    btnOk->setEnabled(false);
    connect(chkZx, &QCheckBox::toggled, btnOk, &QPushButton::setEnabled);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        GetGlobalSubAppInfo()->WriteUserIniValue("Tips", "SecurityTips", "1");
        accept();
    });
}

void ShowSecurityTips(QWidget* owner) {
    try {
        if (!SecurityTipsDue()) return;
        Tfrm_SecurityTips tips(owner);
        CentreOn(&tips, owner);
        tips.ShowModal();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowSecurityTips]") + e.what());
    }
}

// ----- the login-password reset -----

bool TResetPasswordLogic::Load() {
    persons_.clear();
    const std::string sql = "select xm,zzhm,zzlx from ARU_NSRJCXXZB ";
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    IPtr<IDBQuery> q = db ? db->NewQuery() : IPtr<IDBQuery>();
    if (!q || !q->OpenSQL(sql)) {
        Say("查询纳税人信息失败。");
        LogError("[TfrmResetPassword.tmrLoadDataTimer]" + sql);
        return false;
    }
    for (; !q->Eof(); q->Next()) {
        IPtr<IDBFields> f = q->GetFields();
        persons_.push_back({StrToIntDef(f->FieldByName("zzlx")->GetAsString(), 0), f->FieldByName("xm")->GetAsString(),
                            f->FieldByName("zzhm")->GetAsString(), false});
    }
    return true;
}

bool TResetPasswordLogic::Match(const std::vector<TPerson>& rows, const std::vector<std::string>& typeNames) {
    if (persons_.empty()) {
        // Nobody to prove: a new password is not set unchecked.
        Say("本地没有人员信息，无法验证身份，请使用在线登录。");
        return false;
    }
    for (TPerson& p : persons_) p.Used = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string name = Trim(rows[i].Name), number = Trim(rows[i].Number);
        if (name.empty() || rows[i].Type == 0 || number.empty()) {
            Say("姓名、证件类型、证件号码不能为空！");
            return false;
        }
        auto it = std::find_if(persons_.begin(), persons_.end(), [&](const TPerson& p) {
            return !p.Used && p.Type == rows[i].Type && p.Name == name && p.Number == number;
        });
        if (it == persons_.end()) {
            Say("姓名：" + name + " 证件类型：" + (i < typeNames.size() ? typeNames[i] : std::string()) +
                " 证件号码：" + number + "\n\r" + "在系统中不存在，请重新输入！");
            return false;
        }
        it->Used = true;
    }
    return true;
}

bool TResetPasswordLogic::SetPassword(const std::string& password, const std::string& confirm) {
    const std::string first = Trim(password), second = Trim(confirm);
    if (first.empty() && second.empty()) {
        Say("请输入登录密码。");
        return false;
    }
    if (first != second) {
        Say("两次输入的密码不一致。");
        return false;
    }
    IPtr<ICZYManager> czy = GetCZYManager();
    std::string message;
    if (czy->CheckLoginPassword(first, message) != 0) {
        Say(message);
        return false;
    }
    if (czy->SetLoginPassword(first) != 0) {
        Say("密码保存失败。");
        LogError("[TfrmResetPassword.SetPassword]" + czy->GetOperatorError());
        return false;
    }
    return true;
}

namespace {

class TfrmResetPassword : public Tfrm_CustomDlgNew {
public:
    explicit TfrmResetPassword(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
        SetTitle(QStringLiteral("重置登录密码"));
        resize(670, 395 + 44);
        pgcStep = new QStackedWidget(pnl_client);
        pgcStep->setGeometry(0, 0, 670, 395 - 50);
        auto* step1 = new QWidget;
        Text(step1, QStringLiteral("请先输入当前系统中已存在的人员信息，以完成身份验证："), 40, 20, 560);
        const char* titles[] = {"姓名", "证件类型", "证件号码"};
        const int xs[] = {40, 230, 420};
        for (int c = 0; c < 3; ++c) Text(step1, QString::fromUtf8(titles[c]), xs[c], 56, 180);
        IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
        const QStringList names = QString::fromStdString(types ? types->GetNameList() : std::string())
                                      .split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        for (int r = 0; r < 3; ++r) {
            TRow row;
            row.Name = new QLineEdit(step1);
            row.Name->setGeometry(40, 86 + r * 46, 170, 34);
            row.Type = new QComboBox(step1);
            row.Type->setGeometry(230, 86 + r * 46, 170, 34);
            row.Type->addItem(QStringLiteral("－请选择－"));
            row.Type->addItems(names);
            row.Number = new QLineEdit(step1);
            row.Number->setGeometry(420, 86 + r * 46, 210, 34);
            rows_.push_back(row);
        }
        auto* step2 = new QWidget;
        Text(step2, QStringLiteral("请输入登录密码："), 80, 50, 150);
        edtXMM = PasswordEdit(step2, {}, 240, 45, 300);
        Text(step2, QStringLiteral("请确认登录密码："), 80, 110, 150);
        edtQRMM = PasswordEdit(step2, {}, 240, 105, 300);
        Text(step2, QStringLiteral("（密码8-20位，由字母、数字和符号中的至少两种组成。）"), 240, 150, 400)
            ->setStyleSheet("color:#999999;");
        auto* step3 = new QWidget;
        Text(step3, QStringLiteral("新密码设置成功！"), 0, 100, 670)->setAlignment(Qt::AlignCenter);
        Text(step3, QStringLiteral("现在您可使用新密码重新登录系统"), 0, 140, 670)->setAlignment(Qt::AlignCenter);
        for (QWidget* w : {step1, step2, step3}) pgcStep->addWidget(w);
        btnNext = Button(pnl_bottom, QStringLiteral("下一步"), true);
        btnCancel = Button(pnl_bottom, QStringLiteral("取消"), false);
        btnOk = Button(pnl_bottom, QStringLiteral("确定"), true);
        btnNext->setGeometry(width() - 240, 10, 100, 30);
        btnCancel->setGeometry(width() - 130, 10, 100, 30);
        btnOk->setGeometry(width() - 130, 10, 100, 30);
        btnOk->hide();
        connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
        connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
        QTimer::singleShot(5, this, [this] { LoadData(); });
    }

private:
    struct TRow {
        QLineEdit* Name;
        QComboBox* Type;
        QLineEdit* Number;
    };

    void LoadData() {
        if (!logic_.Load()) return;
        const size_t shown = std::min<size_t>(std::max<size_t>(logic_.Persons().size(), 1), 3);
        for (size_t r = 0; r < rows_.size(); ++r)
            for (QWidget* w : {static_cast<QWidget*>(rows_[r].Name), static_cast<QWidget*>(rows_[r].Type),
                               static_cast<QWidget*>(rows_[r].Number)})
                w->setVisible(r < shown);
    }
    void Next() {
        if (pgcStep->currentIndex() == 0) {
            std::vector<TResetPasswordLogic::TPerson> entered;
            std::vector<std::string> typeNames;
            IPtr<IZZLXCodeDict> types = GetCodeDictService()->GetZZLXCodeDict();
            for (const TRow& r : rows_) {
                if (!r.Name->isVisible()) continue;
                const std::string type = r.Type->currentIndex() > 0 ? r.Type->currentText().toStdString() : "";
                const int code = type.empty() || !types ? 0 : StrToIntDef(types->GetCodeByName(type).Text(), 0);
                entered.push_back({code, r.Name->text().toStdString(), r.Number->text().toStdString(), false});
                typeNames.push_back(type);
            }
            if (logic_.Match(entered, typeNames)) pgcStep->setCurrentIndex(1);
        } else if (logic_.SetPassword(edtXMM->text().toStdString(), edtQRMM->text().toStdString())) {
            btnNext->hide();
            btnCancel->hide();
            btnOk->show();
            pgcStep->setCurrentIndex(2);
        }
    }

    TResetPasswordLogic logic_;
    QStackedWidget* pgcStep;
    std::vector<TRow> rows_;
    QLineEdit* edtXMM;
    QLineEdit* edtQRMM;
    QPushButton *btnNext, *btnCancel, *btnOk;
};

}  // namespace

bool ShowResetPassword(QWidget* owner) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    const int kjywrid = agent ? agent->GetKJYWRID() : 0;
    bool ok = false;
    try {
        TfrmResetPassword dialog(owner);
        CentreOn(&dialog, owner);
        ok = dialog.ShowModal() == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowResetPassword]") + e.what());
    }
    if (agent) agent->SetKJYWRID(kjywrid);
    return ok;
}

}  // namespace kv::appmain
