#include "f_YHDCXJSLogic.h"

#include "f_BusinessIntf.h"
#include "f_ScjyPaySequence.h"
#include "f_ScjyPayViewServices.h"

namespace kv {
namespace {

constexpr TScjyPayColumn kColumns[] = {
    {"姓名", "XM", 90},
    {"证件类型", "ZZLX", 100},
    {"证件号码", "ZZHM", 180},
    {"税款所属期起", "SKSSQQ", 90},
    {"税款所属期止", "SKSSQZ", 90},
    {"报表类型", "BBLB", 100},
    {"申报类型", "SBLX", 90},
    {"缴款状态", "JKZT", 100},
    {"缴税期限", "JKQX", 100},
    {"欠税金额", "YBTYE", 160, true},
    {"滞纳金", "ZNJ", 145, true},
};

}  // namespace

TYHDCXJSLogic::TYHDCXJSLogic() : TScjyPayListLogic(kColumns) {}

bool TYHDCXJSLogic::Print(const std::vector<int>& rows) {
    TLogScope trace("btnDYJSPZClick");
    try {
        TScjyPaySequence sequence(ScjyPayKind(3), [](ISCJYTaxPayItems* payItems) {
            TScjyPayViewServices& services = ScjyPayViewServices();
            return services.PayManager()->PrintYHDJKPZ(payItems, services.Progress().get());
        });
        return sequence.Run(Selected(rows).get(), items_.get());
    } catch (const std::exception& e) {
        LogMethodError("btnDYJSPZClick", e);
        return false;
    }
}

}  // namespace kv
