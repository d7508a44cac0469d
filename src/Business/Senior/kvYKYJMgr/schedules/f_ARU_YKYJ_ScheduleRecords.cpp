#include "f_ARU_YKYJ_ScheduleRecords.h"

namespace kv {

KV_PUBLISH(TARU_YKYJ_SYJKBXItem) {
    using C = TARU_YKYJ_SYJKBXItem;
    p.Prop("SYSBM", &C::FSYSBM);
    p.Prop("NDBF", &C::FNDBF);
    p.Prop("YDBF", &C::FYDBF);
    p.Prop("BQKCJE", &C::FBQKCJE);
    p.Prop("BDSXRQ", &C::FBDSXRQ);
}

KV_PUBLISH(TARU_YKYJ_SYYLBXItem) {
    using C = TARU_YKYJ_SYYLBXItem;
    p.Prop("SYYLZHBH", &C::FSYYLZHBH);
    p.Prop("SBKCYF_Q", &C::FSBKCYF_Q);
    p.Prop("SBKCYF_Z", &C::FSBKCYF_Z);
    p.Prop("BSJYM", &C::FBSJYM);
    p.Prop("NDBF", &C::FNDBF);
    p.Prop("YDBF", &C::FYDBF);
    p.Prop("BQKCJE", &C::FBQKCJE);
}

}  // namespace kv
