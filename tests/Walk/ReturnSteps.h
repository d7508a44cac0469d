// What the roads through the monthly return share: the views and their
// texts, the return's step buttons, and the steps that calculate, file and
// fetch the feedback of the month.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "Walk.h"

namespace kvwalk {

// The view in the main window's area is, or holds, the widget of that name.
bool ViewIs(TWalk& w, const char* name);
// Every text the widget's visible labels show.
QString Shown(QWidget* root);
// Posted: a mouse click in the widget's middle.
void Press(QWidget* w);
// Posted: the view's button of that caption clicked once the view has
// settled (looked up then, not now).
void ClickWhenSettled(TWalk& w, const QString& caption);
// The step answers the message boxes it meets itself.
TStep AnswersBoxes(TStep s);
// Waits for the dialog of that object name and presses its button.
TStep Dismiss(std::string id, std::string caption, const char* dialog, QString button);
// The return's step button in its main view ("TXBB", "SKJS", "TXFB", "SBBBS").
QWidget* StepButton(TWalk& w, const char* key);

// 2 税款计算 until the view shows the tax (a company new to the office is
// told it has no earlier month there: the clerk goes on).
TStep Calculate(std::string id);
// 4 申报表报送, 发送申报 (the usage report declined, every question answered
// yes) and 获取反馈 until the office accepted it: this is the filing-th
// return the office received (ND002) in the walk.
std::vector<TStep> FileAndFetchFeedback(const std::string& id, int filing);

}  // namespace kvwalk
