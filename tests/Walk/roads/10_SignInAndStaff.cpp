// Signing in online with the demo account (the password's on-screen
// keyboard opened and closed first), and a new employee typed into the
// person editor, submitted to the tax office and fed back.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>

#include "WalkWidgets.h"

namespace kvwalk {
namespace {

// The employee the walk adds; later roads find the person by the number.
constexpr const char* kNewName = "钱多多";
const std::string kNewNumber = ResidentNumber("33020319880512201");

QWidget* LoginDialog(TWalk& w) { return w.Find("Tfrm_LoginViewer"); }
QWidget* Editor(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String("TfrmNsrEditView") ? modal : nullptr;
}
bool ViewIs(TWalk& w, const char* name) {
    QWidget* view = w.CurrentView();
    return view && (view->objectName() == QLatin1String(name) || view->findChild<QWidget*>(name));
}
// The on-screen keyboard while it shows; nil when closed.
QWidget* Keyboard() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TvirKeyboardForm") && w->isVisible() && w->width() > 100) return w;
    return nullptr;
}
// The middle of its 关闭 key: the header, then the key's cells at the board's bottom right.
constexpr QPoint kCloseKey(500, 40 + 130);

// The first day of the income month the window shows, the month before today.
QString HiredThisMonth() {
    const QDate month = QDate::currentDate().addMonths(-1);
    return QDate(month.year(), month.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
}
// The staff list's count of this month's hires; -1 while it does not show.
int HiredCount(TWalk& w) {
    auto* label = qobject_cast<QLabel*>(w.Find("lblBYRZ", w.CurrentView()));
    bool number = false;
    const int n = label ? label->text().trimmed().toInt(&number) : -1;
    return number ? n : -1;
}
QString StatusText(TWalk& w) {
    auto* window = qobject_cast<QMainWindow*>(w.MainWindow());
    QLabel* status = window ? window->statusBar()->findChild<QLabel*>("lblStatus") : nullptr;
    return status ? status->text() : QString();
}

}  // namespace

KV_WALK_ROAD(10, "登录与人员") {
    return {
        Do("login-dialog", "登录窗口打开", nullptr, Until([](TWalk& w) { return LoginDialog(w) != nullptr; })),
        Do("security-tips", "阅读安全提示，勾选我已知晓", nullptr,
           Until([](TWalk& w) {
               QWidget* tips = w.ModalDialog();
               if (!tips || tips == LoginDialog(w)) return false;
               for (QCheckBox* known : tips->findChildren<QCheckBox*>())
                   if (known->text() == QStringLiteral("我已知晓") && !known->isChecked()) known->click();
               if (QAbstractButton* ok = w.Button(QStringLiteral("确定"), tips)) w.Click(ok);
               return true;
           })),
        Do("tips-closed", "安全提示关闭", nullptr, Until([](TWalk& w) { return w.ModalDialog() == LoginDialog(w); })),
        // The password's on-screen keyboard: it leaves 登录 in view, and its
        // 关闭 closes it for good (until the clerk enters the edit again).
        Do("keyboard", "进入密码框，虚拟键盘打开，不遮挡登录按钮",
           [](TWalk& w) {
               QWidget* password = w.Find("edtPassword", LoginDialog(w));
               if (!password) return;
               password->setFocus(Qt::MouseFocusReason);
               QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
               QCoreApplication::sendEvent(password, &in);
           },
           [](TWalk& w, std::string& why) {
               QWidget* keyboard = Keyboard();
               QWidget* login = w.Find("btnStatic", LoginDialog(w));
               if (!keyboard || !login) return TCheck::Wait;
               if (keyboard->geometry().intersects(QRect(login->mapToGlobal(QPoint(0, 0)), login->size()))) {
                   why = "虚拟键盘遮挡了登录按钮";
                   return TCheck::Failed;
               }
               return TCheck::Done;
           }),
        Do("keyboard-closed", "点击虚拟键盘的“关闭”键，键盘关闭且不再出现",
           [](TWalk& w) {
               if (QWidget* keyboard = Keyboard()) QTest::mouseClick(keyboard, Qt::LeftButton, {}, kCloseKey);
               w.Value("keyboardClosed").clear();
           },
           [](TWalk& w, std::string&) {
               if (Keyboard()) {
                   w.Value("keyboardClosed").clear();
                   return TCheck::Wait;
               }
               // Gone, and still gone a moment later: the dialog's activation brings nothing back.
               static QElapsedTimer since;
               if (w.Value("keyboardClosed").empty()) {
                   w.Value("keyboardClosed") = "1";
                   since.restart();
               }
               return since.elapsed() > 500 ? TCheck::Done : TCheck::Wait;
           }),
        Do("login", "实名登录（演示账号），点击登录",
           [](TWalk& w) {
               QWidget* dialog = LoginDialog(w);
               TypeInto(w.Find("edtAccount", dialog), QString::fromStdString(w.Value("account")));
               TypeInto(w.Find("edtPassword", dialog), QString::fromStdString(w.Value("password")));
               w.Click(qobject_cast<QAbstractButton*>(w.Find("btnStatic", dialog)));
           },
           [](TWalk& w, std::string& why) {
               if (!w.MainWindow()) return TCheck::Wait;
               QAbstractButton* state = qobject_cast<QAbstractButton*>(w.Find("btnLoginState"));
               if (!state || state->text() != QStringLiteral("登录状态：在线")) {
                   why = "登录状态控件应为在线：" + (state ? state->text().toStdString() : std::string("没有该控件"));
                   return TCheck::Failed;
               }
               if (!w.MainWindow()->windowTitle().contains(QStringLiteral("宁波演示科技有限公司"))) {
                   why = "标题栏应写当前单位：" + w.MainWindow()->windowTitle().toStdString();
                   return TCheck::Failed;
               }
               return TCheck::Done;
           }),
        // The policy notice the home page shows after the first login, once
        // 确定 is clicked; the menus wait until it is answered.
        Do("policy-notice", "阅读政策温馨提示，勾选我已知晓，确定", nullptr,
           Until([](TWalk& w) {
               QWidget* notice = w.ModalDialog();
               if (!notice || notice->objectName() != QLatin1String("Tfrm_TipsNZJ")) return false;
               for (QCheckBox* known : notice->findChildren<QCheckBox*>())
                   if (!known->isChecked()) known->click();
               w.Click(qobject_cast<QAbstractButton*>(w.Find("btnConfirm", notice)));
               return true;
           })),
        Do("notice-closed", "温馨提示关闭", nullptr, Until([](TWalk& w) { return w.ModalDialog() == nullptr; })),
        Do("staff-list", "打开人员信息采集：本月入职为演示单位本月入职的 5 人", [](TWalk& w) { w.Menu(QStringLiteral("人员信息采集")); },
           [](TWalk& w, std::string& why) {
               if (!ViewIs(w, "TfrmNsrMgrView")) return TCheck::Wait;
               if (!StatusText(w).contains(QStringLiteral("当前模块：人员信息采集"))) {
                   why = "状态栏应写模块名称：" + StatusText(w).toStdString();
                   return TCheck::Failed;
               }
               // The demo's hires of the month shown, once the list is loaded.
               return HiredCount(w) == 5 ? TCheck::Done : TCheck::Wait;
           }),
        Do("person-editor", "添加人员", [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnAdd"))); },
           Until([](TWalk& w) {
               // A click that reached a list still settling after its first
               // load opens nothing: pressed again while no window is open.
               static QElapsedTimer since;
               if (!w.ModalDialog() && (!since.isValid() || since.elapsed() > 3000)) {
                   if (since.isValid()) w.Click(qobject_cast<QAbstractButton*>(w.Find("btnAdd")));
                   since.restart();
               }
               // The form is filled once its close button is enabled.
               QWidget* editor = Editor(w);
               QWidget* close = editor ? editor->findChild<QWidget*>("btn_Close") : nullptr;
               return close && close->isEnabled();
           })),
        Do("person-typed", "填写新人员",
           [](TWalk& w) {
               QWidget* editor = Editor(w);
               TypeInto(w.Find("edtEdtZZHM", editor), QString::fromStdString(kNewNumber));
               TypeInto(w.Find("edtEdtXM", editor), QString::fromUtf8(kNewName));
               TypeInto(w.Find("edtEdtLXDH", editor), QStringLiteral("13700000088"));
               Choose(w.Find("cbbEdtRZSGLX", editor), QStringLiteral("雇员"));
               TypeInto(w.Find("dtpEdtRZSGRQ", editor), HiredThisMonth());
           },
           Until([](TWalk& w) {
               QLineEdit* name = EditOf(w.Find("edtEdtXM", Editor(w)));
               QLineEdit* hired = EditOf(w.Find("dtpEdtRZSGRQ", Editor(w)));
               return name && name->text() == QString::fromUtf8(kNewName) && hired &&
                      hired->text().startsWith(HiredThisMonth());
           })),
        Do("person-save", "保存",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnSave", Editor(w)))); }, nullptr),
        Answer("person-saved", "保存成功", QStringLiteral("成功")),
        Do("person-listed", "人员列表中有新人员，本月入职即时多 1 人", nullptr,
           Until([](TWalk& w) { return !Editor(w) && ViewIs(w, "TfrmNsrMgrView") && HiredCount(w) == 6; })),
        Do("submit", "报送", [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnBSDJ"))); }, nullptr),
        Answer("submit-confirm", "确认报送一位新增人员", QStringLiteral("其中有[1]位新增人员"), QStringLiteral("是")),
        Do("submit-result", "报送结果：报送成功", nullptr,
           [](TWalk& w, std::string& why) {
               QWidget* modal = w.ModalDialog();
               if (!modal) return TCheck::Wait;
               const QString shown = [&] {
                   QString all;
                   for (QLabel* l : modal->findChildren<QLabel*>()) all += l->text() + " ";
                   if (auto* box = qobject_cast<QMessageBox*>(modal)) all += box->text();
                   return all;
               }();
               if (!shown.contains(QStringLiteral("报送成功"))) {
                   why = "报送结果写的是：" + shown.toStdString();
                   return TCheck::Failed;
               }
               bool received = false;
               for (const std::string& path : w.ReceivedPaths()) received = received || path.find("NP001") != std::string::npos;
               if (!received) {
                   why = "模拟税务机关没有收到人员报送（NP001）";
                   return TCheck::Failed;
               }
               w.Click(w.Button(QStringLiteral("关闭"), modal));
               return TCheck::Done;
           }),
    };
}

}  // namespace kvwalk
