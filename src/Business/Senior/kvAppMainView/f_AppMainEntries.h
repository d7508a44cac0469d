// The entries of the main-view module that the host program calls, in this
// order: InitSubApp once, ExtraInit once (the login), ShowFrmView to embed
// the home page, FreeDLLProc when the user leaves and CloseCustomDBConn
// when the host wants the database closed. Each runs in a guard: nothing
// raised leaves it. Also the routines they are made of, for the tests.
#pragma once

#include <cstdint>

#include "PluginExports.h"
#include "f_ParamBuffer.h"

class QWidget;

KV_EXPORT bool InitSubApp(intptr_t reserved1, intptr_t reserved2);
// Writes ExecuteRet ("True"/"False") and, when false, returncode=1.
KV_EXPORT void ExtraInit(intptr_t reserved1, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT void AirInit(intptr_t reserved1, intptr_t reserved2, TParamBuffer* params);
KV_EXPORT bool ShowFrmView(intptr_t reserved, QWidget* parent, TParamBuffer* params);
// Always true.
KV_EXPORT bool CloseCustomDBConn(intptr_t reserved1, intptr_t reserved2);
// False when the module may not be left (the hall edition's backup failed).
KV_EXPORT bool FreeDLLProc(intptr_t reserved1, intptr_t reserved2);

namespace kv::appmain {

inline constexpr const char* kStartEventName = "StartedDrovaneARU__";
inline constexpr const char* kProductCode = "ARUKHD";

// Loads the host's service library once and starts its factory.
bool InitServiceLib();
// Starts the service centre of the 44 areas (not 4403, not the hall edition).
void ExecuteKVFuWuZhongXin();
// 0, or -1 after the failure was shown.
int BackupDataOnExit();
// The company manager's routine after each login.
extern "C" int32_t OnLoginedEvent(int32_t reserved);
// The folder of the start event (the platform's common folder).
std::string StartEventFolder();
// True while the module holds the start event open.
bool HoldsStartEvent();
// Resets the start event and lets it go (the exit, and the module's unload).
void CloseStartEvent();

}  // namespace kv::appmain
