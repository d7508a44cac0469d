#include "BaseFuncs.h"

#include "f_BusinessIntf.h"

namespace kvhost {

std::string TBaseFuncs::TaxMLText(const std::string& text) {
    try {
        std::string out;
        out.reserve(text.size() + text.size() / 8);
        for (char c : text) {
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&apos;"; break;
                default: out += c;
            }
        }
        return out;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.TaxMLText", e);
        return "";
    }
}

}  // namespace kvhost
