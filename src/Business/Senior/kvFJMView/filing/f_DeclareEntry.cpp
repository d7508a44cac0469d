#include "f_DeclareEntry.h"

namespace kv {

KV_PUBLISH(TDeclareEntry) {
    using C = TDeclareEntry;
    p.Prop("Code", &C::FCode);
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("NSRS", &C::FNSRS);
    p.Prop("SRE", &C::FSRE);
    p.Prop("YINGKJSE", &C::FYINGKJSE);
    p.Prop("YKJSE", &C::FYKJSE);
    p.Prop("YBTSE", &C::FYBTSE);
    p.Prop("IsMain", &C::FIsMain);
    p.Prop("CanDeclare", &C::FCanDeclare);
    p.Prop("YNSE", &C::FYNSE);
}

}  // namespace kv
