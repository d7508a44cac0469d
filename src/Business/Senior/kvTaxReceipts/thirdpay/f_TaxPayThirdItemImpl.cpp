#include "f_TaxPayThirdItemImpl.h"

namespace kv {

KV_PUBLISH(TTaxPayThirdQsxxSTZNJItem) {}

KV_PUBLISH(TTaxPayThirdQsxxItem) {
    using C = TTaxPayThirdQsxxItem;
    p.Prop("SKSSQQ", &C::FSKSSQQ);
    p.Prop("SKSSQZ", &C::FSKSSQZ);
    p.Prop("YZPZZLMC", &C::FYZPZZLMC);
    p.Prop("YBTSE", &C::FYBTSE);
    p.Prop("YBTYE", &C::FYBTYE);
    p.Prop("XNZNJ", &C::FXNZNJ);
    p.Prop("JKQX", &C::FJKQX);
    p.Prop("SKSSSWJGDM", &C::FSKSSSWJGDM);
    p.Prop("SKSSSWJGMC", &C::FSKSSSWJGMC);
    p.Prop("SKGKDM", &C::FSKGKDM);
    p.Prop("SKGKMC", &C::FSKGKMC);
    p.Prop("DJZCLXDM", &C::FDJZCLXDM);
    p.Prop("DJZCLXMC", &C::FDJZCLXMC);
    p.Prop("ZNJHJ", &C::FZNJHJ);
    p.Prop("SBXH", &C::FSBXH);
    p.Prop("YZPZZLDM", &C::FYZPZZLDM);
}

TTaxPayThirdQsxxItem::TTaxPayThirdQsxxItem() : FSTZNJItems(New<TTaxPayThirdQsxxSTZNJItems>()) {}

KV_PUBLISH(TTaxPayThirdUrlItem) {
    using C = TTaxPayThirdUrlItem;
    p.Prop("DATAID", &C::FDATAID);
    p.Prop("APPID", &C::FAPPID);
    p.Prop("SIGN", &C::FSIGN);
    p.Prop("URL", &C::FURL);
}

}  // namespace kv
