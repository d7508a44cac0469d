// The integrity mark of the income rows: every WYID the managers give a
// row carries the mark of the installation's record key, so that a row
// that did not come through the client is refused at filing.
#pragma once

#include <string>

namespace kv {

// A new WYID with the mark; raises when the installation has no record key
// or no identifier can be made.
std::string NewMarkedWYID();

// Tells the WYIDs the managers made from any other text; the key is read
// once for the tests of one run.
class TWYIDMarkTest {
public:
    // Raises when the installation has no record key.
    TWYIDMarkTest();

    bool Passes(const std::string& wyid) const;

private:
    std::string key_;
};

}  // namespace kv
