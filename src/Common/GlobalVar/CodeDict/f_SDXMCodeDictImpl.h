// The income items: four-digit codes, names, the tax item code each is
// declared under, the items outside wages and salaries, and a getter for the
// code and name of each item. The table is built in.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "f_BaseCodeDictImpl.h"

namespace kv {

// Each getter gives a value written when the fields change (at creation and
// after every load): the modules ask for them on every row they calculate.
#define KV_SDXM_FIELDS(c)                                                  \
    std::string GetDM##c() override { return dm##c##_.Value; }            \
    std::string GetMC##c() override { return mc##c##_.Value; }            \
    TField dm##c##_{fields_, #c, false}, mc##c##_{fields_, #c, true};
#define KV_SDXM_FIELDS_EX(c)                                               \
    std::string GetDM##c##Ex() override { return dm##c##Ex_.Value; }      \
    std::string GetMC##c##Ex() override { return mc##c##Ex_.Value; }      \
    TField dm##c##Ex_{fields_, #c, false}, mc##c##Ex_{fields_, #c, true};

class TSDXMCodeDict : public TBaseCodeDict, public virtual ISDXMCodeDict {
    // One getter's value: the code (or name) field of the item code.
    struct TField {
        TField(std::vector<TField*>& all, const char* code, bool name) : Code(code), Name(name) { all.push_back(this); }
        TField(const TField&) = delete;
        TField& operator=(const TField&) = delete;
        const char* Code;
        bool Name;
        std::string Value;
    };
    std::vector<TField*> fields_;

public:
    TSDXMCodeDict();
    KV_INTERFACES(TBaseCodeDict, ISDXMCodeDict)

    // Of the built-in table, for the other dictionaries: an item code at
    // all, and one outside wages and salaries.
    static bool IsIncomeItem(std::string_view code);
    static bool IsOtherItem(std::string_view code);
    // The name GetNameByCode gives after a load; empty for no item.
    static std::string ItemName(std::string_view code);
    static constexpr const char* kDM0903 = "0903";

    void Clear() override;
    TDictText GetNameByCode(const std::string& code) override;

    TDictText GetZspmByName(const std::string& name) override { return At(ZspmCodes, Names.IndexOf(name)); }
    TDictText GetZspmByCode(const std::string& code) override { return At(ZspmCodes, Codes.IndexOf(code)); }
    TDictText GetZspmByText(const std::string& text) override;
    TDictText GetNewCodeByCode(const std::string& code) override { return At(NewCodes, Codes.IndexOf(code)); }

    KV_SDXM_FIELDS(0800)
    KV_SDXM_FIELDS(0900)
    KV_SDXM_FIELDS(0500)
    KV_SDXM_FIELDS(0701)
    KV_SDXM_FIELDS(0400)
    KV_SDXM_FIELDS(1001)
    KV_SDXM_FIELDS(0904)
    KV_SDXM_FIELDS(9901)
    KV_SDXM_FIELDS(0600)
    KV_SDXM_FIELDS(0101)
    KV_SDXM_FIELDS(0102)
    KV_SDXM_FIELDS(0103)
    KV_SDXM_FIELDS(0104)
    KV_SDXM_FIELDS(0105)
    KV_SDXM_FIELDS(0106)
    KV_SDXM_FIELDS(0107)
    KV_SDXM_FIELDS(0108)
    KV_SDXM_FIELDS(0109)
    KV_SDXM_FIELDS(0110)
    KV_SDXM_FIELDS(0111)
    KV_SDXM_FIELDS(0903)
    KV_SDXM_FIELDS(0112)
    KV_SDXM_FIELDS(0113)
    KV_SDXM_FIELDS(0100)
    KV_SDXM_FIELDS(0200)
    KV_SDXM_FIELDS(0301)
    KV_SDXM_FIELDS(0902)
    KV_SDXM_FIELDS(0801)
    KV_SDXM_FIELDS(0899)
    KV_SDXM_FIELDS(0905)
    KV_SDXM_FIELDS(0901)
    KV_SDXM_FIELDS(0999)
    KV_SDXM_FIELDS(9999)
    KV_SDXM_FIELDS(0702)
    KV_SDXM_FIELDS(0703)
    KV_SDXM_FIELDS(0704)
    KV_SDXM_FIELDS(0705)
    KV_SDXM_FIELDS(0706)
    KV_SDXM_FIELDS(0707)
    KV_SDXM_FIELDS(0799)
    KV_SDXM_FIELDS(1002)
    KV_SDXM_FIELDS(1003)
    KV_SDXM_FIELDS(1004)
    KV_SDXM_FIELDS(1005)
    KV_SDXM_FIELDS(1006)
    KV_SDXM_FIELDS(1099)
    KV_SDXM_FIELDS(0401)
    KV_SDXM_FIELDS(0402)
    KV_SDXM_FIELDS(0403)
    KV_SDXM_FIELDS(0499)
    KV_SDXM_FIELDS(0708)
    KV_SDXM_FIELDS_EX(0112)
    KV_SDXM_FIELDS_EX(0113)
    KV_SDXM_FIELDS(0709)
    KV_SDXM_FIELDS(0114)
    KV_SDXM_FIELDS(1008)
    KV_SDXM_FIELDS(0489)
    std::string GetXSGZRCode() override { return CodeField(kDM0903); }

    bool IsOtherSDXM(const std::string& code) override { return OtherCodes.IndexOf(code) >= 0; }
    std::string GetOtherSDXMCodeSQL(const std::string& separator, const std::string& quote) override;
    std::string GetOtherSDXMNameSQL(const std::string& separator, const std::string& quote) override;
    std::string GetNamesByCodes(const std::string& codes) override;
    TDictText GetSubItemNames(const std::string& code) override;
    TDictText GetSubItemCodes(const std::string& code) override;
    int IndexOfSubItemCode(const std::string& code, const std::string& subCode) override;
    int IndexOfSubItemName(const std::string& code, const std::string& subName) override;
    int GetSubItemCount(const std::string& code) override;
    std::string GetSubItemNameByCode(const std::string& code, const std::string& subCode) override;
    std::string GetSubItemCodeByName(const std::string& code, const std::string& subName) override;

protected:
    int DoUpdateDict(int mode) override;

private:
    // name=value pairs: sub-item code, sub-item name.
    using TSubItems = std::vector<std::pair<std::string, std::string>>;

    int PraseGzxx_NZ();
    const TSubItems* SubItemsOf(const std::string& code) const;
    std::string CodeField(const char* code) const;
    std::string NameField(const char* code) const;
    // The getters' values written again from the fields.
    void RefreshFields();

    THashedStringList ZspmCodes, NewCodes, OtherCodes, AltCodes, AltNames;
    std::vector<std::unique_ptr<TSubItems>> SubItems;
    // Asked for by literal on every row a module calculates or checks:
    // found without a copy of the key.
    struct TFieldHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::string, TFieldHash, std::equal_to<>> codeFields_, nameFields_;
};

#undef KV_SDXM_FIELDS
#undef KV_SDXM_FIELDS_EX

}  // namespace kv
