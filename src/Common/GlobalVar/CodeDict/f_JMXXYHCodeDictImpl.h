// The reduction items and natures that may be claimed per kind of reduction,
// income item and period, from the sealed table JMXXYH.dat.
#pragma once

#include "f_JMXXCodeDictImpl.h"

namespace kv {

class TJMXXYHCodeDict : public TBaseCodeDict, public virtual IJMXXYHCodeDict {
public:
    TJMXXYHCodeDict();
    KV_INTERFACES(TBaseCodeDict, IJMXXYHCodeDict)

    std::string GetJMSXDMList(int kind, const std::string& incomeItem) override;
    std::string GetJMSXMCList(int kind, const std::string& incomeItem) override;
    std::string GetValidJMXZDMList(int kind, const std::string& incomeItem, const std::string& itemCode) override;
    std::string GetValidJMXZMCList(int kind, const std::string& incomeItem, const std::string& itemCode) override;
    std::string GetJMXZDMList(int kind, const std::string& incomeItem, const std::string& itemCode) override;
    std::string GetJMXZMCList(int kind, const std::string& incomeItem, const std::string& itemCode) override;
    std::string GetJMSXMCByDM(const std::string& itemCode) override;
    std::string GetJMSXDMByMC(const std::string& itemName) override;
    std::string GetJMXZMCByDM(int kind, const std::string& incomeItem, const std::string& itemCode,
                              const std::string& natureCode) override;
    std::string GetJMXZDMByMC(int kind, const std::string& incomeItem, const std::string& itemCode,
                              const std::string& natureName) override;
    int VerifyJMSXDM(int kind, const std::string& incomeItem, const std::string& itemCode) override;
    std::string GetJMSXDMListInPeriod(int kind, const std::string& incomeItem, const std::string& from,
                                      const std::string& to) override;
    std::string GetJMSXMCListInPeriod(int kind, const std::string& incomeItem, const std::string& from,
                                      const std::string& to) override;
    std::string GetJMXZDMListInPeriod(int kind, const std::string& incomeItem, const std::string& itemCode,
                                      const std::string& from, const std::string& to) override;
    std::string GetJMXZMCListInPeriod(int kind, const std::string& incomeItem, const std::string& itemCode,
                                      const std::string& from, const std::string& to) override;

protected:
    int DoUpdateDict(int mode) override;

private:
    struct TRow : TJMXXRow {
        std::string Kind;        // "0" for reduction kind 1, else "1"
        std::string IncomeItem;  // the category, "0100"
        nlohmann::json Natures;  // for the period filter
    };
    // The rows of the kind with valid natures, in the category of the
    // income item; in any category for an empty one when anyCategory.
    std::vector<const TRow*> ItemsOf(int kind, const std::string& incomeItem, bool anyCategory) const;
    const TRow* Matching(int kind, const std::string& incomeItem, const std::string& itemCode) const;
    std::string NatureCodesInPeriod(const TRow& row, const std::string& from, const std::string& to) const;

    std::vector<TRow> Items;
};

}  // namespace kv
