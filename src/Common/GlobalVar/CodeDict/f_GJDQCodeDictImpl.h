// Countries and regions of the installation's file, administrative divisions
// of the report folder's text file, the rates tax treaties allow, and the
// hints of the input fields with their XML file.
#pragma once

#include <memory>

#include "f_BaseCodeDictImpl.h"

namespace kv {

class TGJDQCodeDict : public TBaseCodeDict, public virtual IGJDQCodeDict {
public:
    TGJDQCodeDict();
    KV_INTERFACES(TBaseCodeDict, IGJDQCodeDict)

    std::string GetChinaCode() override { return ChinaCode; }
    std::string GetChinaName() override { return ChinaName; }
    std::string GetHongKongCode() override { return HongKongCode; }
    std::string GetHongKongName() override { return HongKongName; }
    std::string GetMacaoCode() override { return MacaoCode; }
    std::string GetMacaoName() override { return MacaoName; }
    std::string GetTaiwanCode() override { return TaiwanCode; }
    std::string GetTaiwanName() override { return TaiwanName; }
    bool IsChineseRegion(const std::string& code) override;
    bool IsChineseRegionByName(const std::string& name) override;
    std::string GetNamesForZZLX(const std::string& zzlx) override;

protected:
    int DoUpdateDict(int mode) override;
    // From the plain file gjhdqGz.dat, not the database.
    int PraseGzxx(const std::string& arrayPath) override;

private:
    std::string ChinaName, ChinaCode = "156", HongKongName, HongKongCode = "344", MacaoName, MacaoCode = "446";
    std::string TaiwanName, TaiwanCode = "158";
};

class TXZQHDMCodeDict : public TBaseCodeDict, public virtual IXZQHDMCodeDict {
public:
    TXZQHDMCodeDict();
    KV_INTERFACES(TBaseCodeDict, IXZQHDMCodeDict)
    std::string GetFullName(const std::string& code) override;

protected:
    int DoUpdateDict(int mode) override;
};

struct TXDSLRecord {
    std::string ItemCode, ValidFrom, ValidTo;
    std::vector<std::string> Rates;
};

class TXDSLCodeDict : public TCodeDict, public virtual IXDSLCodeDict {
public:
    TXDSLCodeDict();
    KV_INTERFACES(TCodeDict, IXDSLCodeDict)
    void Clear() override;
    TDictText GetRatesCommaText(const std::string& itemCode, const std::string& period) override;
    TDictText GetRatesText(const std::string& itemCode, const std::string& period) override;
    int IndexOfRate(const std::string& rate, const std::string& itemCode, const std::string& period) override;

protected:
    int DoUpdateDict(int mode) override;

private:
    const TXDSLRecord* Find(const std::string& itemCode, const std::string& period) const;
    std::vector<TXDSLRecord> Records;
};

class TFollowHelpCodeDict : public TBaseCodeDict, public virtual IFollowHelpCodeDict {
public:
    TFollowHelpCodeDict();
    KV_INTERFACES(TBaseCodeDict, IFollowHelpCodeDict)
    TDictText HintByPropName(const std::string& propName, const std::string& prefix) override;
    int ReLoadDict(const std::string& fileName) override;
    int SetPropNameByCaption(const std::string& caption, const std::string& propName) override;
    int Save() override;

protected:
    int DoUpdateDict(int mode) override;

private:
    bool Loaded = false;
    std::string FileName;
};

}  // namespace kv
