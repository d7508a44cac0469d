// Settings held as dictionaries: the system parameters, the income items
// enabled for summary filing for this agent, and the download addresses of
// the taxpayer app.
#pragma once

#include "f_BaseCodeDictImpl.h"

namespace kv {

class TXTCSCodeDict : public TBaseCodeDict, public virtual IXTCSCodeDict {
public:
    TXTCSCodeDict();
    KV_INTERFACES(TBaseCodeDict, IXTCSCodeDict)
    void Clear() override;
    std::string GetSecondTexts() override { return SecondTexts.Text(); }
    std::string GetNRTexts() override { return NRTexts.Text(); }
    int IndexOfSecondText(const std::string& text) override { return SecondTexts.IndexOf(text); }
    int IndexOfNR(const std::string& text) override { return NRTexts.IndexOf(text); }
    std::string GetNRByCode(const std::string& code) override;
#define KV_XTCS_GETTERS(n, code)                                           \
    std::string Get##n##DM() override { return code; }                     \
    std::string Get##n##MC() override { return GetNameByCode(code).Text(); } \
    std::string Get##n##NR() override { return GetNRByCode(code); }
    KV_XTCS_GETTERS(HQSB, "hqsb")
    KV_XTCS_GETTERS(QZSBBS, "qzsbbs")
    KV_XTCS_GETTERS(SFRZ, "sfrz")
    KV_XTCS_GETTERS(SBCSQZ, "sbcsqz")
    KV_XTCS_GETTERS(GZ_SFYZCXKG, "GZ_SFYZCXKG")
#undef KV_XTCS_GETTERS

protected:
    int DoUpdateDict(int mode) override;

private:
    int LoadParameters();
    THashedStringList SecondTexts, NRTexts;
};

class THZSBKTXXCodeDict : public TBaseCodeDict, public virtual IHZSBKTXXCodeDict {
public:
    THZSBKTXXCodeDict();
    KV_INTERFACES(TBaseCodeDict, IHZSBKTXXCodeDict)
    bool IsItemEnabled(const std::string& itemCode) override { return Codes.IndexOf(itemCode) >= 0; }
    std::string GetCodesText() override { return GetCodeList(); }

protected:
    int DoUpdateDict(int mode) override;
    int PraseGzxx(const std::string& arrayPath) override;

private:
    // The agent's own row only, never another agent's.
    std::string GetConfigJOSNBySelf(const std::string& typeId, int agent);
};

class TKVAPPDownLoadUrlCodeDict : public TBaseCodeDict, public virtual IKVAPPDownLoadUrlCodeDict {
public:
    TKVAPPDownLoadUrlCodeDict();
    KV_INTERFACES(TBaseCodeDict, IKVAPPDownLoadUrlCodeDict)
    std::string GetWebUrl(const std::string&) override { return Names.Count() ? Names[0] : std::string(); }
    std::string GetAppUrl(const std::string&) override { return Codes.Count() ? Codes[0] : std::string(); }

protected:
    int DoUpdateDict(int mode) override;
};

}  // namespace kv
