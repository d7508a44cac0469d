#include "BaseFuncs.h"

#include "f_BusinessIntf.h"
#include "f_SysUtils.h"

namespace kvhost {

std::string TBaseFuncs::TaxMLText(const std::string& text) {
    try {
        return kv::XmlEscaped(text);
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.TaxMLText", e);
        return "";
    }
}

}  // namespace kvhost
