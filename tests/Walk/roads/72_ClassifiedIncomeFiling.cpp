// The month's classified-income return: 分类所得申报 opens on the demo's
// four kinds, 附表填写 shows the schedules, 申报表报送 the return unfiled,
// 发送申报 (no to paying at once) and the office's feedback until the
// return reads 申报成功.
#include <QAbstractButton>
#include <QMessageBox>
#include <QPlainTextEdit>

#include "FilingListSteps.h"

namespace kvwalk {
namespace {

bool InFLSD(TWalk& w) { return ViewIs(w, "TFrmFLSDMgr"); }

QString FilingState(TWalk& w) {
    QWidget* sent = InFLSD(w) ? w.Find("pnlSent", w.CurrentView()) : nullptr;
    return sent ? Shown(sent) : QString();
}

bool Accepted(TWalk& w) { return FilingState(w).contains(QStringLiteral("申报成功")); }

// The office's answer in the memo under the return, readable: no character
// lost to a wrong code page.
TCheck AnswerShown(TWalk& w, std::string& why) {
    auto* memo = qobject_cast<QPlainTextEdit*>(w.Find("mmoJyjg", w.CurrentView()));
    const QString text = memo ? memo->toPlainText() : QString();
    if (!text.contains(QStringLiteral("反馈结果"))) return TCheck::Wait;
    if (text.contains(QChar::ReplacementCharacter)) {
        why = "反馈结果无法阅读：" + text.toStdString();
        return TCheck::Failed;
    }
    return TCheck::Done;
}

// Answers the boxes and the waiting of a filing step until done holds.
std::function<TCheck(TWalk&, std::string&)> FilingUntil(std::function<bool(TWalk&)> done) {
    return [done](TWalk& w, std::string& why) {
        if (QMessageBox* box = w.Box()) return AnswerFilingListBox(w, *box, why) ? TCheck::Wait : TCheck::Failed;
        // The feedback-waiting dialog asks the office itself and closes.
        if (w.ModalDialog()) return TCheck::Wait;
        return done(w) ? TCheck::Done : TCheck::Wait;
    };
}

}  // namespace

KV_WALK_ROAD(72, "分类所得申报") {
    return {
        Do("flsd-open", "分类所得申报", [](TWalk& w) { w.Menu(QStringLiteral("分类所得申报")); },
           Until([](TWalk& w) { return InFLSD(w) && StepButton(w, "SBBBS"); })),
        Do("flsd-schedules", "附表填写：其他附表", [](TWalk& w) { Press(StepButton(w, "TXFB")); },
           Until([](TWalk& w) { return InFLSD(w) && w.Find("pnlFLSDFB", w.CurrentView()); })),
        AnswersBoxes(Do("flsd-declare-view", "申报表报送：本月未申报",
                        [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
                        [](TWalk& w, std::string& why) {
                            if (w.Box() || w.ModalDialog()) return FilingUntil([](TWalk&) { return false; })(w, why);
                            if (!w.Button(QStringLiteral("发送申报"), w.CurrentView())) return TCheck::Wait;
                            if (Accepted(w)) {
                                why = "未发送的申报已显示：" + FilingState(w).toStdString();
                                return TCheck::Failed;
                            }
                            return TCheck::Done;
                        })),
        AnswersBoxes(Do("flsd-declare", "发送申报",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("发送申报"), w.CurrentView())); },
                        FilingUntil([](TWalk& w) {
                            return Accepted(w) || w.Button(QStringLiteral("获取反馈"), w.CurrentView());
                        }))),
        AnswersBoxes(Do("flsd-feedback", "获取反馈：申报成功",
                        [](TWalk& w) {
                            if (Accepted(w)) return;
                            if (QAbstractButton* b = w.Button(QStringLiteral("获取反馈"), w.CurrentView())) w.Click(b);
                        },
                        FilingUntil(Accepted))),
        Do("flsd-answer", "反馈结果可读", nullptr, AnswerShown),
    };
}

}  // namespace kvwalk
