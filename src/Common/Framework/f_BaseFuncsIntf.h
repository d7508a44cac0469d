// The host's common-function service: staff-number comparison and the file
// cipher so far.
#pragma once

#include <cstdint>
#include <string>

#include "f_Interface.h"

namespace kv {

struct IBaseFuncs : virtual IInterface {
    KV_DECLARE_IID("{D5316A9B-D4F8-4416-9E58-8C82FBBF2141}");
    // Positive when staff number a comes after b, negative before, 0 equal.
    virtual int CompareGH(const std::string& a, const std::string& b) = 0;
    // Seals source into target under the key text; false on any failure.
    virtual bool SealFile(const std::string& source, const std::string& target, uint8_t mode,
                          const std::string& keyText) = 0;
    // Opens a sealed file; false, and no target written, when the key is
    // wrong or the file was changed.
    virtual bool UnsealFile(const std::string& source, const std::string& target, const std::string& keyText) = 0;
};

// The host's instance "Default"; raises "创建公共函数集组件接口失败！" when
// the factory cannot give one.
IPtr<IBaseFuncs> GetBaseFuncs();

}  // namespace kv
