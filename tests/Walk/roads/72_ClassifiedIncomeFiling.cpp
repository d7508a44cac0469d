// The month's classified-income return: 分类所得申报 opens on the demo's
// four kinds, 附表填写 shows the schedules (filled in by the demo),
// 申报表报送 the return unfiled, 发送申报 (no to paying at once) and the
// office's feedback until the return reads 申报成功 with the month's tax.
#include <QAbstractButton>
#include <QAbstractItemView>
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

// The demo month's tax to pay: the interest less its exempt part, the rent,
// the sale of shares and the prize less the donation it deducts.
constexpr const char* kDemoTax = "12060.00";

// Every schedule of the month reads 已填写: the relief line, the equity
// record and both donation schedules the demo filled in.
TCheck SchedulesFilled(TWalk& w, std::string& why) {
    auto* grid = qobject_cast<QAbstractItemView*>(w.Find("VSTFLSDFBGrd", w.CurrentView()));
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model || model->rowCount() == 0) return TCheck::Wait;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString state = model->index(row, 1).data().toString();
        if (state != QStringLiteral("已填写")) {
            why = (model->index(row, 0).data().toString() + "：" + state).toStdString();
            return TCheck::Wait;
        }
    }
    return TCheck::Done;
}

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
    if (!text.contains(QString::fromUtf8(kDemoTax))) {
        why = std::string("反馈的应补（退）税额不是") + kDemoTax + "：" + text.toStdString();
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
        Do("flsd-schedules", "附表填写：其他附表均已填写", [](TWalk& w) { Press(StepButton(w, "TXFB")); },
           [](TWalk& w, std::string& why) {
               if (!InFLSD(w) || !w.Find("pnlFLSDFB", w.CurrentView())) return TCheck::Wait;
               return SchedulesFilled(w, why);
           }),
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
