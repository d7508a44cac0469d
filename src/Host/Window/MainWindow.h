// The host's main window: the menu manager's menus, the view area in which a
// module's view embeds, and a status line with the agent, the month and the
// current module. Its logic is TMainWindowModel; the widgets only bind it.
#pragma once

#include <functional>

#include <QMainWindow>
#include <QPointer>
#include <vector>

#include "MainWindowModel.h"

class QLabel;
class QToolButton;

namespace kvhost {

// Holds one embedded view at a time and hears the views' messages: a view
// that closes ($8303) is forgotten, one whose window changed ($8302) is
// followed.
class TViewArea : public QWidget {
    Q_OBJECT
public:
    explicit TViewArea(QWidget* parent = nullptr);
    // Closes every view, the current one first, each asking what its own
    // closing asks; false, with the rest open, when one stays.
    bool CloseAll();
    // Closes the view shown before and embeds this one ($8301). A view a
    // module asked for returns to the one before: that view is hidden and
    // shown again when this one closes (a filling view over the main view
    // over the staff list: each closing returns one step).
    void ShowView(QWidget* view, bool returnToPrevious = false);
    QWidget* CurrentView() const { return view_; }
    // The view shown again when the current one closes; nil for none.
    QWidget* ReturnView() const { return previous_.empty() ? nullptr : previous_.back().data(); }
    // What to show while no view is embedded.
    void SetPlaceholder(const QString& text);

signals:
    // Another view is current: one embedded, or one shown again when the
    // view over it closed.
    void CurrentViewChanged();

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void CloseQuietly(QWidget* view);

    QPointer<QWidget> view_;
    std::vector<QPointer<QWidget>> previous_;  // the views to return to, the latest last
    bool replacing_ = false;  // closing a view on the way to another
    QString placeholder_;
};

// A printed report handed to the desktop's viewer (open); the clerk is told
// where the file is with 打开文件夹 either way, and a file no viewer opened
// is named as such. True: the report was printed to its file.
bool ShowPrintedDocument(const std::string& file, const std::function<bool(const std::string&)>& open);

class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainWindow(TMainWindowModel model = TMainWindowModel());
    ~TMainWindow() override;

    TViewArea* Area() const { return area_; }
    const TMainWindowModel& Model() const { return model_; }
    // Opens an item's view in the area; a refusal is told through the UI service.
    // A module's request (returnToPrevious) comes back to the view before.
    bool Open(const TMenuItemView& item, const std::string& params = {}, bool returnToPrevious = false);
    // A view made for the item embedded in the area; the status line names
    // the item as the current module.
    void Embed(QWidget* view, const TMenuItemView& item, bool returnToPrevious = false);
    // The menus, the title, the login state and the status line as the
    // host has them now.
    void Refresh();
    // Signs in anew with the login dialog; given up, the program ends.
    void Relogin();
    // The shell's home page, shown in the area now and by the "首页" item
    // of the menu bar (where the clerk picks the income month).
    void SetHome(std::function<void(QWidget* area)> showHome);
    // What the window asks before it closes after its views (the shell's
    // exit, which may refuse).
    void SetLeave(std::function<bool()> leave) { leave_ = std::move(leave); }

protected:
    // Runs a module's routine sent to the main frame (kMsgRunInMainFrame).
    bool event(QEvent* e) override;
    // Closing asks "确定要退出客户端吗？" while work is in progress, then
    // closes the views and asks the shell; any of them may keep it open.
    void closeEvent(QCloseEvent* e) override;

private:
    // Serves the module loader and the platform's on-screen operations.
    void ServeModules();
    void BuildMenus();
    void ShowStatus();

    TMainWindowModel model_;
    TViewArea* area_;
    QLabel* status_;
    QToolButton* loginState_;
    std::function<void(QWidget*)> home_;
    std::function<bool()> leave_;
    bool leaving_ = false;
};

}  // namespace kvhost
