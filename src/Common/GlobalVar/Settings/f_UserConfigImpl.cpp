#include "f_UserConfigImpl.h"

namespace kv {
namespace {

constexpr const char* kLatestTime = "9999-12-31 23:59:59";

bool StrToIntStrict(const std::string& text, int& value) {
    int64_t n = 0;
    if (!TryStrToInt64(text, n) || n < INT32_MIN || n > INT32_MAX) return false;
    value = int(n);
    return true;
}

}  // namespace

// ---- TUserConfig --------------------------------------------------------------------

KV_PUBLISH(TUserConfig) {
    using C = TUserConfig;
    auto self = [](const C& c) -> C& { return const_cast<C&>(c); };
#define KV_TEXT(N) p.Func<std::string>(#N, [self](const C& c) { return self(c).Get##N(); }, \
                                       [](C& c, const std::string& v) { c.Set##N(v); });
#define KV_FLAG(N) p.Func<bool>(#N, [self](const C& c) { return self(c).Get##N(); }, \
                                [](C& c, const bool& v) { c.Set##N(v); });
    KV_TEXT(FirstYM)
    KV_FLAG(HideNsr)
    KV_FLAG(UseAuth)
    p.Func<int32_t>("SendMethod", [self](const C& c) { return self(c).IntOr0(&C::TryGetSendMethod); },
                    [](C& c, const int32_t& v) { c.SetSendMethod(v); });
    p.Func<int32_t>("BackMethod", [self](const C& c) { return self(c).IntOr0(&C::TryGetBackMethod); },
                    [](C& c, const int32_t& v) { c.SetBackMethod(v); });
    KV_FLAG(TipShow)
    KV_TEXT(ExpNsrType)
    p.Func<TDateTime>("LastSBFKTime", [self](const C& c) { return self(c).TimeOr0(&C::TryGetLastSBFKTime); },
                      [](C& c, const TDateTime& v) { c.SetLastSBFKTime(v); });
    KV_TEXT(NavBtnPosition)
    KV_TEXT(BackupPath)
    KV_TEXT(HideMenus)
    p.Func<TDateTime>("LastSMZCMXZTime", [self](const C& c) { return self(c).TimeOr0(&C::TryGetLastSMZCMXZTime); },
                      [](C& c, const TDateTime& v) { c.SetLastSMZCMXZTime(v); });
    KV_FLAG(XSB2MRQD)
    p.Func<bool>("XSB2ZDNSGL", [self](const C& c) { return self(c).GetXSB2ZDNSGL(); });
#undef KV_TEXT
#undef KV_FLAG
}

int TUserConfig::Init() {
    KV_TRACE("TUserConfig.Init");
    return 0;
}

std::string TUserConfig::ReadIn(const std::string& section, const std::string& key, const std::string& def) {
    try {
        return Hub().GetSubAppInfo()->ReadUserIniValue(section, key, def);
    } catch (const std::exception& e) {
        LogMethodError("TUserConfig.ReadValue", e);
        return def;
    }
}

void TUserConfig::WriteValue(const std::string& section, const std::string& key, const std::string& value) {
    try {
        Hub().GetSubAppInfo()->WriteUserIniValue(section, key, value);
    } catch (const std::exception& e) {
        LogMethodError("TUserConfig.WriteValue", e);
    }
}

void TUserConfig::EraseSection(const std::string& section) {
    try {
        Hub().GetSubAppInfo()->EraseUserSection(section);
    } catch (const std::exception& e) {
        LogMethodError("TUserConfig.EraseSection", e);
    }
}

bool TUserConfig::SectionExists(const std::string& section) {
    try {
        return Hub().GetSubAppInfo()->UserSectionExists(section);
    } catch (const std::exception& e) {
        LogMethodError("TUserConfig.SectionExists", e);
        return false;
    }
}

std::string TUserConfig::GetNavBtnPosition() {
    try {
        return Hub().GetSubAppInfo()->ReadAppIniValue("SysConfig", "NavBtnPosition", "");
    } catch (const std::exception& e) {
        LogMethodError("TUserConfig.GetNavBtnPosition", e);
        return {};
    }
}

void TUserConfig::SetNavBtnPosition(const std::string& v) {
    try {
        Hub().GetSubAppInfo()->WriteAppIniValue("SysConfig", "NavBtnPosition", v);
    } catch (const std::exception& e) {
        LogMethodError("TUserConfig.SetNavBtnPosition", e);
    }
}

bool TUserConfig::ReadInt(const char* key, int& value, std::string& failure) {
    const std::string text = Read(key, "0");
    if (StrToIntStrict(text, value)) return true;
    failure = Format("[%s]不是有效的整数", {text});
    return false;
}

bool TUserConfig::ReadTime(const char* key, TDateTime& value, std::string& failure) {
    const std::string text = Read(key, kLatestTime);
    try {
        value = StrToDateTimeEx(text);
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
}

void TUserConfig::WriteTime(const char* key, TDateTime v) { Write(key, FormatDateTime("yyyy-mm-dd hh:nn:ss", v)); }

int TUserConfig::IntOr0(bool (TUserConfig::*read)(int&, std::string&)) {
    int v = 0;
    std::string failure;
    return (this->*read)(v, failure) ? v : 0;
}

TDateTime TUserConfig::TimeOr0(bool (TUserConfig::*read)(TDateTime&, std::string&)) {
    TDateTime v;
    std::string failure;
    return (this->*read)(v, failure) ? v : TDateTime();
}

// ---- TUserDBConfig ------------------------------------------------------------------

KV_PUBLISH(TUserDBConfig) {
    using C = TUserDBConfig;
    p.Func<bool>("SFJZSBMM", [](const C& c) { return const_cast<C&>(c).GetSFJZSBMM(); },
                 [](C& c, const bool& v) { c.SetSFJZSBMM(v); });
    p.Func<std::string>("SBMMPWD", [](const C& c) { return const_cast<C&>(c).GetSBMMPWD(); },
                        [](C& c, const std::string& v) { c.SetSBMMPWD(v); });
    p.Func<bool>("SFSZSBMM", [](const C& c) { return const_cast<C&>(c).GetSFSZSBMM(); },
                 [](C& c, const bool& v) { c.SetSFSZSBMM(v); });
}

int TUserDBConfig::Init() {
    KV_TRACE("TUserDBConfig.Init");
    return 0;
}

int TUserDBConfig::CurrentKJYWRID() { return Hub().GetKjywrInfo()->GetKJYWRID(); }

std::string TUserDBConfig::AgentParam(const char* pzmc, const char* def, const char* pzlx) {
    try {
        return GetConfigParam(CurrentKJYWRID(), pzmc, def, pzlx);
    } catch (const std::exception& e) {
        LogMethodError("TUserDBConfig.GetConfigParam", e);
        return def;
    }
}

void TUserDBConfig::SetAgentParam(const char* pzmc, const std::string& value, const char* pzlx, const char* pzms) {
    try {
        SetConfigParam(CurrentKJYWRID(), pzmc, value, pzlx, pzms);
    } catch (const std::exception& e) {
        LogMethodError("TUserDBConfig.SetConfigParam", e);
    }
}

// The password is kept sealed by the installation's short-text cipher.
std::string TUserDBConfig::GetSBMMPWD() {
    const std::string sealed = AgentParam("SBMMPWD", "", "2");
    if (sealed.empty()) return {};
    try {
        std::string plain;
        if (Hub().GetBaseFuncs()->DecryptShortText(sealed, plain)) return plain;
        LogError("[TUserDBConfig.GetSBMMPWD]申报密码无法解密");
    } catch (const std::exception& e) {
        LogMethodError("TUserDBConfig.GetSBMMPWD", e);
    }
    return {};
}

void TUserDBConfig::SetSBMMPWD(const std::string& value) {
    try {
        std::string sealed;
        if (!value.empty() && !Hub().GetBaseFuncs()->EncryptShortText(value, sealed)) {
            LogError("[TUserDBConfig.SetSBMMPWD]申报密码无法加密");
            GetLastError()->SetError(2000024, "处理扣缴义务人信息出错：保存扣缴义务人信息表数据出错！");
            return;
        }
        SetAgentParam("SBMMPWD", sealed, "2", "申报密码");
    } catch (const std::exception& e) {
        LogMethodError("TUserDBConfig.SetSBMMPWD", e);
    }
}

std::string TUserDBConfig::GetConfigParam(int kjywrid, const std::string& pzmc, const std::string& def,
                                          const std::string& pzlx) {
    KV_TRACE("TUserDBConfig.GetConfigParam");
    std::string value = def;
    try {
        const std::string sql =
            "SELECT * FROM USERPZB t1 LEFT JOIN KJYWRXXB t2 ON t1.KJYWRID = t2.KJYWRID WHERE " +
            FormatSQL(" t1.KJYWRID =%d and t1.PZMC=%q and t1.PZLX=%q and t1.YXBZ = 1", {kjywrid, pzmc, pzlx});
        IPtr<IDBQuery> query = Hub().GetDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) return value;
        if (!query->Eof()) {
            query->First();
            if (IPtr<IDBValue> field = query->GetFields()->FieldByName("PZVALUE")) value = field->GetAsString();
        }
    } catch (const std::exception& e) {
        LogMethodError("TUserDBConfig.GetConfigParam", e);
    }
    return value;
}

bool TUserDBConfig::SetConfigParam(int kjywrid, const std::string& pzmc, const std::string& value,
                                   const std::string& pzlx, const std::string& pzms) {
    KV_TRACE("TUserDBConfig.SetConfigParam");
    IPtr<IDBMechanism> db;
    int status = -1;
    try {
        db = Hub().GetDBMechanism();
        db->BeginTrans();
        IPtr<IDBCommand> command = db->NewCommand();
        const std::string del = FormatSQL("DELETE FROM USERPZB WHERE KJYWRID =%d and PZMC=%q and PZLX=%q ",
                                          {kjywrid, pzmc, pzlx});
        std::string failed = del;
        if (command->ExecuteSQL(del)) {
            const std::string ins = "INSERT INTO USERPZB (KJYWRID,PZMC,PZMS,PZLX,PZVALUE,YXBZ) VALUES(" +
                                    FormatSQL("%d,%q,%q,%q,%q,1)", {kjywrid, pzmc, pzms, pzlx, value});
            failed = ins;
            if (command->ExecuteSQL(ins)) status = 0;
        }
        if (status != 0) {
            // The statement carries the value; for the password that is the sealed text.
            LogError("TUserDBConfig.SetConfigParam SQL EXECUTE ERROR: " + failed);
            GetLastError()->SetError(2000024, "处理扣缴义务人信息出错：保存扣缴义务人信息表数据出错！");
        }
    } catch (const std::exception& e) {
        LogMethodError("TUserDBConfig.SetConfigParam", e);
        status = -1;
    }
    if (db) {
        if (status == 0)
            db->CommitTrans();
        else
            db->RollbackTrans();
    }
    return status == 0;
}

}  // namespace kv
