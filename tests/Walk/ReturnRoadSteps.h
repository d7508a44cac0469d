// The filing road of a return main window with its three steps (the
// non-residents' and the classified income's): open it from the menu, show
// the schedules' step, the sending step unfiled, send (no to paying at
// once) and fetch the office's feedback until the return reads 申报成功,
// its answer readable and carrying the month's tax.
#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <QPlainTextEdit>

#include "FilingListSteps.h"

namespace kvwalk {

struct TReturnRoad {
    std::string Id;            // the steps' prefix ("fjm")
    QString Menu;              // the menu entry that opens the return
    const char* View;          // the main window's object name
    const char* Memo;          // the sending step's log
    const char* Tax;           // the month's tax as the office answers it
    std::string SchedulesStep;  // the caption of the schedules' step
    // Done once the schedules' step shows what the road expects; nil: once it shows.
    std::function<TCheck(TWalk&, std::string&)> Schedules = nullptr;
    // What the sending step shows before the return is sent; nil: nothing more.
    std::function<TCheck(TWalk&, std::string&)> Sending = nullptr;
};

namespace returnroad {

inline QString FilingState(TWalk& w, const TReturnRoad& r) {
    QWidget* sent = ViewIs(w, r.View) ? w.Find("pnlSent", w.CurrentView()) : nullptr;
    return sent ? Shown(sent) : QString();
}

inline bool Accepted(TWalk& w, const TReturnRoad& r) { return FilingState(w, r).contains(QStringLiteral("申报成功")); }

// The office's answer in the log under the return, readable: no character
// lost to a wrong code page, the month's tax as filed.
inline TCheck AnswerShown(TWalk& w, const TReturnRoad& r, std::string& why) {
    auto* memo = qobject_cast<QPlainTextEdit*>(w.Find(r.Memo, w.CurrentView()));
    const QString text = memo ? memo->toPlainText() : QString();
    if (!text.contains(QStringLiteral("反馈结果"))) return TCheck::Wait;
    if (text.contains(QChar::ReplacementCharacter)) {
        why = "反馈结果无法阅读：" + text.toStdString();
        return TCheck::Failed;
    }
    if (!text.contains(QString::fromUtf8(r.Tax))) {
        why = std::string("反馈的应补（退）税额不是") + r.Tax + "：" + text.toStdString();
        return TCheck::Failed;
    }
    return TCheck::Done;
}

// Answers the boxes and the waiting of a filing step until done holds.
inline std::function<TCheck(TWalk&, std::string&)> FilingUntil(std::function<bool(TWalk&)> done) {
    return [done](TWalk& w, std::string& why) {
        if (QMessageBox* box = w.Box()) return AnswerFilingListBox(w, *box, why) ? TCheck::Wait : TCheck::Failed;
        // The feedback-waiting dialog asks the office itself and closes.
        if (w.ModalDialog()) return TCheck::Wait;
        return done(w) ? TCheck::Done : TCheck::Wait;
    };
}

// The persons the sending step's tree counts on the line of that caption;
// -1 while it does not show.
inline int SendingPersons(TWalk& w, const QString& caption) {
    for (QAbstractItemView* grid : w.CurrentView()->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = grid->model();
        if (!grid->isVisible() || !model) continue;
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, caption, 1,
                                                   Qt::MatchContains | Qt::MatchRecursive);
        if (found.isEmpty()) continue;
        for (int c = 0; c < model->columnCount(found[0].parent()); ++c)
            if (model->headerData(c, Qt::Horizontal).toString().contains(QStringLiteral("人数"))) {
                bool number = false;
                const int n = model->index(found[0].row(), c, found[0].parent()).data().toString().toInt(&number);
                return number ? n : -1;
            }
    }
    return -1;
}

}  // namespace returnroad

inline std::vector<TStep> ReturnFilingRoad(const TReturnRoad& r) {
    using namespace returnroad;
    const auto accepted = [r](TWalk& w) { return Accepted(w, r); };
    return {
        Do(r.Id + "-open", r.Menu.toStdString(), [r](TWalk& w) { w.Menu(r.Menu); },
           Until([r](TWalk& w) { return ViewIs(w, r.View) && StepButton(w, "SBBBS"); })),
        Do(r.Id + "-schedules", r.SchedulesStep, [](TWalk& w) { Press(StepButton(w, "TXFB")); },
           [r](TWalk& w, std::string& why) {
               if (!ViewIs(w, r.View) || !w.Find("pnlFLSDFB", w.CurrentView())) return TCheck::Wait;
               return r.Schedules ? r.Schedules(w, why) : TCheck::Done;
           }),
        AnswersBoxes(Do(r.Id + "-declare-view", "申报表报送：本月未申报",
                        [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
                        [r](TWalk& w, std::string& why) {
                            if (w.Box() || w.ModalDialog()) return FilingUntil([](TWalk&) { return false; })(w, why);
                            if (!w.Button(QStringLiteral("发送申报"), w.CurrentView())) return TCheck::Wait;
                            if (Accepted(w, r)) {
                                why = "未发送的申报已显示：" + FilingState(w, r).toStdString();
                                return TCheck::Failed;
                            }
                            return r.Sending ? r.Sending(w, why) : TCheck::Done;
                        })),
        AnswersBoxes(Do(r.Id + "-declare", "发送申报",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("发送申报"), w.CurrentView())); },
                        FilingUntil([accepted](TWalk& w) {
                            return accepted(w) || w.Button(QStringLiteral("获取反馈"), w.CurrentView());
                        }))),
        AnswersBoxes(Do(r.Id + "-feedback", "获取反馈：申报成功",
                        [accepted](TWalk& w) {
                            if (accepted(w)) return;
                            if (QAbstractButton* b = w.Button(QStringLiteral("获取反馈"), w.CurrentView())) w.Click(b);
                        },
                        FilingUntil(accepted))),
        Do(r.Id + "-answer", "反馈结果可读", nullptr, [r](TWalk& w, std::string& why) { return AnswerShown(w, r, why); }),
    };
}

}  // namespace kvwalk
