#include "MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>

#include "../Menu/MenuManager.h"
#include "../Platform/PlatformManager.h"
#include "Kestrune.h"
#include "f_MessageServiceIntf.h"
#include "../ShareData/ShareData.h"
#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_UIIntf.h"
#include "f_ViewMessages.h"

namespace kvhost {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The caption of the menu item a view was opened by, kept on the view.
constexpr const char* kCaptionProperty = "kvMenuCaption";

}  // namespace

bool ShowPrintedDocument(const std::string& file, const std::function<bool(const std::string&)>& open) {
    const bool opened = open && open(file);
    if (!opened) kv::LogError("[TMainWindow.ShowDocument]没有程序能打开" + file);
    const std::string text = (opened ? "打印文件已生成，文件保存在：\r\n" : "系统未能打开打印文件，文件已保存在：\r\n") + file;
    kv::IPtr<kv::IUIService> ui = kv::GetUIService();
    if (ui->ShowChoice("打印", text, "打开文件夹;确定") != 1) return true;
    const std::string folder = QFileInfo(Q(file)).absolutePath().toStdString();
    if (!ui->OpenFolder(folder)) ui->ShowInfo("系统未能打开文件夹：" + folder);
    return true;
}

// ---- TViewArea ------------------------------------------------------------------------

TViewArea::TViewArea(QWidget* parent) : QWidget(parent) {
    kv::ApplyFormLook(this, kv::clWhite);
}

void TViewArea::ShowView(QWidget* view, bool returnToPrevious) {
    if (view_ && view_ != view) {
        if (returnToPrevious) {
            previous_.push_back(view_);
            view_->hide();
        } else {
            CloseQuietly(view_);
        }
    }
    if (!returnToPrevious) {
        for (QPointer<QWidget>& before : previous_)
            if (before && before != view) CloseQuietly(before);
        previous_.clear();
    }
    view_ = view;
    if (view_) kv::SendViewMessage(view_, kv::kMsgEmbedView, 0, kv::HandleOf(this));
    update();
    emit CurrentViewChanged();
}

bool TViewArea::CloseAll() {
    while (view_) {
        QPointer<QWidget> view = view_;
        replacing_ = true;
        const bool closed = view->close();
        replacing_ = false;
        if (!closed) return false;
        if (view_ == view) view_ = nullptr;
        if (!previous_.empty()) {
            view_ = previous_.back();
            previous_.pop_back();
        }
    }
    emit CurrentViewChanged();
    return true;
}

void TViewArea::CloseQuietly(QWidget* view) {
    replacing_ = true;
    view->close();
    replacing_ = false;
}

void TViewArea::SetPlaceholder(const QString& text) {
    placeholder_ = text;
    update();
}

bool TViewArea::event(QEvent* e) {
    if (kv::TViewMessageEvent* m = kv::TViewMessageEvent::Of(e)) {
        if (m->Msg == kv::kMsgViewClosing && m->WParam != kv::caNone) {
            view_ = nullptr;
            while (!replacing_ && !view_ && !previous_.empty()) {
                view_ = previous_.back();
                previous_.pop_back();
            }
            if (view_) {
                view_->setGeometry(rect());
                view_->show();
            }
            update();
            if (!replacing_) emit CurrentViewChanged();
        } else if (m->Msg == kv::kMsgViewWindowChanged) {
            view_ = kv::WidgetOf(m->LParam);
            emit CurrentViewChanged();
        }
        return true;
    }
    return QWidget::event(e);
}

void TViewArea::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (view_) view_->setGeometry(rect());
}

void TViewArea::paintEvent(QPaintEvent*) {
    if (view_ || placeholder_.isEmpty()) return;
    QPainter p(this);
    p.setFont(kv::KitFont(18));
    p.setPen(kv::ToQColor(0x999999));
    p.drawText(rect(), Qt::AlignCenter, placeholder_);
}

// ---- TMainWindow -----------------------------------------------------------------------

TMainWindow::TMainWindow(TMainWindowModel model) : model_(std::move(model)) {
    setFont(kv::KitFont());
    area_ = new TViewArea(this);
    area_->SetPlaceholder(QStringLiteral("请从菜单中选择要办理的业务"));
    setCentralWidget(area_);
    connect(area_, &TViewArea::CurrentViewChanged, this, &TMainWindow::ShowStatus);
    status_ = new QLabel(this);
    status_->setObjectName("lblStatus");
    statusBar()->addWidget(status_, 1);
    // The login state, at the window's top right: offline offers the online login.
    loginState_ = new QToolButton(this);
    loginState_->setObjectName("btnLoginState");
    loginState_->setAutoRaise(true);
    loginState_->setToolTip(QStringLiteral("切换登录方式"));
    connect(loginState_, &QToolButton::clicked, this, [this] {
        if (!model_.SwitchLoginMethod()) kv::LogError("[TMainWindow]主界面模块不提供登录方式切换。");
        Refresh();
    });
    resize(1280, 800);
    // Changes may come from any module; the window follows on its own thread.
    SetMenuListener([this] { QMetaObject::invokeMethod(this, &TMainWindow::Refresh, Qt::QueuedConnection); });
    SetModuleChangeListener([this] { QMetaObject::invokeMethod(this, &TMainWindow::ShowStatus, Qt::QueuedConnection); });
    Refresh();
    // The name the modules look the host's main frame up by.
    setObjectName("Tfrm_MainFrame");
    ServeModules();
}

void TMainWindow::ServeModules() {
    kestrune::THost host;
    host.MainFrame = [this] { return static_cast<QWidget*>(this); };
    host.ShowForm = [this](QWidget*, QWidget* form, const std::string&) {
        area_->ShowView(form);
        return true;
    };
    host.CloseOtherForms = [this] { area_->ShowView(nullptr); };
    host.ViewArea = [this] { return static_cast<QWidget*>(area_); };
    kestrune::SetKestruneHost(std::move(host));
    TPlatformHooks hooks;
    // A module's request for a menu item or one of its functions, with its
    // parameters (a chooser opening a filling view).
    hooks.CallFunction = [this](const std::string& code, std::string& params) {
        TMenuItemView item;
        return model_.FindFunction(code, item) && Open(item, params, true);
    };
    // Queued: the login dialog comes after the operation that found the
    // session gone has ended.
    hooks.Relogin = [this] { QMetaObject::invokeMethod(this, &TMainWindow::Relogin, Qt::QueuedConnection); };
    hooks.ShowWebPage = [](QWidget*, const std::string& url) {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    };
    hooks.ShowDocument = [](const std::string& file) {
        return ShowPrintedDocument(file, [](const std::string& f) {
            return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(f)));
        });
    };
    SetPlatformHooks(std::move(hooks));
}

bool TMainWindow::event(QEvent* e) {
    if (kv::TViewMessageEvent* m = kv::TViewMessageEvent::Of(e); m && m->Msg == kv::kMsgRunInMainFrame) {
        if (auto proc = reinterpret_cast<kv::TMainFrameProc>(m->WParam)) m->Result = proc(m->LParam);
        return true;
    }
    return QMainWindow::event(e);
}

void TMainWindow::closeEvent(QCloseEvent* e) {
    if (!leaving_) {
        QWidget* view = area_->CurrentView();
        const std::string caption = view ? view->property(kCaptionProperty).toString().toStdString() : std::string();
        bool stay = false;
        try {
            stay = model_.WorkInProgress(caption) && !kv::GetUIService()->AskYesNo("确定要退出客户端吗？");
        } catch (const std::exception& error) {
            kv::LogError(std::string("[TMainWindow.closeEvent]") + error.what());
        }
        if (stay || !area_->CloseAll() || (leave_ && !leave_())) {
            ShowStatus();
            return e->ignore();
        }
        leaving_ = true;
    }
    QMainWindow::closeEvent(e);
}

TMainWindow::~TMainWindow() {
    SetPlatformHooks({});
    kestrune::SetKestruneHost({});
    SetMenuListener(nullptr);
    SetModuleChangeListener(nullptr);
    area_->disconnect(this);
    area_->ShowView(nullptr);
}

void TMainWindow::Refresh() {
    ShowStatus();
    BuildMenus();
}

void TMainWindow::ShowStatus() {
    setWindowTitle(Q(model_.Title()));
    QWidget* view = area_->CurrentView();
    status_->setText(Q(model_.StatusText(view ? view->property(kCaptionProperty).toString().toStdString() : "")));
    loginState_->setText(Q(model_.LoginStateText()));
}

void TMainWindow::Relogin() {
    if (model_.Relogin()) {
        Refresh();
        return;
    }
    // A login given up ends the program, as at its start.
    kv::LogError("[TMainWindow.Relogin]未登录，程序退出。");
    leaving_ = true;
    close();
    QCoreApplication::exit(0);
}

void TMainWindow::SetHome(std::function<void(QWidget* area)> showHome) {
    home_ = std::move(showHome);
    if (home_) home_(area_);
    Refresh();
}

void TMainWindow::BuildMenus() {
    menuBar()->clear();
    menuBar()->setCornerWidget(loginState_, Qt::TopRightCorner);
    loginState_->show();
    if (home_) {
        QAction* home = menuBar()->addAction(QStringLiteral("首页"));
        home->setObjectName("actHome");
        connect(home, &QAction::triggered, this, [this] {
            home_(area_);
            ShowStatus();
        });
    }
    QMenu* last = nullptr;
    for (const TMenuView& menu : model_.Menus()) {
        if (!menu.Visible) continue;
        QMenu* m = last = menuBar()->addMenu(Q(menu.Caption));
        m->setToolTipsVisible(true);
        for (const TMenuItemView& item : menu.Items) {
            if (!item.Visible) continue;
            QAction* a = m->addAction(Q(item.Caption));
            a->setEnabled(item.Enabled);
            a->setToolTip(Q(item.Enabled ? item.Caption : item.Why));
            connect(a, &QAction::triggered, this, [this, item] { Open(item); });
        }
    }
    // The program's end, as the window's close button, last in the last menu.
    if (!last) last = menuBar()->addMenu(QStringLiteral("系统设置"));
    last->addSeparator();
    QAction* quit = last->addAction(QStringLiteral("退出"));
    quit->setObjectName("actExit");
    connect(quit, &QAction::triggered, this, &QWidget::close, Qt::QueuedConnection);
}

bool TMainWindow::Open(const TMenuItemView& item, const std::string& params, bool returnToPrevious) {
    std::string error;
    QWidget* view = nullptr;
    try {
        if (item.Kind == kToolEntry) {
            if (model_.RunTool(item, error)) return true;
        } else {
            view = model_.OpenView(item, area_, error, params);
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!view) {
        kv::LogError("[TMainWindow.Open]" + error);
        try {
            kv::GetUIService()->ShowWarning(error, 0);
        } catch (const std::exception&) {
        }
        return false;
    }
    Embed(view, item, returnToPrevious);
    return true;
}

void TMainWindow::Embed(QWidget* view, const TMenuItemView& item, bool returnToPrevious) {
    view->setProperty(kCaptionProperty, Q(item.Caption));
    area_->ShowView(view, returnToPrevious);
}

}  // namespace kvhost
