#include "ReturnSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>
#include <cstdio>

#include "WalkWidgets.h"

namespace kvwalk {

bool ViewIs(TWalk& w, const char* name) {
    QWidget* view = w.CurrentView();
    return view && (view->objectName() == QLatin1String(name) || view->findChild<QWidget*>(name));
}

QString Shown(QWidget* root) {
    QString all;
    if (root)
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible()) all += l->text() + " ";
    return all;
}

void Press(QWidget* w) {
    QPointer<QWidget> target = w;
    if (!target) return;
    QTimer::singleShot(0, target, [target] {
        if (target) QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    });
}

TCheck AnswerActionBox(TWalk& w, QMessageBox& box, std::string& why, const std::string& refused) {
    if (box.text().contains(QStringLiteral("失败"))) {
        why = refused + box.text().toStdString();
        return TCheck::Failed;
    }
    QAbstractButton* yes = w.Button(QStringLiteral("是"), &box);
    if (!yes) yes = w.Button(QStringLiteral("确定"), &box);
    w.Click(yes ? yes : w.Button(QStringLiteral("关闭"), &box));
    return TCheck::Wait;
}

// The declaration view builds its buttons anew as it refreshes: the button
// is looked up once the view has settled, when it is clicked.
void ClickWhenSettled(TWalk& w, const QString& caption) {
    // A view still refreshing has the button disabled or not yet made: it
    // is looked for again, up to ten seconds.
    auto* poll = new QTimer(qApp);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, poll, [&w, caption, poll, tries = 0]() mutable {
        QAbstractButton* b = w.Button(caption, w.CurrentView());
        if (!b && ++tries < 100) return;
        poll->stop();
        poll->deleteLater();
        if (b) b->click();
    });
    QTimer::singleShot(500, poll, [poll] { poll->start(); });
}

TStep AnswersBoxes(TStep s) {
    s.BoxesAllowed = true;
    return s;
}

TStep Dismiss(std::string id, std::string caption, const char* dialog, QString button) {
    return AnswersBoxes(Do(std::move(id), std::move(caption), nullptr, [dialog, button](TWalk& w, std::string&) {
        QWidget* modal = w.ModalDialog();
        if (!modal || modal->objectName() != QLatin1String(dialog)) return TCheck::Wait;
        w.Click(w.Button(button, modal));
        return TCheck::Done;
    }));
}

QWidget* StepButton(TWalk& w, const char* key) { return w.Find(QString("btn") + key, w.CurrentView()); }

TStep Calculate(std::string id, bool owes) {
    return AnswersBoxes(Do(std::move(id), owes ? "2 税款计算：显示应补（退）税额" : "2 税款计算：显示税额，应补（退）税额 0.00",
                           [](TWalk& w) { Press(StepButton(w, "SKJS")); },
                           [owes](TWalk& w, std::string& why) {
                               if (QMessageBox* box = w.Box()) {
                                   // The month's deductions are not filled in: the clerk goes on calculating.
                                   if (box->text().contains(QStringLiteral("本次申报表未填写专项附加扣除"))) {
                                       w.Click(w.Button(QStringLiteral("取消"), box));
                                       return TCheck::Wait;
                                   }
                                   if (!box->text().contains(QStringLiteral("如果是新登记注册单位，可忽略本提示"))) {
                                       why = "计算时的提示：" + box->text().toStdString();
                                       return TCheck::Failed;
                                   }
                                   w.Click(w.Button(QStringLiteral("确定"), box));
                                   return TCheck::Wait;
                               }
                               if (w.ModalDialog() || !ViewIs(w, "Tfrm_YKYJCalcTax")) return TCheck::Wait;
                               // Calculated once the month's tax (to pay) shows.
                               const auto shows = [&w](const char* name) {
                                   auto* label = qobject_cast<QLabel*>(w.Find(name, w.CurrentView()));
                                   return label && !label->text().isEmpty() && label->text() != QStringLiteral("0.00");
                               };
                               const bool done = owes ? shows("lblYBTSE") : shows("lblSDXMYKJSE") && !shows("lblYBTSE");
                               return done ? TCheck::Done : TCheck::Wait;
                           }));
}

namespace {

// Answers the box of a filing: the usage report declined, the payment
// question as pay says, the rest yes; false with the reason when the box
// says the filing was refused.
bool AnswerFilingBox(TWalk& w, QMessageBox& box, std::string& why, TPayNow pay = TPayNow::Later) {
    const QString text = box.text();
    std::printf("走查：提示框：%s\n", text.toUtf8().constData());
    if (text.startsWith(QStringLiteral("申报失败")) || text.contains(QStringLiteral("不能申报"))) {
        why = "申报被拒绝：" + text.toStdString();
        return false;
    }
    // Findings that block the filing offer to export them but not to go on.
    if (w.Button(QStringLiteral("导出"), &box) && !w.Button(QStringLiteral("继续申报"), &box)) {
        why = "申报前的检查未通过：" + text.toStdString();
        return false;
    }
    const bool decline = text.contains(QStringLiteral("使用情况报告")) ||
                         (text.contains(QStringLiteral("是否立即办理缴税")) && pay == TPayNow::Later);
    for (const char* caption : decline ? std::vector<const char*>{"否", "不同意", "不发送", "取消"}
                                       : std::vector<const char*>{"继续申报", "是", "确定", "关闭"})
        if (QAbstractButton* b = w.Button(QString::fromUtf8(caption), &box)) {
            w.Click(b);
            break;
        }
    return true;
}

}  // namespace

QAbstractItemView* PlatformArrears(TWalk& w) {
    if (!ViewIs(w, "TfrmPayTaxThirdMainView")) return nullptr;
    // The one grid with the ten columns of the arrears (the check column first).
    for (QAbstractItemView* grid : w.CurrentView()->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->model() && grid->model()->columnCount(grid->rootIndex()) >= 10) return grid;
    return nullptr;
}

bool ConfirmPlatformNotice(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    if (!modal || modal->objectName() != QLatin1String("TfrmPayTaxUpgradeTips")) return !modal;
    w.Click(w.Button(QStringLiteral("立即体验"), modal));
    return false;
}

namespace {

// After 是 to paying at once: the payment platform's view lists the
// month's return as owed, and the clerk goes back to the return's
// declaration view.
std::vector<TStep> PayOfferedAndBack(const std::string& id) {
    return {
        AnswersBoxes(Do(id + "-pay-offered", "第三方支付：列出本月申报的欠税", nullptr,
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                why = "缴税页面的提示：" + box->text().toStdString();
                                return TCheck::Failed;
                            }
                            if (!ConfirmPlatformNotice(w)) return TCheck::Wait;
                            int row = -1;
                            return PlatformArrears(w) &&
                                           GridWith(w.CurrentView(), QStringLiteral("综合所得个人所得税扣缴申报表"), 2, row)
                                       ? TCheck::Done
                                       : TCheck::Wait;
                        })),
        Do(id + "-pay-back", "回到综合所得申报", [](TWalk& w) { w.Menu(QStringLiteral("综合所得申报")); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main") && StepButton(w, "SBBBS"); })),
        Do(id + "-pay-back-declare", "4 申报表报送", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJReportDeclare"); })),
    };
}

}  // namespace

std::vector<TStep> FileAndFetchFeedback(const std::string& id, int filing, TPayNow pay) {
    std::vector<TStep> steps{
        Do(id + "-declare-view", "4 申报表报送", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
           Until([](TWalk& w) {
               return ViewIs(w, "Tfrm_YKYJReportDeclare") && w.Button(QStringLiteral("发送申报"), w.CurrentView());
           })),
        AnswersBoxes(Do(id + "-declare", pay == TPayNow::AtOnce ? "发送申报：立即办理缴税" : "发送申报",
                        [](TWalk& w) { ClickWhenSettled(w, QStringLiteral("发送申报")); },
                        [pay](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box())
                                return AnswerFilingBox(w, *box, why, pay) ? TCheck::Wait : TCheck::Failed;
                            // Paying at once leaves the return for the payment view.
                            if (pay == TPayNow::AtOnce) return ViewIs(w, "TfrmPayTaxThirdMainView") ? TCheck::Done : TCheck::Wait;
                            if (w.ModalDialog()) return TCheck::Wait;
                            // Sent once the view offers the feedback.
                            return w.Button(QStringLiteral("获取反馈"), w.CurrentView()) ? TCheck::Done : TCheck::Wait;
                        })),
    };
    if (pay == TPayNow::AtOnce)
        for (TStep& s : PayOfferedAndBack(id)) steps.push_back(std::move(s));
    steps.push_back(
        AnswersBoxes(Do(id + "-feedback", "获取反馈：申报成功",
                        [](TWalk& w) {
                            if (QAbstractButton* b = w.Button(QStringLiteral("获取反馈"), w.CurrentView())) w.Click(b);
                        },
                        [filing](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) return AnswerFilingBox(w, *box, why) ? TCheck::Wait : TCheck::Failed;
                            if (w.ModalDialog() || !Shown(w.CurrentView()).contains(QStringLiteral("申报成功")))
                                return TCheck::Wait;
                            int filed = 0;
                            for (const std::string& path : w.ReceivedPaths()) filed += path.find("ND002") != std::string::npos;
                            return filed >= filing ? TCheck::Done : TCheck::Wait;
                        })));
    return steps;
}

}  // namespace kvwalk
