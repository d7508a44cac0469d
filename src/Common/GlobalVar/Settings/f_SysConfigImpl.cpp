#include "f_SysConfigImpl.h"

#include <filesystem>

#include "f_CodeDictIntf.h"
#include "f_ModuleClock.h"

namespace kv {
namespace {

const TEnumInfo& SSLMethodEnum() {
    static const TEnumInfo info{"TSSLMethod", {"smSSLv2", "smSSLv23", "smSSLv3", "smTLSv1"}};
    return info;
}

bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// The earliest and latest dates of the platform: 0001-01-01 and 9999-12-31.
constexpr double kFirstDate = -693593.0;
constexpr double kLastDate = 2958466.0;

std::string MonthText(TDateTime d) { return FormatDateTime("yyyymm", d); }

}  // namespace

std::vector<std::string> SplitDelimited(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    const auto blank = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; };
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && blank(text[i])) ++i;
    while (i < n) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const size_t start = i;
            while (i < n && static_cast<unsigned char>(text[i]) > ' ' && text[i] != delimiter) ++i;
            item = text.substr(start, i - start);
        }
        parts.push_back(item);
        while (i < n && blank(text[i])) ++i;
        if (i < n && text[i] == delimiter) {
            if (i + 1 == n) parts.emplace_back();
            do ++i;
            while (i < n && blank(text[i]));
        }
    }
    return parts;
}

KV_PUBLISH(TSysConfig) {
    using C = TSysConfig;
    for (const TSettingRule& rule : SysSettingRules()) {
        const TSysSetting s = rule.Setting;
        const bool writable = rule.WriteStore != TSettingStore::None;
        auto value = [s](const C& c) { return const_cast<C&>(c).PropValue(s); };
        auto write = [s](C& c, auto set) {
            TSettingValue v;
            set(v);
            c.SetPropValue(s, v);
        };
        switch (rule.Kind) {
            case TSettingKind::Int:
                p.Func<int32_t>(rule.Name, [value](const C& c) { return value(c).Int; },
                                writable ? std::function<void(C&, const int32_t&)>(
                                               [write](C& c, const int32_t& x) {
                                                   write(c, [&](TSettingValue& v) { v.Int = x; });
                                               })
                                         : nullptr);
                break;
            case TSettingKind::Bool:
                p.Func<bool>(rule.Name, [value](const C& c) { return value(c).Bool; },
                             writable ? std::function<void(C&, const bool&)>([write](C& c, const bool& x) {
                                 write(c, [&](TSettingValue& v) { v.Bool = x; });
                             })
                                      : nullptr);
                break;
            case TSettingKind::Text:
                p.Func<std::string>(rule.Name, [value](const C& c) { return value(c).Text; },
                                    writable ? std::function<void(C&, const std::string&)>(
                                                   [write](C& c, const std::string& x) {
                                                       write(c, [&](TSettingValue& v) { v.Text = x; });
                                                   })
                                             : nullptr);
                break;
            case TSettingKind::Curr:
                p.Func<Currency>(rule.Name, [value](const C& c) { return value(c).Curr; },
                                 writable ? std::function<void(C&, const Currency&)>(
                                                [write](C& c, const Currency& x) {
                                                    write(c, [&](TSettingValue& v) { v.Curr = x; });
                                                })
                                          : nullptr);
                break;
            case TSettingKind::SSL:
                p.Func<TSSLMethod>(rule.Name, [value](const C& c) { return value(c).SSL; }).Enum(SSLMethodEnum());
                break;
        }
    }
}

TSysConfig::TSysConfig(IGlobalVars* hub) : THubPart(hub), caches_(size_t(TSysSetting::Count)) {}

int TSysConfig::Init() {
    KV_TRACE("TSysConfig.Init");
    for (const TSettingRule& rule : SysSettingRules())
        if (rule.Keep == TSettingKeep::UntilInit) caches_[size_t(rule.Setting)].Read = false;
    try {
        if (IPtr<IServiceFactory> factory = GetServiceFactory()) {
            IPtr<IStringList> shared = factory->GetSharedValues();
            if (shared->IndexOfName("IsOpenLockCert") < 0) shared->SetValue("IsOpenLockCert", IntToStr(GetIsOpenLockCert()));
            if (shared->IndexOfName("CommEncryptType") < 0)
                shared->SetValue("CommEncryptType", IntToStr(GetCommEncryptType()));
        }
        const std::string file = Hub().GetSubAppInfo()->GetPath() + "SysConfig.cfg";
        if (!std::filesystem::exists(file)) {
            LogErrorFmt("TSysConfig.Init 文件：%s丢失。", {file});
            return -1;
        }
        std::string text = LoadStringFromFile(file);
        if (!IsValidUtf8(text)) text = GbkToUtf8(text);
        try {
            document_ = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            // The user is told which file and where, not that the database failed.
            const std::string line = Format("系统配置文件[%s]不是有效的JSON（第%d个字节附近），文件可能已损坏。"
                                            "请重新安装客户端，或从备份恢复该文件。",
                                            {file, int64_t(e.byte)});
            LogError(std::string("[TSysConfig.Init]") + line + e.what());
            GetLastError()->SetError(-1, line);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        const std::string line = std::string("[TSysConfig.Init]") + e.what();
        LogError(line);
        GetLastError()->SetError(-1, line);
        return -1;
    }
}

TSettingValue TSysConfig::Convert(const TSettingRule& rule, const std::string& text) {
    TSettingValue v;
    switch (rule.Kind) {
        case TSettingKind::Int: {
            int64_t n = 0;
            if (TryStrToInt64(text, n) && n >= INT32_MIN && n <= INT32_MAX)
                v.Int = int(n);
            else if (rule.HasFallback)
                v.Int = rule.Fallback;
            else
                throw EConvertError(Format("[%s]不是有效的整数", {text}));
            break;
        }
        case TSettingKind::Bool:
            v.Bool = rule.AnyCase ? SameText(text, rule.TrueText) : text == rule.TrueText;
            break;
        case TSettingKind::Text:
            v.Text = text;
            break;
        case TSettingKind::Curr:
            if (!Currency::TryParse(text, v.Curr)) throw EConvertError(Format("[%s]不是有效的金额", {text}));
            break;
        case TSettingKind::SSL: {
            const auto& names = SSLMethodEnum().Names;
            size_t i = 0;
            while (i < names.size() && names[i] != text) ++i;
            if (i == names.size()) throw EConvertError(Format("[%s]不是有效的加密协议", {text}));
            v.SSL = TSSLMethod(i);
            break;
        }
    }
    return v;
}

bool TSysConfig::ReadSetting(TSysSetting setting, TSettingValue& value, std::string& failure) {
    try {
        const TSettingRule& rule = SysSettingRule(setting);
        TCache& cache = caches_.at(size_t(setting));
        if (rule.Keep != TSettingKeep::None && cache.Read) {
            value = cache.Value;
            return true;
        }
        value = Value(rule);
        if (rule.Keep != TSettingKeep::None) {
            cache.Value = value;
            cache.Read = true;
        }
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
        const int i = int(setting);
        LogError(std::string("[TSysConfig.") + (i >= 0 && i < int(TSysSetting::Count) ? SysSettingReader(setting) : "ReadSetting") +
                 "]" + failure);
        return false;
    }
}

TSettingValue TSysConfig::Value(const TSettingRule& rule) {
    switch (rule.Source) {
        case TSettingSource::Fixed:
            return Convert(rule, rule.Fixed);
        case TSettingSource::Stored:
            if (rule.FixedForXSB2 && Hub().GetPlatformManager()->GetProductType() == "XSB2")
                return Convert(rule, rule.Fixed);
            return Convert(rule, StoredText(rule));
        case TSettingSource::Computed:
            return Compute(rule);
    }
    throw Exception("未知的系统参数来源");
}

std::string TSysConfig::StoredText(const TSettingRule& rule) {
    const std::string def =
        rule.DefaultIsChannelID ? Value(SysSettingRule(TSysSetting::ChannelID)).Text : std::string(rule.Default);
    return Hub().GetSubAppInfo()->ReadSysConfigValue(rule.Section, rule.Key, def);
}

bool TSysConfig::WriteSetting(TSysSetting setting, const TSettingValue& value) {
    try {
        const TSettingRule& rule = SysSettingRule(setting);
        std::string text;
        switch (rule.Kind) {
            case TSettingKind::Int:
                text = IntToStr(value.Int);
                break;
            case TSettingKind::Bool:
                text = rule.WriteForm == TSettingWriteForm::TrueFalse ? (value.Bool ? "True" : "False")
                                                                        : (value.Bool ? "1" : "0");
                break;
            case TSettingKind::Text:
                text = value.Text;
                break;
            case TSettingKind::Curr:
                text = value.Curr.ToShortString();
                break;
            case TSettingKind::SSL:
                return false;
        }
        IPtr<ISubAppInfo> app = Hub().GetSubAppInfo();
        switch (rule.WriteStore) {
            case TSettingStore::DataFile:
                return app->WriteSysConfigValue(rule.Section, rule.KeyWritten(), text);
            case TSettingStore::AppIni:
                return app->WriteAppIniValue(rule.Section, rule.KeyWritten(), text);
            case TSettingStore::None:
                return false;
        }
        return false;
    } catch (const std::exception& e) {
        LogMethodError("TSysConfig.WriteSetting", e);
        return false;
    }
}

TSettingValue TSysConfig::PropValue(TSysSetting setting) {
    TSettingValue v;
    std::string failure;
    if (!ReadSetting(setting, v, failure)) return {};
    return v;
}

void TSysConfig::SetPropValue(TSysSetting setting, const TSettingValue& value) { WriteSetting(setting, value); }

// ---- computed settings ----------------------------------------------------------

TSettingValue TSysConfig::Compute(const TSettingRule& rule) {
    TSettingValue v;
    switch (rule.Setting) {
        case TSysSetting::CheckZFGJJSX:
            v.Bool = CheckZFGJJSX();
            break;
        case TSysSetting::CheckNJSX:
            v.Bool = CheckNJSX();
            break;
        case TSysSetting::CXGJJYXKC:
        case TSysSetting::CXNJYXKC:
            v.Bool = CXYXKC();
            break;
        case TSysSetting::ShowZBXSYJKBX:
            v.Bool = RegionCode() == "31";
            break;
        case TSysSetting::CanSyylbxUse:
            v.Bool = CanSyylbxUse();
            break;
        case TSysSetting::MSEnabled:
            v.Bool = SDYF().substr(0, 4) > "2019";
            break;
        case TSysSetting::IsPayTaxThird:
            v.Bool = IsPayTaxThird();
            break;
        case TSysSetting::XTZXKYNY:
            v.Text = XTZXKYNY(StoredText(rule));
            break;
        case TSysSetting::HintAfterWLSBSuccess:
            v.Text = HintAfterWLSBSuccess(StoredText(rule));
            break;
        case TSysSetting::JZSBFirstHint:
            v.Text = JZSBFirstHint(StoredText(rule));
            break;
        default:
            throw Exception(Format("系统参数[%s]没有计算规则", {rule.Name}));
    }
    return v;
}

std::string TSysConfig::RegionCode() { return Hub().GetBusinFuncs()->GetRegionCode(nullptr); }

std::string TSysConfig::SDYF() { return Hub().GetSystemBusinessInfo()->GetSDYF(); }

bool TSysConfig::CheckZFGJJSX() {
    IPtr<IZHCSCodeDict> dict = GetZHCSCodeDict();
    return dict->GetZYKCGJJ() > Currency() && dict->GetZfgjjNjJyGz() != 0;
}

bool TSysConfig::CheckNJSX() {
    IPtr<IZHCSCodeDict> dict = GetZHCSCodeDict();
    if (dict->GetZfgjjNjJyGz() == 0) return false;
    return dict->GetZYKCNJBySDYF(SDYF()) > Currency();
}

bool TSysConfig::CXYXKC() {
    const int rule = GetZHCSCodeDict()->GetZfgjjNjJyGz();
    if (rule != -1) return rule == 1;
    const std::string region = RegionCode();
    for (const char* r : {"11", "32", "37", "44", "3702"})
        if (SameText(region, r)) return true;
    return false;
}

bool TSysConfig::CanSyylbxUse() {
    const std::string region = RegionCode();
    if (region == "31" || region == "35" || region == "3502") return true;
    const std::string office = Hub().GetKjywrInfo()->GetZGSWJG();
    for (const char* code : {"13200000000", "13217000000", "13217020000", "13217200000", "13217210000",
                             "13217220000", "13217230000", "13217900000", "13217910000"})
        if (office == code) return true;
    return false;
}

bool TSysConfig::IsPayTaxThird() {
    if (!document_ || !document_->is_object()) return false;
    auto it = document_->find("IsPayTaxThird");
    if (it == document_->end() || !it->is_array()) return false;
    const std::string region = RegionCode();
    for (const auto& element : *it) {
        const std::string text = element.is_string() ? element.get<std::string>() : element.dump();
        if (SameText(text, region)) return true;
    }
    return false;
}

std::string TSysConfig::XTZXKYNY(const std::string& stored) {
    if (Utf8Length(stored) < 6) return {};
    const std::vector<std::string> parts = SplitDelimited(stored, '|');
    if (parts.empty()) return {};
    const auto isMonth = [](const std::string& p) { return Utf8Length(p) == 6 && p != "000000"; };
    if (parts.size() == 1) return isMonth(parts[0]) ? parts[0] : std::string();
    const std::string month = isMonth(parts[0]) ? parts[0] : "190101";
    int n = StrToIntDef(parts[1], 0);
    if (n > 0) n = 0;
    IPtr<IBaseFuncs> funcs = Hub().GetBaseFuncs();
    const TDateTime a = funcs->MonthFirstDay(month);
    const TDateTime b = funcs->MonthFirstDay(MonthText(IncMonth(ModuleToday(), n)));
    return MonthText(a > b ? a : b);
}

std::string TSysConfig::HintAfterWLSBSuccess(const std::string& stored) {
    if (stored.empty()) return {};
    const std::vector<std::string> parts = SplitDelimited(stored, '|');
    if (parts.size() < 3) return stored;
    if (Utf8Length(parts[0]) != 6 || Utf8Length(parts[1]) != 6) return {};
    IPtr<IBaseFuncs> funcs = Hub().GetBaseFuncs();
    const auto dateOf = [&](const std::string& month, double open) {
        return month == "000000" ? TDateTime(open) : funcs->MonthFirstDay(month);
    };
    const TDateTime start = dateOf(parts[0], kFirstDate), end = dateOf(parts[1], kLastDate);
    if (start.Value == kEmptyDate || end.Value == kEmptyDate) return {};
    const TDateTime today = ModuleToday();
    return start <= today && today < end ? Trim(parts[2]) : std::string();
}

std::string TSysConfig::JZSBFirstHint(const std::string& stored) {
    IPtr<IKjywrInfo> agent = Hub().GetKjywrInfo();
    if (agent->GetSBMS() == 1) return {};
    IPtr<IUserConfig> user = Hub().GetUserConfig();
    if (!user->SectionExists("SysConfig")) user->WriteValue("SysConfig", "JZSBHintQY", "");
    std::string seen = user->ReadValue("SysConfig", "JZSBHintQY", "");
    const std::string bmbh = agent->GetBMBH();
    const std::string marker = agent->GetKJYWRBM() + "_" + (bmbh.empty() ? "~" : bmbh);
    if (!seen.empty() && seen.find(marker) != std::string::npos) return {};
    seen += "|" + marker;
    user->WriteValue("SysConfig", "JZSBHintQY", seen);
    return StringReplace(stored, "|", "\r\n");
}

}  // namespace kv
