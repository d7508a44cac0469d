// The filed month amended: 更正申报 on the declaration view, the tax
// calculated again, the amendment filed and accepted.
#include <QAbstractButton>
#include <QMessageBox>

#include "ReturnSteps.h"

namespace kvwalk {

KV_WALK_ROAD(30, "更正申报") {
    std::vector<TStep> steps{
        AnswersBoxes(Do("amend", "更正申报",
                        [](TWalk& w) { w.Click(w.Button(QStringLiteral("更正申报"), w.CurrentView())); },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                if (box->text().contains(QStringLiteral("失败"))) {
                                    why = "更正被拒绝：" + box->text().toStdString();
                                    return TCheck::Failed;
                                }
                                QAbstractButton* yes = w.Button(QStringLiteral("是"), box);
                                if (!yes) yes = w.Button(QStringLiteral("确定"), box);
                                w.Click(yes ? yes : w.Button(QStringLiteral("关闭"), box));
                                return TCheck::Wait;
                            }
                            if (w.ModalDialog()) return TCheck::Wait;
                            // The return's type reads 更正申报 once the amendment began.
                            return Shown(w.CurrentView()).contains(QStringLiteral("更正申报")) &&
                                           w.Button(QStringLiteral("发送申报"), w.CurrentView())
                                       ? TCheck::Done
                                       : TCheck::Wait;
                        })),
        Calculate("amend-calculate"),
    };
    for (TStep& s : FileAndFetchFeedback("amend", 2)) steps.push_back(std::move(s));
    return steps;
}

}  // namespace kvwalk
