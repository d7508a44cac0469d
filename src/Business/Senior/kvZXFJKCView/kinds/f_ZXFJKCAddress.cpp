#include "f_ZXFJKCAddress.h"

#include <algorithm>

#include "f_VertListLogic.h"
#include "f_ZXFJKCKindLists.h"

namespace kv {
namespace {

IPtr<IJZDZCodeDict> Addresses() {
    IPtr<IJZDZCodeDict> dict = KindDicts()->GetJZDZCodeDict();
    if (!dict) throw Exception("取不到居住地址字典。");
    return dict;
}

}  // namespace

TAddressLevels AddressNames(const TAddressLevels& c) {
    IPtr<IJZDZCodeDict> d = Addresses();
    TAddressLevels n;
    if (c[0].empty()) return n;
    n[0] = d->GetProvinceName(c[0]);
    if (c[1].empty()) return n;
    n[1] = d->GetCityName(c[0], c[1]);
    if (c[2].empty()) return n;
    n[2] = d->GetCountyName(c[0], c[1], c[2]);
    if (c[3].empty()) return n;
    n[3] = d->GetStreetName(c[0], c[1], c[2], c[3]);
    return n;
}

TAddressLevels AddressCodes(const TAddressLevels& n) {
    IPtr<IJZDZCodeDict> d = Addresses();
    return {n[0].empty() ? std::string() : d->GetProvinceCode(n[0]),
            n[1].empty() ? std::string() : d->GetCityCode(n[0], n[1]),
            n[2].empty() ? std::string() : d->GetCountyCode(n[0], n[1], n[2]),
            n[3].empty() ? std::string() : d->GetStreetCode(n[0], n[1], n[2], n[3])};
}

std::string AddressText(const TAddressLevels& codes) {
    const TAddressLevels names = AddressNames(codes);
    return names[0] + names[1] + names[2] + names[3];
}

void BindAddressLists(TVertListLogic& list) {
    list.OnBlankClick = [] { return Addresses()->GetProvincesNameListWithoutGAT(); };
    list.OnListClick1 = [](const std::string& p) { return Addresses()->GetCitiesNameList(p); };
    list.OnListClick2 = [](const std::string& p, const std::string& c) { return Addresses()->GetCountiesNameList(p, c); };
    list.OnListClick3 = [](const std::string& p, const std::string& c, const std::string& q) {
        return Addresses()->GetStreetsNameList(p, c, q);
    };
}

TEditorRect AddressEditorRect(TEditorRect cell) {
    return {cell.Left, cell.Top, std::max(cell.Right, 180), cell.Bottom + 32};
}

}  // namespace kv
