#include "f_FrmFLSDJMSXEdit.h"

#include "f_BusinessIntf.h"
#include "f_FrmReliefEdit.h"
#include "f_JMSXEditLogic.h"

namespace kv {
namespace {

TReliefEditLook Look() { return {"TfrmFLSDJMSXEdit", "frmFLSDJMSXEdit", QStringLiteral("减免事项附表填写")}; }

}  // namespace

bool ShowFLSDJMSXEdit(int mode, IARU_FLSD_JMSummarys* list, int index, std::function<void()> saved, QWidget* owner) {
    try {
        TJMSXEditLogic logic(mode, list, index, std::move(saved));
        ShowReliefEdit(logic, Look(), owner);
        return logic.Saved();
    } catch (const std::exception& e) {
        LogMethodError("ShowFLSDJMSXEdit", e);
        return false;
    }
}

QImage FLSDJMSXEditPicture(int mode, IARU_FLSD_JMSummarys* list, int index) {
    TJMSXEditLogic logic(mode, list, index, nullptr);
    return ReliefEditPicture(logic, Look());
}

}  // namespace kv
