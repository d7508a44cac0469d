// What the roads through the monthly return share: the views and their
// texts, the return's step buttons, and the steps that calculate, file and
// fetch the feedback of the month.
#pragma once

#include <QAbstractItemView>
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
// A box of a return's action (更正申报, 作废申报): one that says 失败 fails
// the step, its text after refused in why; else its 是 (确定, 关闭) clicked
// and the step waits.
TCheck AnswerActionBox(TWalk& w, QMessageBox& box, std::string& why, const std::string& refused);
// The step answers the message boxes it meets itself.
TStep AnswersBoxes(TStep s);
// Waits for the dialog of that object name and presses its button.
TStep Dismiss(std::string id, std::string caption, const char* dialog, QString button);
// The return's step button in its main view ("TXBB", "SKJS", "TXFB", "SBBBS").
QWidget* StepButton(TWalk& w, const char* key);

// 2 税款计算 until the view shows the tax (a company new to the office is
// told it has no earlier month there: the clerk goes on). An amendment
// below what the month paid shows the month's tax and nothing to pay:
// owes false waits for that.
TStep Calculate(std::string id, bool owes = true);
// The arrears grid of the payment platform's view (第三方支付); nil while
// it does not show.
QAbstractItemView* PlatformArrears(TWalk& w);
// The payment platform's notice, when the view shows it (its first time
// only), confirmed; true once no notice waits.
bool ConfirmPlatformNotice(TWalk& w);

// What the clerk answers "申报成功，是否立即办理缴税业务？" once the office
// accepted the return: later, or at once, when the payment platform's view
// opens on the month's arrears and the clerk goes back to the return.
enum class TPayNow { Later, AtOnce };

// 4 申报表报送, 发送申报 (the usage report declined, the payment question
// as pay says, every other question answered yes) and 获取反馈 until the
// office accepted it: this is the filing-th return the office received
// (ND002) in the walk.
std::vector<TStep> FileAndFetchFeedback(const std::string& id, int filing, TPayNow pay = TPayNow::Later);

}  // namespace kvwalk
