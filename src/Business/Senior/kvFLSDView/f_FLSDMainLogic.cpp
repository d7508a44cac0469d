#include "f_FLSDMainLogic.h"

#include "f_DKDJPublics.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

const TReturnMainTexts kTexts = {
    .FormName = "TFrmFLSDMgr",
    .MainFuncCode = kFLSDMainFuncCode,
    .DonationKind = "2",
    .PensionNotice =
        "根据相关政策规定，领取的税收递延型商业养老金收入，税款计入“工资、薪金所得”项目，因此分类所得申报不再支持该所得项目，"
        "请删除已填待报的数据，在综合所得申报对应所得项目中填写和申报。",
    .PensionNoticeUnfiled = false,
    .BlankNoPersons = true,
    .ForceReliefOnShow = false,
};

bool Open(int state) { return state == 1 || state == 3; }

}  // namespace

TFLSDMainLogic::TFLSDMainLogic(TFLSDMainHost& host) : TReturnMainLogic(host, kTexts) {}

TReturnReliefLists TFLSDMainLogic::ReadReliefLists() {
    const TFLSDReliefLists l = Services().ReliefLists();
    TReturnReliefLists r;
    r.Reductions = l.Reductions, r.ReductionState = l.ReductionState;
    r.Exemptions = l.Exemptions, r.ExemptionState = l.ExemptionState;
    r.Persons = l.Persons;
    return r;
}

void TFLSDMainLogic::LoadOwnSchedules(bool force) {
    std::string error;
    if (!Services().LoadGifts(sdyf_, force, error)) LogError("[TFrmFLSDMgr.LoadSchedules]" + error);
    gifts_ = Services().GiftState();
}

int TFLSDMainLogic::OwnScheduleState(TReturnReportKind kind) const {
    return kind == TReturnReportKind::Gifts ? gifts_.FillState : 4;
}

int TFLSDMainLogic::OwnSchedulePersons(TReturnReportKind kind) const {
    return kind == TReturnReportKind::Gifts ? gifts_.Persons : 0;
}

void TFLSDMainLogic::ReInitFB() {
    LoadDonations();
    LoadSchedules(true);
}

void TFLSDMainLogic::ClearInvalidRelief() {
    TLogScope trace("TFrmFLSDMgr.ClearInvalidRelief");
    try {
        // A filed month keeps its schedules as they were filed.
        if (Services().IsDeclared() || Services().InvalidReliefCount() == 0) return;
        IPtr<IErrorInfo> error;
        if (Services().ClearInvalidRelief(error) != 0) {
            ShowErrorInfo("清除失败", error.get(), "关闭");
            return;
        }
        GetUIService()->ShowInfo("减免附表本月存在无效数据，已经自动清除。");
        relief_ = ReadReliefLists();
        RefreshScheduleHint();
    } catch (const std::exception& e) {
        LogMethodError("TFrmFLSDMgr.ClearInvalidRelief", e);
    }
}

bool TFLSDMainLogic::ScheduleWarning(int row) const {
    if (row < 0 || row >= int(ScheduleRows().size())) return false;
    switch (ScheduleRows()[row].Kind) {
        case TReturnReportKind::Relief:
            return (relief_.Reductions > 0 && Open(relief_.ReductionState)) ||
                   (relief_.Exemptions > 0 && Open(relief_.ExemptionState));
        case TReturnReportKind::Donation: return Open(donations_.State);
        default: return false;
    }
}

}  // namespace kv
