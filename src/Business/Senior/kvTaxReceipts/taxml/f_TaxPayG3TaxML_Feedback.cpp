// The feedback of the declared returns of a period, fetched by their return
// modules, and whether a payment still waits for its feedback.
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

int TTaxPayG3Manager::FeedBack(ITaxPayG3PCQueryCondition* condition, IProgressView* progressView) {
    return Guarded("TTaxPayG3Manager.FeedBack", [&] {
        FLastError->Clear();
        if (!condition) throw Exception("缴款查询条件为空。");
        const TProgressRun progress(progressView, "正在获取缴款反馈信息");
        progress.Step("正在获取缴款反馈信息", 20);
        IPtr<IARU_DeclareInfos> infos;
        if (LoadDeclareInfos(condition, infos) != 0) return -1;
        IPtr<IARU_DeclareInfos> declared(New<TARU_DeclareInfos>());
        for (int i = 0; i < infos->GetCount(); ++i) {
            IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(i);
            if (d && d->GetSBBZ() == 2 && d->GetSDYF() >= condition->GetSDYF_Q() &&
                d->GetSDYF() <= condition->GetSDYF_Z())
                declared->Add(d.get());
        }
        progress.Step("正在获取缴款反馈信息", 50);
        if (declared->GetCount() == 0) {
            FLastError->SetError(2002007, "不存在需要获取反馈的记录！");
            return -1;
        }
        if (DoFeedBack(declared.get()) != 0) return -1;
        GetGlobalVars()->WriteDKDJLog("用户进行了缴款反馈。");
        progress.Step("正在获取缴款反馈信息", 100);
        return 0;
    });
}

bool TTaxPayG3Manager::CanFeedBack() {
    KV_TRACE("TTaxPayG3Manager.CanFeedBack");
    try {
        IPtr<IARU_DeclareInfos> infos;
        if (LoadDeclareInfos(nullptr, infos) != 0) return false;
        for (int i = 0; i < infos->GetCount(); ++i) {
            IPtr<IARU_DeclareInfo> d = infos->GetDeclareInfo(i);
            if (d && d->GetSBBZ() == 3 && d->GetKKFKBZ() == psProcessing) return true;
        }
        return false;
    } catch (const std::exception& e) {
        LogMethodError("TTaxPayG3Manager.CanFeedBack", e);
        return false;
    }
}

}  // namespace kv
