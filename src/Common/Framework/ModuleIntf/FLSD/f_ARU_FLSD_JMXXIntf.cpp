#include "f_ARU_FLSD_JMXXIntf.h"

namespace kv {

std::string JMFSToText(int32_t jmfs) { return jmfs != 0 ? "免税收入" : "减免税额"; }

std::string TXZTToText(int32_t txzt) {
    switch (txzt) {
        case 1: return "未填写";
        case 2: return "已填写";
        case 3: return "填写不完整";
        default: return "";
    }
}

}  // namespace kv
