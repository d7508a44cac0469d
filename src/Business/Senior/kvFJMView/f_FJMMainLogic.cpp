#include "f_FJMMainLogic.h"

#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kProposal = "当前存在未填写的稿酬所得免税附表信息，是否需要对法定减免的免税收入自动生成附表信息？";

const TReturnMainTexts kTexts = {
    .FormName = "TFrmFJMMgr",
    .MainFuncCode = "M9300-09-01-00-00",
    .DonationKind = "3",
    .PensionNotice =
        "根据相关政策规定，领取的税收递延型商业养老金收入，税款计入“工资、薪金所得”项目，因此“利息股息红利所得”不再包含该项目，"
        "请删除已填待报的数据，在工资薪金所得下对应的项目中填写和申报。",
    .PensionNoticeUnfiled = true,
    .BlankNoPersons = false,
    .ForceReliefOnShow = true,
};

}  // namespace

TFJMMainLogic::TFJMMainLogic(TFJMMainHost& host) : TReturnMainLogic(host, kTexts), fjmHost_(host) {}

bool TFJMMainLogic::ViewMessage(uint32_t msg, intptr_t wparam) {
    if (msg != kMsgFJMRebuildFiling) return TReturnMainLogic::ViewMessage(msg, wparam);
    fjmHost_.RebuildFilingStep();
    return true;
}

void TFJMMainLogic::AutoCreateJMItemsForGCSD() {
    TLogScope trace("TFrmFJMMgr.AutoCreateJMItemsForGCSD");
    try {
        // A filed month keeps its schedules as they were filed.
        if (Services().IsDeclared() || Services().PendingAuthorExemptions(sdyf_) <= 0) return;
        IPtr<IUIService> ui = GetUIService();
        if (ui->AskQuestion(kProposal) != 1) return;
        std::string error;
        if (Services().SaveAuthorExemptions(error) == -1) {
            ui->ShowInfo("自动生成失败，" + error + "。");
            return;
        }
        LoadSchedules(true);
        ui->ShowInfo("自动生成成功。");
    } catch (const std::exception& e) {
        LogMethodError("TFrmFJMMgr.AutoCreateJMItemsForGCSD", e);
    }
}

}  // namespace kv
