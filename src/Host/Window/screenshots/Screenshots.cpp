#include "Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QThread>
#include <QTimer>

#include "Login/LoginManagers.h"
#include "Menu/MenuManager.h"
#include "MainWindow.h"
#include "ScreenshotSteps.h"
#include "CompanyScreenshots.h"
#include "SettingsScreenshots.h"
#include "StaffDialogScreenshots.h"
#include "ViewKitScreenshots.h"
#include "YKYJCalcTaxScreenshots.h"
#include "YKYJImportScreenshots.h"
#include "YKYJScheduleScreenshots.h"
#include "YKYJJcfyScreenshots.h"
#include "FJMScheduleScreenshots.h"
#include "FJMEditScreenshots.h"
#include "ReturnScreenshots.h"
#include "FLSDScheduleScreenshots.h"
#include "PayTaxScreenshots.h"
#include "ScjyPayScreenshots.h"
#include "YKYJDeclareScreenshots.h"
#include "YHBAScreenshots.h"
#include "ZXFJKCImportScreenshots.h"
#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"
#include "f_WindowPicture.h"
#include "f_frmCustomedDlg.h"

namespace kvhost {
namespace {

constexpr QRgb kDesktop = 0xFFE9EDF2;  // behind a dialog, so its shadow shows

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct TShots {
    QDir folder;
    std::vector<std::string>& written;
    std::string& error;

    bool Save(const QImage& image, const QString& name) {
        const QString file = folder.filePath(name);
        if (!image.save(file, "PNG")) {
            error = kv::Format("无法写入[%s]", {file.toStdString()});
            return false;
        }
        written.push_back(file.toStdString());
        return true;
    }
};

// The window with its longest menu dropped down.
QImage WithMenuOpen(TMainWindow& window) {
    QImage shot = window.grab().toImage();
    QAction* longest = nullptr;
    for (QAction* a : window.menuBar()->actions())
        if (a->menu() && (!longest || a->menu()->actions().size() > longest->menu()->actions().size())) longest = a;
    if (!longest) return shot;
    QMenu* menu = longest->menu();
    const QPoint at = window.menuBar()->mapTo(&window, window.menuBar()->actionGeometry(longest).bottomLeft());
    menu->popup(window.mapToGlobal(at));
    Settle();
    QPainter(&shot).drawPixmap(at, menu->grab());
    menu->hide();
    return shot;
}

QString FileOf(const std::string& code) { return QString::fromStdString(code) + ".png"; }

QWidget* ShownTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// The declaration-password reset channels, as the declaration page's
// "忘记申报密码？" opens them.
bool ShootResetChooser(QWidget* login, TShots& shots) {
    QMetaObject::invokeMethod(login, "ShowPage", Q_ARG(QString, QStringLiteral("declare")));
    Settle();
    QObject* link = login->findChild<QObject*>(QStringLiteral("Label1"));
    if (!link) return true;
    const TShot chooser{"Tfrm_SBMMModSelector", {{nullptr, "Tfrm_SBMMModSelector.png"}}};
    return ShootModal(chooser, [link] { QMetaObject::invokeMethod(link, "Click"); },
                      [&](const QImage& image, const QString& name) { return shots.Save(image, name); });
}

// The login dialog the shell lent the company manager, page by page, and the
// security notice it opens; the dialog is cancelled afterwards.
bool ShootLoginDialog(TShots& shots) {
    kv::ILoginView* login = CurrentLoginView();
    if (!login) return true;
    static const std::pair<const char*, const char*> pages[] = {
        {"account", "Tfrm_LoginViewer_Account.png"},         {"qrcode", "Tfrm_LoginViewer_QRCode.png"},
        {"declare", "Tfrm_LoginViewer_Declare.png"},         {"offlineSettings", "Tfrm_LoginViewer_OfflineSettings.png"},
        {"offlineLogin", "Tfrm_LoginViewer_OfflineLogin.png"}, {"keyboard", "Tfrm_LoginViewer_Keyboard.png"}};
    bool ok = true, busy = false, done = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (QWidget* tips = ShownTopLevel("Tfrm_SecurityTips")) {
            ok = shots.Save(tips->grab().toImage(), "Tfrm_SecurityTips.png") && ok;
            QMetaObject::invokeMethod(tips, "done", Q_ARG(int, 1));
            return;
        }
        QWidget* dialog = ShownTopLevel("Tfrm_LoginViewer");
        if (busy || done || !dialog) return;
        busy = true;
        for (const auto& [page, file] : pages) {
            QMetaObject::invokeMethod(dialog, "ShowPage", Q_ARG(QString, QString::fromUtf8(page)));
            for (int i = 0; i < 6; ++i) {
                QThread::msleep(50);  // the QR page's worker answers meanwhile
                Settle();
            }
            ok = shots.Save(dialog->grab().toImage(), file) && ok;
        }
        if (QWidget* keyboard = ShownTopLevel("TvirKeyboardForm"))
            ok = shots.Save(keyboard->grab().toImage(), "TvirKeyboardForm.png") && ok;
        ok = ShootResetChooser(dialog, shots) && ok;
        done = true;
        QMetaObject::invokeMethod(dialog, "reject");
    });
    tick.start(50);
    kv::IPtr<kv::IKjywrInfo> company;
    login->ShowLogin(company, "");
    return ok && done;
}

// The window with the button's menu dropped down where the button opens it.
QImage WithButtonMenuOpen(QWidget* window, QPushButton* button) {
    QImage shot;
    QMenu* menu = button->menu();
    if (!menu) return shot;
    QTimer::singleShot(0, menu, [&] {
        Settle();
        shot = kv::WindowPicture(window);
        menu->close();
    });
    button->showMenu();
    return shot;
}

// The staff list at its edges: scrolled right to its last column, the
// person's columns fixed at the left, and the 更多操作 menu at the right.
bool ShootStaffListEdges(QWidget* view, TShots& shots) {
    QWidget* window = view->window();
    const auto grids = [view] {
        std::vector<QTreeView*> main;
        for (QTreeView* tree : view->findChildren<QTreeView*>())
            if (tree->isVisible() && tree->inherits("kv::TVSTTree")) main.push_back(tree);
        return main;
    };
    for (QTreeView* tree : grids()) tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->maximum());
    Settle();
    if (!shots.Save(window->grab().toImage(), "M9300-04-00-00-00_Scrolled.png")) return false;
    for (QTreeView* tree : grids()) tree->horizontalScrollBar()->setValue(0);
    auto* more = view->findChild<QPushButton*>("btnTopAdvance");
    const QImage menu = more ? WithButtonMenuOpen(window, more) : QImage();
    if (menu.isNull()) {
        shots.error = "人员信息采集的【更多操作】菜单未能打开";
        return false;
    }
    return shots.Save(menu, "M9300-04-00-00-00_More.png");
}

// The dialogs a shown view draws itself: the staff view's person editor in
// both layouts and its small dialogs.
bool ShootViewDialogs(TMainWindow& window, TShots& shots) {
    QWidget* view = window.Area()->CurrentView();
    if (view && view->objectName() == "TfrmZXFJKCMgrView") {
        // The per-taxpayer editor over the list's first person.
        for (const auto& [tab, file] : {std::pair{"btnPOXX", "TfrmZXFJKCEditView_POXX.png"},
                                        {"btnZNJY", "TfrmZXFJKCEditView_ZNJY.png"},
                                        {"btnJXJY", "TfrmZXFJKCEditView_JXJY.png"},
                                        {"btnZFDK", "TfrmZXFJKCEditView_ZFDK.png"},
                                        {"btnZFZJ", "TfrmZXFJKCEditView_ZFZJ.png"},
                                        {"btnSYLR", "TfrmZXFJKCEditView_SYLR.png"}}) {
            QImage picture;
            QMetaObject::invokeMethod(view, "EditorPicture", Q_RETURN_ARG(QImage, picture),
                                      Q_ARG(QString, QString::fromUtf8(tab)));
            if (picture.isNull()) {
                shots.error = kv::Format("专项附加扣除编辑窗口未能打开[%s]", {tab});
                return false;
            }
            if (!shots.Save(picture, file)) return false;
        }
        // The children's grid with the editor of 就读国家(地区) open on its cell.
        QImage editing;
        QMetaObject::invokeMethod(view, "EditorCellPicture", Q_RETURN_ARG(QImage, editing),
                                  Q_ARG(QString, QStringLiteral("btnZNJY")), Q_ARG(QString, QStringLiteral("就读国家(地区)")));
        if (editing.isNull()) {
            shots.error = "专项附加扣除编辑窗口的单元格编辑器未能打开";
            return false;
        }
        if (!shots.Save(editing, "TfrmZXFJKCEditView_ZNJY_Editor.png")) return false;
        return WriteZXFJKCImportScreenshots(view, [&](const QImage& image, const QString& name) { return shots.Save(image, name); });
    }
    if (!view || view->objectName() != "TfrmNsrMgrView") return true;
    if (!ShootStaffListEdges(view, shots)) return false;
    for (const auto& [foreign, file] : {std::pair{false, "TfrmNsrEditView.png"}, {true, "TfrmNsrEditView_Foreign.png"}}) {
        QImage picture;
        QMetaObject::invokeMethod(view, "EditorPicture", Q_RETURN_ARG(QImage, picture), Q_ARG(bool, foreign));
        if (!picture.isNull() && !shots.Save(picture, file)) return false;
    }
    return WriteStaffDialogScreenshots(view, [&](const QImage& image, const QString& name) { return shots.Save(image, name); });
}

// The views a module asks the host to open with its parameters, as the
// income item chooser opens the wage filling view; a module without such
// a view yet is passed over.
bool ShootFunctionViews(TMainWindow& window, TShots& shots) {
    static const std::pair<const char*, const char*> views[] = {
        {"M9300-06-02-01-00", "SDXM=0101;Code=06-02-01-00;NbFuncCode=06-02-01-00;PrevFuncCode=M9300-06-01-00-00;"},
        {"M9300-06-03-01-00", "Code=06-03-01-00;PrevFuncCode=M9300-06-01-00-00;"},
        {"M9300-06-03-02-00", "Code=06-03-02-00;PrevFuncCode=M9300-06-01-00-00;"},
        {"M9300-06-03-03-00", "Code=06-03-03-00;PrevFuncCode=M9300-06-01-00-00;"}};
    // The donation schedule of the comprehensive income's month, which the demo fills.
    const std::string donations = "SDYF=" + kv::GetGlobalSystemBusinessInfo()->GetSDYF() + ";MKLX=1;CanModify=1;";
    std::vector<std::pair<const char*, std::string>> all(std::begin(views), std::end(views));
    all.push_back({"M9300-19-01-00-00", donations});
    // The non-residents' relief and equity-transfer schedules of the demo month.
    all.push_back({"M9300-09-02-14-00", ""});
    all.push_back({"M9300-09-02-15-00", ""});
    for (const auto& [code, params] : all) {
        TMenuItemView item;
        std::string error;
        if (!window.Model().FindFunction(code, item)) continue;
        QWidget* view = window.Model().OpenView(item, window.Area(), error, params);
        if (!view) continue;
        window.Embed(view, item);
        for (int i = 0; i < 6; ++i) {
            QThread::msleep(60);  // the view loads on its start timer
            Settle();
        }
        if (!shots.Save(window.grab().toImage(), FileOf(code))) return false;
        if (!WriteYKYJImportScreenshots(view, [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
            return false;
        if (!WriteYKYJJcfyScreenshots(view, [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
            return false;
        if (!WriteYKYJScheduleEditorScreenshot(view, [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
            return false;
        if (!WriteYKYJEditScreenshots(view, [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
            return false;
        if (!WriteFJMScheduleScreenshots(view, [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
            return false;
    }
    return true;
}

}  // namespace

QImage GrabDialogWithShadow(kv::Tfrm_CustomedDlg& dialog) {
    dialog.show();
    dialog.Shadow().FireTimer();  // the shadow's activation, without waiting for it
    Settle();
    const QImage& shadow = dialog.Shadow().Picture().Image();
    const int m = kv::TShadowImage::kMargin;
    QImage shot(dialog.width() + 2 * m, dialog.height() + 2 * m, QImage::Format_ARGB32_Premultiplied);
    shot.fill(kDesktop);
    QPainter p(&shot);
    p.drawImage(0, 0, shadow);
    p.drawPixmap(m, m, dialog.grab());
    return shot;
}

bool WriteScreenshots(TMainWindow& window, const std::string& folder, std::vector<std::string>& written,
                      std::string& error) {
    TShots shots{QDir(QString::fromStdString(folder)), written, error};
    if (!shots.folder.mkpath(".")) {
        error = kv::Format("无法创建文件夹[%s]", {folder});
        return false;
    }
    // The special-deduction reminders open by themselves on the views' loads.
    TYKYJReminderCloser reminders([&](const QImage& image, const QString& name) { return shots.Save(image, name); });
    TPayTaxNoticeCloser payNotice([&](const QImage& image, const QString& name) { return shots.Save(image, name); });
    window.resize(1280, 800);
    window.show();
    Settle();
    if (!shots.Save(window.grab().toImage(), "MainWindow.png")) return false;
    // The home page the shell embedded, and its month picker opened.
    if (QWidget* home = window.Area()->CurrentView(); home && home->objectName() == "Tfrm_ARUHomePage") {
        for (int i = 0; i < 15; ++i) {
            QThread::msleep(100);  // the notices come from a worker
            Settle();
        }
        if (!shots.Save(window.grab().toImage(), "HomePage.png")) return false;
        QMetaObject::invokeMethod(home, "OpenMonthPicker");
        Settle();
        if (!shots.Save(window.grab().toImage(), "HomePage_MonthPicker.png")) return false;
        QMetaObject::invokeMethod(home, "CloseMonthPicker");
        Settle();
    }
    if (!shots.Save(WithMenuOpen(window), "MainWindow_Menu.png")) return false;
    if (!ShootLoginDialog(shots)) return false;
    kv::Tfrm_CustomedDlg empty;  // an empty base dialog
    if (!shots.Save(GrabDialogWithShadow(empty), "Tfrm_CustomedDlg.png")) return false;
    if (!WriteViewKitScreenshots([&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
        return false;
    if (!WriteSettingsScreenshots([&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
        return false;
    if (!WriteCompanyScreenshots(window, [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
        return false;
    for (const TMenuView& menu : window.Model().Menus())
        for (const TMenuItemView& item : menu.Items) {
            // A tool shows its own dialogs (their writers take their pictures).
            if (!item.Enabled || item.Kind == kToolEntry || !window.Open(item)) continue;
            Settle();
            for (int i = 0; i < 4; ++i) {
                QThread::msleep(60);  // a view's first load runs on its start timer
                Settle();
            }
            if (!shots.Save(window.grab().toImage(), FileOf(item.Code))) return false;
            if (!ShootViewDialogs(window, shots)) return false;
            if (!WriteYHBAScreenshots(window.Area()->CurrentView(),
                                      [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
                return false;
            if (!WriteYKYJCalcTaxScreenshots(window, window.Area()->CurrentView(),
                                             [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
                return false;
            if (!WriteYKYJScheduleScreenshots(window, window.Area()->CurrentView(),
                                              [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
                return false;
            if (!WriteFJMEditScreenshots(window.Area()->CurrentView(),
                                         [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
                return false;
            if (!WriteFJMScreenshots(window, window.Area()->CurrentView(),
                                     [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
                return false;
            // Before the main window's writer files the month.
            if (!WriteFLSDScheduleScreenshots(window, window.Area()->CurrentView(),
                                              [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
                return false;
            if (!WriteFLSDScreenshots(window, window.Area()->CurrentView(),
                                      [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
                return false;
        }
    if (!ShootFunctionViews(window, shots)) return false;
    // Last, as the month is filed by it; then its payment.
    if (!WriteYKYJDeclareScreenshots(window, [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
        return false;
    if (!WritePayTaxScreenshots(window, [&](const QImage& image, const QString& name) { return shots.Save(image, name); }))
        return false;
    return WriteScjyPayScreenshots(window, [&](const QImage& image, const QString& name) { return shots.Save(image, name); });
}

}  // namespace kvhost
