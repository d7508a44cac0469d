// The next month's filed return invalidated: 作废申报 on the declaration
// view, the question answered, the office's invalidation (ND005) received.
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ReturnSteps.h"

namespace kvwalk {

KV_WALK_ROAD(91, "作废申报") {
    return {
        AnswersBoxes(Do("invalidate", "作废申报",
                        [](TWalk& w) { ClickWhenSettled(w, QStringLiteral("作废申报")); },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) return AnswerActionBox(w, *box, why, "作废被拒绝：");
                            if (w.ModalDialog()) return TCheck::Wait;
                            bool received = false;
                            for (const std::string& path : w.ReceivedPaths())
                                received = received || path.find("ND005") != std::string::npos;
                            // Invalidated: the office's answer in the view's notes, the month to be filed anew.
                            bool told = false;
                            for (QPlainTextEdit* notes : w.CurrentView()->findChildren<QPlainTextEdit*>())
                                told = told || notes->toPlainText().contains(QStringLiteral("作废成功"));
                            for (QTextEdit* notes : w.CurrentView()->findChildren<QTextEdit*>())
                                told = told || notes->toPlainText().contains(QStringLiteral("作废成功"));
                            return received && told && w.Button(QStringLiteral("发送申报"), w.CurrentView())
                                       ? TCheck::Done
                                       : TCheck::Wait;
                        })),
    };
}

}  // namespace kvwalk
