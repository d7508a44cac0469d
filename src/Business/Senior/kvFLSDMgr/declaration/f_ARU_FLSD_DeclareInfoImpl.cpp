#include "f_ARU_FLSD_DeclareInfoImpl.h"

#include "f_ARU_FLSD_Public.h"
#include "f_VarConstIntf.h"

namespace kv {

TARU_FLSD_DeclareInfo::TARU_FLSD_DeclareInfo(bool init) {
    SetReportCode(kReportCodeFLSD);
    if (init) Fill(0, 1);
}

IPtr<TARU_FLSD_DeclareInfo> TARU_FLSD_DeclareInfo::CreateFor(int32_t sblx, int32_t sbcs) {
    IPtr<TARU_FLSD_DeclareInfo> record = New<TARU_FLSD_DeclareInfo>();
    record->Fill(sblx, sbcs);
    return record;
}

void TARU_FLSD_DeclareInfo::Fill(int32_t sblx, int32_t sbcs) {
    SetSBLX(sblx);
    SetSBCS(sbcs);
    SetZFBZ(-2);
    SetSDYF(FLSDPublic().GetSDYF());
    SetKJYF(FLSDPublic().GetKJYF());
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    SetKJYWRID(agent->GetKJYWRID());
    SetWYSBH(FLSDPublic().MakeWYSBH(sblx, sbcs));
}

// Built on the bare object: the shared record's own order is not this one.
const TPropTable& TARU_FLSD_DeclareInfo::ClassProps() {
    static const TPropTable table =
        TPropBuilder<TARU_FLSD_DeclareInfo>::Build("TARU_FLSD_DeclareInfo", TBusinessObject::ClassProps());
    return table;
}

void TARU_FLSD_DeclareInfo::PublishProps(TPropBuilder<TARU_FLSD_DeclareInfo>& p) {
    using C = TARU_FLSD_DeclareInfo;
#define KV_FLSD_PUBLISH(T, N) \
    p.Func<T>(#N, [](const C& c) { return c.Get##N(); }, [](C& c, const T& v) { c.Set##N(v); });
    KV_FLSD_DECLARE_PROPS(KV_FLSD_PUBLISH)
#undef KV_FLSD_PUBLISH
}

}  // namespace kv
