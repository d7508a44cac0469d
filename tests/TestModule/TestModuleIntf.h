// A small module library driven by the host tests through the real dlopen
// path: three service units, a registered class and two accessors.
#pragma once

#include "f_BusinessIntf.h"

struct ITestCounter : virtual kv::IBusinessObject {
    KV_DECLARE_IID("{6A1C2F10-3B44-4C55-8D66-7E8899AABB01}");
    virtual int Next() = 0;
};

// A service no module registers.
struct ITestMissing : virtual kv::IInterface {
    KV_DECLARE_IID("{6A1C2F10-3B44-4C55-8D66-7E8899AABB02}");
};

extern "C" {
// Order in which the units' init and final procedures ran: "i1 i2 i3 f3 …".
typedef const char* (*TTestTraceProc)();
// Shape S accessor of ITestCounter; nullptr on failure.
typedef ITestCounter* (*TTestCounterProc)();
// Tagged accessor of ITestMissing; nullptr on failure.
typedef kv::IInterface* (*TTestMissingProc)();
// Appends a procedure to the init list from inside the init pass.
typedef int (*TTestLateCountProc)();
// How many entries the init list has now.
typedef int (*TTestInitCountProc)();
}
