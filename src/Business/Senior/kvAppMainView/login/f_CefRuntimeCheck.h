// The browser-runtime check the login dialog starts at every showing: on a
// thread of its own, which the module stops and waits for when it unloads.
// Nothing starts while the installation has no download list.
#pragma once

namespace kv::appmain {

void StartCefRuntimeCheck();
// Cancels a running download and waits for the checks (module unload).
void StopCefRuntimeChecks();

}  // namespace kv::appmain
