#include "WindowedHost.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "FileDialogs.h"
#include "Login/LoginManagers.h"
#include "MainWindow.h"
#include "QtUIService.h"
#include "Screenshots.h"
#include "ViewMessageService.h"
#include "f_BusinessIntf.h"
#include "f_KitFont.h"
#include "f_MenuManagerIntf.h"
#include "f_PopupPlace.h"

namespace kvhost {

bool LoadQtChinese(QApplication& app) {
    // Dates, sizes and the files' types in Qt's widgets follow the default
    // locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* catalogue = new QTranslator(&app);
    if (!catalogue->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_", folder)) {
        delete catalogue;
        return false;
    }
    app.installTranslator(catalogue);
    app.installTranslator(NewFileTypeTranslator(catalogue, &app));
    return true;
}

TWindowedHost::TWindowedHost(int& argc, char** argv, bool interactive)
    : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setFont(kv::KitFont());
    // The clerks read Chinese in Qt's own dialogs too (file, colour, font).
    if (!LoadQtChinese(*app_)) kv::LogError("[TWindowedHost]未找到Qt的中文翻译（qt6-translations-l10n）。");
    if (interactive) {
        UseQtUIService();
        SetInteractiveLogin(true);
    }
    RegisterViewMessageService();
    // The buttons' menus stay inside their windows.
    app_->installEventFilter(new kv::TPopupsInWindow(app_.get()));
}

TWindowedHost::~TWindowedHost() = default;

int TWindowedHost::Run(const std::string& screenshotFolder, const std::function<void(QWidget* area)>& showHome,
                       std::function<bool()> leave) {
    if (kv::IPtr<kv::IMenuManager> menus = kv::GetMenuManager())
        if (menus->InitMenus("00") != 0) kv::LogError("[TWindowedHost.Run]初始化菜单失败！");
    TMainWindow window;
    if (showHome) window.SetHome(showHome);
    window.SetLeave(std::move(leave));
    if (screenshotFolder.empty()) {
        window.show();
        return app_->exec();
    }
    std::vector<std::string> written;
    std::string error;
    const bool ok = WriteScreenshots(window, screenshotFolder, written, error);
    for (const std::string& file : written) std::printf("截图：%s\n", file.c_str());
    if (!ok) std::fprintf(stderr, "截图失败：%s\n", error.c_str());
    return ok ? 0 : 1;
}

}  // namespace kvhost
