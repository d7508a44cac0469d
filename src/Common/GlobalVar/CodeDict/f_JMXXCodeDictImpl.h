// The reduction items with the natures that may be claimed under them, and
// the tax-treaty data of non-resident relief, from the plain files of the
// installation.
#pragma once

#include <array>

#include "f_BaseCodeDictImpl.h"
#include "f_ReliefMatters.h"

namespace kv {

// One reduction item: code, name, then its nature codes and names, all and
// those valid, each a CR LF list.
struct TJMXXRow {
    std::string Code, Name, NatureCodes, NatureNames, ValidNatureCodes, ValidNatureNames;
};

// The row of an element of "jmxxLb"; false when it has no code or no
// nature. Raises when the element has no nature list at all.
bool ReadJMXXRow(const nlohmann::json& element, TJMXXRow& row);

class TJMXXCodeDict : public TBusinessObject, public virtual IJMXXCodeDict {
public:
    static constexpr const char* kMinPeriod = "200006";

    TJMXXCodeDict();
    KV_INTERFACES(TBusinessObject, IJMXXCodeDict)

    std::string GetJMSXDMList() override;
    std::string GetJMSXMCList() override;
    std::string GetJMXZDMList(const std::string& itemCode) override;
    std::string GetJMXZMCList(const std::string& itemCode) override;
    std::string GetValidJMSXDMList() override;
    std::string GetValidJMSXMCList() override;
    std::string GetValidJMXZDMList(const std::string& itemCode) override;
    std::string GetValidJMXZMCList(const std::string& itemCode) override;
    std::string GetXDNRDMList() override { return XdnrCodes.Text(); }
    std::string GetXDNRMCList() override { return XdnrNames.Text(); }
    bool GetLoaded() override { return Loaded; }
    std::string GetInterestCode() override { return InterestCode; }
    std::string GetDividendCode() override { return DividendCode; }
    std::string GetRoyaltyCode() override { return RoyaltyCode; }
    std::string GetMinPeriod() override { return MinPeriod; }
    std::string GetJMSXMCByDM(const std::string& itemCode) override;
    std::string GetJMSXDMByMC(const std::string& itemName) override;
    std::string GetJMXZMCByDM(const std::string& itemCode, const std::string& natureCode) override;
    std::string GetJMXZDMByMC(const std::string& itemCode, const std::string& natureName) override;
    std::string GetXDNRMCByDM(const std::string& code) override { return Same(XdnrCodes, code, XdnrNames); }
    std::string GetXDNRDMByMC(const std::string& name) override { return Same(XdnrNames, name, XdnrCodes); }
    void Update(const std::string& period) override;
    IPtr<IJMXXCodeDict> NewCodeDict() override;
    std::string GetTreatyItemCode() override { return TreatyItemCode; }
    std::string GetTreatyJMSXDM(const std::string& contentCode) override;
    std::string GetTreatyJMSXDM2(const std::string& contentCode) override { return GetTreatyJMSXDM(contentCode); }
    std::string GetTreatyJMSXMC(const std::string& contentCode) override;
    std::string GetTreatyJMSXMC2(const std::string& contentCode) override { return GetTreatyJMSXMC(contentCode); }
    std::string GetTreatyJMXZDM(const std::string& contentCode, const std::string& itemCode) override;
    std::string GetTreatyJMXZDM2(const std::string& contentCode, const std::string& itemCode) override {
        return GetTreatyJMXZDM(contentCode, itemCode);
    }
    std::string GetTreatyJMXZMC(const std::string& contentCode, const std::string& itemCode) override;
    std::string GetTreatyJMXZMC2(const std::string& contentCode, const std::string& itemCode) override {
        return GetTreatyJMXZMC(contentCode, itemCode);
    }
    std::string GetSSXDDMList() override { return SsxdCodes.Text(); }
    std::string GetValidSSXDDMList() override { return ValidSsxdCodes.Text(); }
    std::string GetSSXDMCList() override { return SsxdNames.Text(); }
    std::string GetValidSSXDMCList() override { return ValidSsxdNames.Text(); }
    std::string GetSSXDMCByDM(const std::string& code) override {
        return Same(SsxdCodes, GetCurrentSSXDDM(code), SsxdNames);
    }
    std::string GetSSXDDMByMC(const std::string& name) override { return Same(SsxdNames, name, SsxdCodes); }
    std::string GetTreatyJMSXMCByDM(const std::string& contentCode, const std::string& itemCode) override;
    std::string GetTreatyJMSXDMByMC(const std::string& contentCode, const std::string& itemName) override;
    std::string GetTreatyJMXZMCByDM(const std::string& contentCode, const std::string& itemCode,
                                    const std::string& natureCode) override;
    std::string GetTreatyJMXZDMByMC(const std::string& contentCode, const std::string& itemCode,
                                    const std::string& natureName) override;
    std::string GetTreatyReliefJMSXDM() override { return "SXA031900042"; }
    std::string GetDisabledReliefJMSXMC() override { return relief::kDisabledMatterName; }
    std::string GetCJLSGLJMSXDM() override { return relief::kDisabledMatter; }
    std::string GetCurrentSSXDDM(const std::string& treatyCode) override;
    std::string GetSSYHSXDMByXDNRDM(const std::string& code) override { return Same(XdnrCodes, code, SsyhsxCodes); }
    std::string GetSSYHSXMCByXDNRDM(const std::string& code) override { return Same(XdnrCodes, code, SsyhsxNames); }
    std::string GetJMJZDMByXDNRDM(const std::string& code) override { return Same(XdnrCodes, code, JmjzCodes); }
    std::string GetJMJZMCByXDNRDM(const std::string& code) override { return Same(XdnrCodes, code, JmjzNames); }

private:
    // The relief of one treaty income kind.
    struct TTreatyRow {
        const std::string* ContentCode;
        const char *ItemCode, *ItemName, *NatureCode;
    };
    static std::string Same(const THashedStringList& from, const std::string& text, const THashedStringList& to);
    const TJMXXRow* RowOf(const std::string& itemCode) const;
    const TTreatyRow* TreatyRow(const std::string& contentCode, const std::string* itemCode = nullptr,
                                const std::string* itemName = nullptr) const;
    std::string ConfigFile(const std::string& name) const;
    bool ReadFile(const std::string& file, nlohmann::json& config);
    void LoadTreaties(const nlohmann::json& config);

    std::shared_ptr<ICodeDictContext> context_;
    bool Loaded = false;
    std::vector<TJMXXRow> Items;
    THashedStringList XdnrNames, XdnrCodes, SsyhsxCodes, SsyhsxNames, JmjzCodes, JmjzNames;
    std::string DividendCode, RoyaltyCode, TreatyItemCode, InterestCode;
    std::string MinPeriod = kMinPeriod;
    THashedStringList SsxdCodes, SsxdNames, ValidSsxdCodes, ValidSsxdNames;
    // Index for index: the treaties' former codes ("yssxddm") and their present ones.
    THashedStringList FormerSsxdCodes, FormerSsxdCurrent;
    // Points at the content codes above, which the treaty file sets.
    const std::array<TTreatyRow, 3> treatyRows_;
};

}  // namespace kv
