// The objects the hub makes and keeps (module information, settings,
// business months) reach the hub that made them without a counted
// reference: the hub holds them, and lets them go of it before it dies.
#pragma once

#include "f_VarConstIntf.h"

namespace kv {

class THubPart {
public:
    explicit THubPart(IGlobalVars* hub) : hub_(hub) {}
    void DetachHub() { hub_ = nullptr; }

protected:
    IGlobalVars& Hub() const {
        if (!hub_) throw Exception("全局访问接口已释放！");
        return *hub_;
    }

private:
    IGlobalVars* hub_;
};

}  // namespace kv
