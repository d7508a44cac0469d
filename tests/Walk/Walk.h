// The clerk's month walked through the real window: the host program loads
// this library (--walk-driver) before its login, and the roads below drive
// the real widgets, found by object name or caption, while the program runs
// as on screen against the simulator. Every step is one thing a clerk does
// and what the window must show after it; a picture of the window goes to
// the walk's folder after each step.
//
// A road is a list of steps in a file of roads/ of its own, registered by
// KV_WALK_ROAD with its place in the month (roads run in that order, each on
// what the ones before left). Steps never block: what they do is posted to
// the event loop (a click may open a modal box), and what they wait for is
// asked again until it holds or the step's time runs out.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QMessageBox;

namespace kvwalk {

// What a step's check answers: not yet, done, or failed (the reason given).
enum class TCheck { Wait, Done, Failed };

class TWalk;

struct TStep {
    std::string Id;       // the picture's file name (ASCII)
    std::string Caption;  // what the clerk does, in the report
    std::function<void(TWalk&)> Act;                     // posted once
    std::function<TCheck(TWalk&, std::string& why)> Check;  // asked until Done or Failed
    int TimeoutMs = 90000;
    // A message box that shows while the step waits fails it, unless the
    // step answers boxes itself.
    bool BoxesAllowed = false;
};

struct TRoad {
    int Order = 0;
    std::string Name;
    std::function<std::vector<TStep>()> Steps;
};

// Registers a road at load time.
struct TRoadRegistrar {
    TRoadRegistrar(int order, const char* name, std::vector<TStep> (*steps)());
};
std::vector<TRoad>& Roads();

#define KV_WALK_CONCAT2(a, b) a##b
#define KV_WALK_CONCAT(a, b) KV_WALK_CONCAT2(a, b)
#define KV_WALK_ROAD(order, name)                                                                    \
    static std::vector<::kvwalk::TStep> KV_WALK_CONCAT(WalkRoad, order)();                           \
    static ::kvwalk::TRoadRegistrar KV_WALK_CONCAT(g_walkRoad, order){order, name,                    \
                                                                     &KV_WALK_CONCAT(WalkRoad, order)}; \
    static std::vector<::kvwalk::TStep> KV_WALK_CONCAT(WalkRoad, order)()

// What steps see of the running program.
class TWalk {
public:
    // The host's main window once it shows; nil before the login.
    QWidget* MainWindow() const;
    // The modal dialog on top (a message box or a form); nil when none.
    QWidget* ModalDialog() const;
    // The visible message box on top; nil when none.
    QMessageBox* Box() const;
    // The view embedded in the main window's area; nil when none.
    QWidget* CurrentView() const;
    // A visible widget of that object name (within root, else anywhere).
    QWidget* Find(const QString& name, QWidget* root = nullptr) const;
    // A visible enabled button whose caption, without spaces, is caption.
    QAbstractButton* Button(const QString& caption, QWidget* root = nullptr) const;

    // Posted: the menu item of that caption (any menu) triggered, a button
    // clicked, text typed into an edit as a clerk types it.
    void Menu(const QString& caption);
    void Click(QAbstractButton* button);
    void Type(QWidget* edit, const QString& text);

    // What the simulator received: the paths of the requests, in order.
    std::vector<std::string> ReceivedPaths() const;
    // A control route of the simulator (GET); the answer's JSON text.
    std::string Control(const std::string& name, const std::string& query = {}) const;

    // Values a road leaves for the roads after it.
    std::string& Value(const std::string& key);

    // Set by the driver.
    int Port = 0;
    std::string Secret;

private:
    std::vector<std::pair<std::string, std::string>> values_;
};

// Step makers for what every road does.
// Acts and waits until check holds.
TStep Do(std::string id, std::string caption, std::function<void(TWalk&)> act,
         std::function<TCheck(TWalk&, std::string&)> check);
// Waits until the message box shows a text with part, then presses button
// (its caption); another box fails the step with that box's text.
TStep Answer(std::string id, std::string caption, QString part, QString button = QStringLiteral("确定"));
// A check that holds once done() does.
std::function<TCheck(TWalk&, std::string&)> Until(std::function<bool(TWalk&)> done);

}  // namespace kvwalk
