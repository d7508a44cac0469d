// A house address of the deduction rows: four codes of the address
// dictionary (province, city, district, street), the names the address
// lists show, the cascading list's rows at each level (provinces without
// Hong Kong, Macao and Taiwan), and where the rent grid's address editor
// opens.
#pragma once

#include <array>
#include <string>

namespace kv {

class TVertListLogic;

using TAddressLevels = std::array<std::string, 4>;

// The names of the codes, each looked up by the codes above it; a level
// after an empty code stays empty.
TAddressLevels AddressNames(const TAddressLevels& codes);
// The codes of the names, each looked up by the names above it.
TAddressLevels AddressCodes(const TAddressLevels& names);
// The names joined without separators (the rent grid's cell).
std::string AddressText(const TAddressLevels& codes);
// The list's rows of each level from the address dictionary.
void BindAddressLists(TVertListLogic& list);

// The rectangle of the address cell editor: its right edge at least at 180,
// its bottom 32 pixels lower.
struct TEditorRect {
    int Left, Top, Right, Bottom;
};
TEditorRect AddressEditorRect(TEditorRect cell);

}  // namespace kv
