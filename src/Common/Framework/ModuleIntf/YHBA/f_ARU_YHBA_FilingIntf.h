// What the preferential filings' interfaces declare alike: the getters and
// setters of a column list, the list of filing heads, and the service's
// error, new head list, state codes and feedback. Each filing's interface
// derives these (Self is that interface) and declares the rest its own way.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YHBA_ServiceAccess.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

#ifndef KV_YHBA_DECL_GET
#define KV_YHBA_DECL_GET(T, N) virtual T Get##N() = 0;
#define KV_YHBA_DECL_SET(T, N) virtual void Set##N(const T& value) = 0;
#endif

namespace kv {

template <class Self, class Head>
struct IYHBAHeadList : virtual IItems {
    virtual int AddSBInfo(Head* head) = 0;
    // nil outside the list.
    virtual IPtr<Head> GetSBInfo(int index) = 0;
    // By identity; -1 when absent.
    virtual int IndexOfSBInfo(Head* head) = 0;
};

template <class Self, class Heads>
struct IYHBAFilingManager : virtual IBusinessObject {
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<Heads> NewSBInfos() = 0;
    // The state of its name; each filing says what another name gives.
    virtual int32_t GetSBZTCode(const std::string& text) = 0;
    // Asks the tax authority about each sent head (NO008).
    virtual int Feedback(Heads* heads, IProgressView* progress) = 0;
};

}  // namespace kv
