// The YKYJ managers the category facade hands out beside the income kinds:
// the supplementary schedules, the platform exchanges, the summary-declared
// items, the calculated-detail query and the export of the return. Each is
// one object of the module for its lifetime; their own operations come
// with their managers.
#pragma once

#include "f_CommonIntf.h"

namespace kv {

struct IARU_YKYJ_JMXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{6B1E2D0F-4C1A-4E57-9F0B-3A2D7C5E8B11}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_SYJKBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{9A0C4E27-61D3-4B8F-A5E2-7D4B1C9F3A22}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_ZBXZDDKManager : virtual IBusinessObject {
    KV_DECLARE_IID("{2764092C-6DFE-468A-AD8A-0CE30A2FD4BE}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_ZBXSYJKBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{C3F5A819-2E7B-4D06-8B1C-5E9A0D4F6B33}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_ZBXSYYLBXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{D47B6C3A-8F19-4E2D-9C0A-1B6E5F7A8C44}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_TaxItemManagerHZXM : virtual IBusinessObject {
    KV_DECLARE_IID("{0DEF7DE0-8065-4EF6-9A04-A45F636274E9}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_YKYJ_QueryManager : virtual IBusinessObject {
    KV_DECLARE_IID("{E85C7D4B-9A2E-4F13-B6D0-2C7F8A9B0D55}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

struct IARU_ExportMgr : virtual IBusinessObject {
    KV_DECLARE_IID("{1BE090DE-664F-492D-91AD-A4EA2AFEA28F}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

}  // namespace kv
