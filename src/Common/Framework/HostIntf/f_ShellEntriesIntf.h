// The entries of the main-view module as the host program finds them by
// name, and the parameter buffer they read and write: a caller-owned UTF-8
// text of "key=value;" items with the buffer's capacity (terminator
// included).
#pragma once

#include <cstdint>

class QWidget;

extern "C" {
struct TParamBuffer {
    char* Text;
    uint32_t Capacity;
};
typedef bool (*TShellStartProc)(intptr_t reserved1, intptr_t reserved2);
typedef void (*TShellParamsProc)(intptr_t reserved1, intptr_t reserved2, TParamBuffer* params);
typedef bool (*TShellShowProc)(intptr_t reserved, QWidget* parent, TParamBuffer* params);
// A page the host embeds into one of its controls (the settings pages and
// the company's views): the host's application window, the control, seven
// arguments the pages ignore.
typedef void (*TShellPageProc)(intptr_t appWindow, QWidget* parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                               intptr_t, intptr_t);
}

inline constexpr const char* kShellModule = "kvAppMainView";
inline constexpr const char* kShellInitSubApp = "InitSubApp";
inline constexpr const char* kShellExtraInit = "ExtraInit";
inline constexpr const char* kShellShowFrmView = "ShowFrmView";
inline constexpr const char* kShellFreeDLLProc = "FreeDLLProc";
inline constexpr const char* kShellCloseCustomDBConn = "CloseCustomDBConn";
