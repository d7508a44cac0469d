// The tool set the host's platform frame calls: whether menu entries show,
// the multi-company selector, the earlier-years edition, the switch to the
// online login, the declaration-password check of an agent, the user manual
// and the host's system settings; and the three settings views of the
// company (tax information, declarer, company). Each runs in a guard.
#pragma once

#include <cstdint>

#include "PluginExports.h"
#include "f_ParamBuffer.h"

class QWidget;

KV_EXPORT void ShowSCJY_CL(intptr_t reserved1, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT void IsShowMutiCompany(intptr_t reserved1, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT void CanSwitchVersionVisible(intptr_t reserved1, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT void SwitchVersion(intptr_t reserved1, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT void SwitchLoginMethod(intptr_t reserved1, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT void ShowMutilCompanyViewer(intptr_t appWindow, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT void CheckAuth(intptr_t reserved1, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT void OperationClick(intptr_t owner, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT void ShowSystemSetting(intptr_t appWindow, intptr_t reserved2, TParamBuffer* params);

// The settings views, embedded in the host's parent control.
KV_EXPORT void ShowTaxInfoMgr(intptr_t appWindow, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                              intptr_t, intptr_t);
KV_EXPORT void ShowTaxorInfo(intptr_t appWindow, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t, intptr_t);
KV_EXPORT void ShowCompanyInfo(intptr_t appWindow, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                               intptr_t, intptr_t);

namespace kv::appmain {

// The message asking the main frame whether the selector may open, and its refusal.
inline constexpr uint32_t kMsgMayShowSelector = 1330;
inline constexpr intptr_t kSelectorRefused = 999;
inline constexpr const char* kManualPath = "/bbxzdownload/dorvekt/Marquene（扣缴端）用户操作手册.doc";

// The user manual's address on the download host ("ManualHost" of the
// sub-application's settings, the tax authority's host by default).
std::string ManualAddress();

}  // namespace kv::appmain
