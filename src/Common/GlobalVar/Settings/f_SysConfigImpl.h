// The system settings, read and written by the rules of the settings table.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "f_BaseGlobalVarImpl.h"
#include "f_HubPart.h"
#include "f_SysConfigTable.h"

namespace kv {

class TSysConfig : public TBaseGlobalVar, public THubPart, public virtual ISysConfig {
    KV_BUSINESS_CLASS(TSysConfig, TBaseGlobalVar)
public:
    explicit TSysConfig(IGlobalVars* hub);
    KV_INTERFACES(TBaseGlobalVar, ISysConfig)

    int Init() override;
    bool ReadSetting(TSysSetting setting, TSettingValue& value, std::string& failure) override;
    bool WriteSetting(TSysSetting setting, const TSettingValue& value) override;

    // The stored text as the rule turns it into a value; raises EConvertError
    // for a number that is none.
    static TSettingValue Convert(const TSettingRule& rule, const std::string& text);

private:
    struct TCache {
        bool Read = false;
        TSettingValue Value;
    };

    TSettingValue Value(const TSettingRule& rule);
    std::string StoredText(const TSettingRule& rule);
    TSettingValue Compute(const TSettingRule& rule);
    // The published property's value; a failing read logs and gives the
    // kind's zero value.
    TSettingValue PropValue(TSysSetting setting);
    void SetPropValue(TSysSetting setting, const TSettingValue& value);

    std::string RegionCode();
    std::string SDYF();
    bool CheckZFGJJSX();
    bool CheckNJSX();
    bool CXYXKC();
    bool CanSyylbxUse();
    bool IsPayTaxThird();
    std::string XTZXKYNY(const std::string& stored);
    std::string HintAfterWLSBSuccess(const std::string& stored);
    std::string JZSBFirstHint(const std::string& stored);

    std::vector<TCache> caches_;
    std::optional<nlohmann::json> document_;
};

// Splits a list the way a delimited text is read: at the delimiter and at
// blanks outside double quotes.
std::vector<std::string> SplitDelimited(const std::string& text, char delimiter);

}  // namespace kv
