// The module's view entry: the host's function codes and the views that
// serve them.
#pragma once

#include <QWidget>

#include "f_ViewEntryTable.h"
#include "f_ViewMessages.h"

namespace kv {

// The host's codes the entry serves, each with its view's routine.
inline constexpr TViewEntryCode kYHBAViewCodes[] = {
    {"10-01-00-00", "ShowFQBADetail"},
    {"10-02-00-00", "ShowDYBADeclare"},
};

}  // namespace kv

kv::TWindowHandle ShowFQBADetail(QWidget* parent);
kv::TWindowHandle ShowDYBADeclare(QWidget* parent);

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle InternalViewCenter(QWidget* parent,
                                                                                     const char* code,
                                                                                     const char* params);
