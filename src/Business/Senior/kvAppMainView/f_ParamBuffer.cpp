#include "f_ParamBuffer.h"

#include <cstring>

#include "f_BusinessIntf.h"

namespace kv::appmain {

std::string ReadParamBuffer(const TParamBuffer* buffer) {
    if (!buffer || !buffer->Text || buffer->Capacity == 0) return {};
    return std::string(buffer->Text, strnlen(buffer->Text, buffer->Capacity));
}

bool WriteParamBuffer(TParamBuffer* buffer, const std::string& text, const char* entry) {
    if (!buffer || !buffer->Text || text.size() + 1 > buffer->Capacity) {
        LogError(Format("[%s]参数缓冲区容量不足（需要%d字节，只有%d字节），结果未写回：%s",
                        {entry, int(text.size() + 1), int(buffer ? buffer->Capacity : 0), text}));
        return false;
    }
    std::memcpy(buffer->Text, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace kv::appmain
