// The demo installation is made all or nothing: a first run marks the
// installation it lays out as being made and clears the mark once the demo
// company's year, month and investors are in. An installation that still
// bears the mark at a start was left half made (the run was killed, the
// disk was full): it is emptied and made afresh, with the office beside
// it, so that nothing half made is ever taken for the demo.
#pragma once

#include <string>

namespace kvdemo {

// The installation folder bears the mark of a first run that did not end.
bool HalfMadeDemo(const std::string& folder);
// Everything in the folder goes, but the lock the caller holds; false
// with the reason.
bool ClearHalfMadeDemo(const std::string& folder, std::string& error);
// The first run begins to make, or has made, the demo; false with the reason.
bool MarkDemoBeingMade(const std::string& folder, std::string& error);
bool MarkDemoMade(const std::string& folder, std::string& error);

}  // namespace kvdemo
