// Host-wide shared values (IServiceFactory::GetSharedValues) that the host
// sets about its own run.
#pragma once

namespace kv {

// "1" while someone answers the window's modal dialogs (a person at a
// display, or the walk that drives the window); a run without one (tests,
// pictures) leaves it out.
inline constexpr const char* kSharedInteractive = "INTERACTIVE";

}  // namespace kv
