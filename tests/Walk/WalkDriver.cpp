// The walk's driver in the host program: the steps of every road in order,
// asked on a timer of the event loop (also inside modal loops), a picture
// after each, the report on the standard output and the result for the
// host's exit code. A step that fails or runs out of time ends the walk:
// its picture shows the window as it was, open dialogs are closed and the
// program ends with the failure.
#include <httplib.h>
// The system's httplib is a compiled library whose client holds more with
// its TLS support built in: seen without the package's flags, the header
// makes objects smaller than the library's code fills, and the library
// writes past them into the caller's stack.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "httplib.h needs cpp-httplib's compile flags (link its pkg-config target)"
#endif

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QDialog>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "Walk.h"
#include "WalkDocuments.h"

namespace kvwalk {

// ---- roads --------------------------------------------------------------------------------

std::vector<TRoad>& Roads() {
    static std::vector<TRoad> roads;
    return roads;
}

TRoadRegistrar::TRoadRegistrar(int order, const char* name, std::vector<TStep> (*steps)()) {
    Roads().push_back({order, name, steps});
}

// ---- what steps see -----------------------------------------------------------------------

namespace {

QString Bare(QString text) {
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('&'));
    return text;
}

bool Showing(const QWidget* w) { return w && w->isVisible(); }

// KV_WALK_SLOW=N stretches every step's time and the waits for buttons N
// times, for a program run under a checker that slows it down.
int Slowness() {
    static const int factor = [] {
        const char* text = std::getenv("KV_WALK_SLOW");
        const int n = text ? std::atoi(text) : 1;
        return n > 1 ? n : 1;
    }();
    return factor;
}

// KV_WALK_ROADS="10,20,85" walks only the roads of those numbers (the roads
// a later one needs are the caller's to name); unset: every road.
bool RoadChosen(int order) {
    const char* text = std::getenv("KV_WALK_ROADS");
    if (!text || !*text) return true;
    for (const QString& n : QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (n.trimmed().toInt() == order) return true;
    return false;
}

}  // namespace

QWidget* TWalk::MainWindow() const {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Tfrm_MainFrame") && w->isVisible()) return w;
    return nullptr;
}

QWidget* TWalk::ModalDialog() const {
    QWidget* modal = QApplication::activeModalWidget();
    return Showing(modal) ? modal : nullptr;
}

QMessageBox* TWalk::Box() const {
    QMessageBox* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) top = box;
    if (auto* modal = qobject_cast<QMessageBox*>(ModalDialog())) top = modal;
    return top;
}

QWidget* TWalk::CurrentView() const {
    QWidget* main = MainWindow();
    auto* window = qobject_cast<QMainWindow*>(main);
    QWidget* area = window ? window->centralWidget() : nullptr;
    if (!area) return nullptr;
    for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) return child;
    return nullptr;
}

QWidget* TWalk::Find(const QString& name, QWidget* root) const {
    const auto search = [&](QWidget* top) -> QWidget* {
        if (top->objectName() == name && top->isVisible()) return top;
        for (QWidget* w : top->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    };
    if (root) return search(root);
    if (QWidget* modal = ModalDialog())
        if (QWidget* w = search(modal)) return w;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (QWidget* w = search(top)) return w;
    return nullptr;
}

QAbstractButton* TWalk::Button(const QString& caption, QWidget* root) const {
    const QString wanted = Bare(caption);
    const auto search = [&](QWidget* top) -> QAbstractButton* {
        for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && Bare(b->text()) == wanted) return b;
        return nullptr;
    };
    if (root) return search(root);
    if (QWidget* modal = ModalDialog()) return search(modal);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            if (QAbstractButton* b = search(top)) return b;
    return nullptr;
}

void TWalk::Menu(const QString& caption) {
    QTimer::singleShot(0, qApp, [this, caption] {
        auto* window = qobject_cast<QMainWindow*>(MainWindow());
        if (!window) return;
        for (QAction* top : window->menuBar()->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (item->isEnabled() && Bare(item->text()) == Bare(caption)) return item->trigger();
        std::fprintf(stderr, "走查：菜单中没有可用的[%s]。\n", caption.toUtf8().constData());
    });
}

void TWalk::Click(QAbstractButton* button) {
    if (!button) return;
    // A view that takes no input while it loads (its first load runs behind
    // a progress that lets this click through) would drop the click: it
    // waits for the button to be enabled, as long as a step may take (a
    // loaded machine can hold a first load past ten seconds).
    auto* poll = new QTimer(button);
    poll->setInterval(20);
    const auto attempt = [button, poll, tries = std::make_shared<int>(0)] {
        if (!button->isEnabled() && ++*tries < TStep{}.TimeoutMs / 20 * Slowness()) return poll->start();
        poll->stop();
        poll->deleteLater();
        button->click();
    };
    QObject::connect(poll, &QTimer::timeout, button, attempt);
    QTimer::singleShot(0, poll, attempt);
}

void TWalk::Type(QWidget* edit, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(edit);
    if (!line) return;
    QTimer::singleShot(0, line, [line, text] {
        line->setFocus();
        line->selectAll();
        line->insert(text);
        emit line->textEdited(line->text());
        emit line->editingFinished();
    });
}

namespace {

std::string Get(int port, const std::string& secret, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(5, 0);
    const auto answer = client.Get(path, httplib::Headers{{"TaxSim-Control", secret}});
    return answer && answer->status == 200 ? answer->body : std::string();
}

}  // namespace

std::vector<std::string> TWalk::ReceivedPaths() const {
    std::vector<std::string> paths;
    const nlohmann::json list = nlohmann::json::parse(Get(Port, Secret, "/taxsim/received"), nullptr, false);
    if (list.is_array())
        for (const nlohmann::json& r : list)
            if (r.is_object() && r.contains("path") && r["path"].is_string()) paths.push_back(r["path"]);
    return paths;
}

std::string TWalk::Control(const std::string& name, const std::string& query) const {
    return Get(Port, Secret, "/taxsim/" + name + (query.empty() ? "" : "?" + query));
}

std::string& TWalk::Value(const std::string& key) {
    for (auto& [k, v] : values_)
        if (k == key) return v;
    values_.emplace_back(key, std::string());
    return values_.back().second;
}

// ---- step makers --------------------------------------------------------------------------

TStep Do(std::string id, std::string caption, std::function<void(TWalk&)> act,
         std::function<TCheck(TWalk&, std::string&)> check) {
    TStep s;
    s.Id = std::move(id);
    s.Caption = std::move(caption);
    s.Act = std::move(act);
    s.Check = std::move(check);
    return s;
}

std::function<TCheck(TWalk&, std::string&)> Until(std::function<bool(TWalk&)> done) {
    return [done](TWalk& w, std::string&) { return done(w) ? TCheck::Done : TCheck::Wait; };
}

TStep Answer(std::string id, std::string caption, QString part, QString button) {
    // The box pressed, watched: the next box may be made where it was.
    auto pressed = std::make_shared<QPointer<QMessageBox>>();
    auto clicked = std::make_shared<bool>(false);
    TStep s = Do(std::move(id), std::move(caption), nullptr,
                 [pressed, clicked, part, button](TWalk& w, std::string& why) {
                     QMessageBox* box = w.Box();
                     if (*clicked) return *pressed && box == pressed->data() ? TCheck::Wait : TCheck::Done;
                     if (!box) return TCheck::Wait;
                     if (!box->text().contains(part)) {
                         why = "提示框写的是：" + box->text().toStdString();
                         return TCheck::Failed;
                     }
                     QAbstractButton* b = w.Button(button, box);
                     if (!b) {
                         why = "提示框没有按钮[" + button.toStdString() + "]：" + box->text().toStdString();
                         return TCheck::Failed;
                     }
                     *pressed = box;
                     *clicked = true;
                     w.Click(b);
                     return TCheck::Wait;
                 });
    s.BoxesAllowed = true;
    return s;
}

// ---- the runner ---------------------------------------------------------------------------

namespace {

struct TPlannedStep {
    std::string Road;
    TStep Step;
};

class TRunner {
public:
    TRunner(std::string folder, int port, std::string secret,
            std::vector<std::pair<std::string, std::string>> values)
        : folder_(std::move(folder)) {
        walk_.Port = port;
        walk_.Secret = std::move(secret);
        for (const auto& [key, value] : values) walk_.Value(key) = value;
        std::vector<TRoad> roads = Roads();
        std::stable_sort(roads.begin(), roads.end(), [](const TRoad& a, const TRoad& b) { return a.Order < b.Order; });
        for (const TRoad& r : roads)
            if (RoadChosen(r.Order))
                for (TStep& s : r.Steps()) steps_.push_back({r.Name, std::move(s)});
        for (TPlannedStep& p : steps_) p.Step.TimeoutMs *= Slowness();
        QDir().mkpath(QString::fromStdString(folder_));
        timer_.setInterval(40);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start();
    }

    int Result() const { return finished_ ? (failed_ ? 1 : 0) : 1; }

private:
    void Tick() {
        if (busy_ || finished_) return;
        busy_ = true;
        Advance();
        busy_ = false;
    }

    void Advance() {
        if (at_ >= steps_.size()) return Finish(false, {});
        TPlannedStep& p = steps_[at_];
        if (!started_) {
            started_ = true;
            clock_.start();
            if (p.Step.Act) QTimer::singleShot(0, qApp, [this, act = p.Step.Act] { act(walk_); });
            return;
        }
        std::string why;
        TCheck state = p.Step.Check ? p.Step.Check(walk_, why) : TCheck::Done;
        if (state == TCheck::Wait && !p.Step.BoxesAllowed)
            if (QMessageBox* box = walk_.Box()) {
                why = "意外的提示框：" + box->text().toStdString();
                state = TCheck::Failed;
            }
        if (state == TCheck::Wait && clock_.elapsed() > p.Step.TimeoutMs) {
            why = "超时未完成；打开的窗口：";
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible()) why += top->objectName().toStdString() + "(" + top->metaObject()->className() + ") ";
            if (QWidget* focus = QApplication::focusWidget())
                why += "；焦点：" + focus->objectName().toStdString() + "(" + focus->metaObject()->className() + ")";
            state = TCheck::Failed;
        }
        if (state == TCheck::Wait) return;
        Picture(p);
        std::printf("走查 %02zu %s：%s%s%s\n", at_ + 1, p.Road.c_str(), p.Step.Caption.c_str(),
                    state == TCheck::Done ? "" : " —— 失败：", why.c_str());
        std::fflush(stdout);
        if (state == TCheck::Failed) return Finish(true, p.Step.Caption + "：" + why);
        ++at_;
        started_ = false;
    }

    void Picture(const TPlannedStep& p) {
        QWidget* shown = walk_.ModalDialog();
        if (!shown) shown = walk_.MainWindow();
        if (!shown)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) shown = w;
        if (!shown) return;
        char name[160];
        std::snprintf(name, sizeof name, "%02zu-%s.png", at_ + 1, p.Step.Id.c_str());
        WithOwnedWindows(shown).save(QString::fromStdString(folder_) + "/" + QString::fromUtf8(name));
    }

    // The window with the tool windows it owns (the on-screen keyboard)
    // drawn where they stand, the picture grown to hold them.
    static QImage WithOwnedWindows(QWidget* shown) {
        std::vector<QWidget*> owned;
        QRect canvas(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != shown && w->isVisible() && w->windowType() == Qt::Tool && w->parentWidget() &&
                w->parentWidget()->window() == shown && !(w->windowFlags() & Qt::WindowTransparentForInput)) {
                owned.push_back(w);
                canvas |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
            }
        if (owned.empty()) return shown->grab().toImage();
        QImage picture(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(0xE9, 0xED, 0xF2));
        QPainter p(&picture);
        p.drawPixmap(shown->mapToGlobal(QPoint(0, 0)) - canvas.topLeft(), shown->grab());
        for (QWidget* w : owned) p.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - canvas.topLeft(), w->grab());
        return picture;
    }

    void Finish(bool failed, const std::string& why) {
        finished_ = true;
        failed_ = failed;
        timer_.stop();
        if (failed) std::fprintf(stderr, "走查失败：%s\n", why.c_str());
        else std::printf("走查完成：%zu 步。\n", steps_.size());
        std::fflush(stdout);
        // Whatever is open closes: the modal loops end, then the program.
        QTimer* closer = new QTimer(qApp);
        QObject::connect(closer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // A dialog that will not close in two seconds ends the run as it is.
                if (++closeTries_ > 40) {
                    std::fflush(nullptr);
                    std::_Exit(Result());
                }
                // Posted: a dialog that asks before it closes runs its question
                // in a loop of its own, which this timer must outlive.
                QTimer::singleShot(0, qApp, [target = QPointer<QWidget>(modal)] {
                    // The window's question whether to leave is answered yes.
                    if (auto* box = qobject_cast<QMessageBox*>(target.data());
                        box && box->text().contains(QStringLiteral("确定要退出客户端吗"))) {
                        for (QAbstractButton* b : box->buttons())
                            if (b->text() == QStringLiteral("是")) return b->click();
                    }
                    if (auto* dialog = qobject_cast<QDialog*>(target.data())) dialog->done(QDialog::Rejected);
                    else if (target) target->close();
                });
                return;
            }
            // Posted: the window may ask before it closes, in a loop this
            // timer must outlive; closed or not, the next round ends the run.
            QWidget* main = walk_.MainWindow();
            if (main && main->isVisible() && !closing_) {
                closing_ = true;
                QTimer::singleShot(0, main, [main] { main->close(); });
                return;
            }
            QCoreApplication::exit(Result());
        });
        closer->start(50);
    }

    std::string folder_;
    TWalk walk_;
    std::vector<TPlannedStep> steps_;
    size_t at_ = 0;
    int closeTries_ = 0;
    bool closing_ = false;  // the main window was asked to close
    bool started_ = false, busy_ = false, finished_ = false, failed_ = false;
    QElapsedTimer clock_;
    QTimer timer_;
};

TRunner* g_runner = nullptr;

}  // namespace

}  // namespace kvwalk

// The host program's calls: the walk starts with the simulator's port and
// control secret and the demo's login ("account", "password",
// "declarePassword" of the walk's values), pictures go to folder; the
// result is the exit code.
extern "C" __attribute__((visibility("default"))) bool KvWalkStart(const char* folder, int port, const char* secret,
                                                                   const char* account, const char* password,
                                                                   const char* declarePassword) {
    if (kvwalk::g_runner || !folder || !secret || !account || !password || !declarePassword) return false;
    kvwalk::TWalkDocuments::Instance();
    kvwalk::g_runner = new kvwalk::TRunner(folder, port, secret, {{"account", account}, {"password", password},
                                                                  {"declarePassword", declarePassword}});
    return true;
}

extern "C" __attribute__((visibility("default"))) int KvWalkResult() {
    return kvwalk::g_runner ? kvwalk::g_runner->Result() : 1;
}
