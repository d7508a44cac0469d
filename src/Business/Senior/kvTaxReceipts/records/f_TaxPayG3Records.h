// The records of the payment module: batch, levied item, agreement, bank
// information, bank-side voucher and payment certificate. The published
// properties of a record are the columns of its table.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_TaxPayG3Intf.h"

namespace kv {

class TTaxPayG3PCItem : public TBusinessObject, public virtual ITaxPayG3PCItem {
    KV_BUSINESS_CLASS(TTaxPayG3PCItem, TBusinessObject)
public:
    TTaxPayG3PCItem();
    KV_INTERFACES(TBusinessObject, ITaxPayG3PCItem)

    std::string GetBBLB() const override { return FBBLB; }
    std::string GetDZSPHM() const override { return FDZSPHM; }
    TDate GetJKQX() const override { return FJKQX; }
    std::string GetKKFHDM() const override { return FKKFHDM; }
    std::string GetKKFHMC() const override { return FKKFHMC; }
    std::string GetSDYF() const override { return FSDYF; }
    Currency GetSJSE() const override { return FSJSE; }
    TDate GetSKSSQ_Q() const override { return FSKSSQ_Q; }
    TDate GetSKSSQ_Z() const override { return FSKSSQ_Z; }
    IPtr<ITaxPayG3ZSPMItems> GetZSPMItems() const override { return FZSPMItems; }
    std::string GetWYSBH() const override { return FWYSBH; }
    Currency GetYBTSE() const override { return FYBTSE; }
    TDate GetJKRQ() const override { return FJKRQ; }
    int32_t GetJKZT() const override { return FJKZT; }
    std::string GetJKXX() const override { return FJKXX; }
    std::string GetYZPZXH() const override { return FYZPZXH; }
    Currency GetSJSEHZ() const override { return FSJSEHZ; }
    Currency GetYBTSEHZ() const override { return FYBTSEHZ; }
    int32_t GetKKFKTBBZ() const override { return FKKFKTBBZ; }
    std::string GetSFXYH() const override { return FSFXYH; }
    IPtr<ITaxPayG3XYItem> GetSFXY() const override;
    void SetBBLB(const std::string& v) override { FBBLB = v; }
    void SetDZSPHM(const std::string& v) override { FDZSPHM = v; }
    void SetJKQX(TDate v) override { FJKQX = v; }
    void SetKKFHDM(const std::string& v) override { FKKFHDM = v; }
    void SetKKFHMC(const std::string& v) override { FKKFHMC = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSJSE(Currency v) override { FSJSE = v; }
    void SetSKSSQ_Q(TDate v) override { FSKSSQ_Q = v; }
    void SetSKSSQ_Z(TDate v) override { FSKSSQ_Z = v; }
    void SetWYSBH(const std::string& v) override { FWYSBH = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetJKRQ(TDate v) override { FJKRQ = v; }
    void SetJKZT(int32_t v) override { FJKZT = v; }
    void SetJKXX(const std::string& v) override { FJKXX = v; }
    void SetYZPZXH(const std::string& v) override { FYZPZXH = v; }
    void SetSJSEHZ(Currency v) override { FSJSEHZ = v; }
    void SetYBTSEHZ(Currency v) override { FYBTSEHZ = v; }
    void SetKKFKTBBZ(int32_t v) override { FKKFKTBBZ = v; }
    void SetSFXYH(const std::string& v) override { FSFXYH = v; }
    std::string GetJKZTName(int32_t state) const override;
    std::string GetYBLSH() const override { return FYBLSH; }
    void SetYBLSH(const std::string& v) override { FYBLSH = v; }
    std::string GetSBXH() const override { return FSBXH; }
    void SetSBXH(const std::string& v) override { FSBXH = v; }
    int32_t GetQDSY() const override { return 1; }
    void SetQDSY(int32_t) override {}

private:
    std::string FYZPZXH, FWYSBH, FDZSPHM, FKKFHDM, FKKFHMC, FSDYF, FBBLB;
    TDate FSKSSQ_Q, FSKSSQ_Z;
    Currency FSJSE, FSJSEHZ, FYBTSE, FYBTSEHZ;
    TDate FJKQX, FJKRQ;
    int32_t FJKZT = 0;
    std::string FJKXX;
    int32_t FKKFKTBBZ = 0;
    std::string FSFXYH, FYBLSH, FSBXH;
    IPtr<ITaxPayG3ZSPMItems> FZSPMItems;
};

class TTaxPayG3ZSPMItem : public TBusinessObject, public virtual ITaxPayG3ZSPMItem {
    KV_BUSINESS_CLASS(TTaxPayG3ZSPMItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ITaxPayG3ZSPMItem)

    TDate GetJKQX() const override { return FJKQX; }
    Currency GetSJSE() const override { return FSJSE; }
    std::string GetSKGKDM() const override { return FSKGKDM; }
    TDate GetSKSSQ_Q() const override { return FSKSSQ_Q; }
    TDate GetSKSSQ_Z() const override { return FSKSSQ_Z; }
    Currency GetSL() const override { return FSL; }
    std::string GetWYSBH() const override { return FWYSBH; }
    Currency GetYBTSE() const override { return FYBTSE; }
    int32_t GetYZPZMXXH() const override { return FYZPZMXXH; }
    std::string GetYZPZXH() const override { return FYZPZXH; }
    std::string GetZSPMDM() const override { return FZSPMDM; }
    std::string GetZSPMMC() const override { return FZSPMMC; }
    std::string GetZSSWJGDM() const override { return FZSSWJGDM; }
    std::string GetZSXMDM() const override { return FZSXMDM; }
    std::string GetZSXMMC() const override { return FZSXMMC; }
    void SetJKQX(TDate v) override { FJKQX = v; }
    void SetSJSE(Currency v) override { FSJSE = v; }
    void SetSKGKDM(const std::string& v) override { FSKGKDM = v; }
    void SetSKSSQ_Q(TDate v) override { FSKSSQ_Q = v; }
    void SetSKSSQ_Z(TDate v) override { FSKSSQ_Z = v; }
    void SetSL(Currency v) override { FSL = v; }
    void SetWYSBH(const std::string& v) override { FWYSBH = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetYZPZMXXH(int32_t v) override { FYZPZMXXH = v; }
    void SetYZPZXH(const std::string& v) override { FYZPZXH = v; }
    void SetZSPMDM(const std::string& v) override { FZSPMDM = v; }
    void SetZSPMMC(const std::string& v) override { FZSPMMC = v; }
    void SetZSSWJGDM(const std::string& v) override { FZSSWJGDM = v; }
    void SetZSXMDM(const std::string& v) override { FZSXMDM = v; }
    void SetZSXMMC(const std::string& v) override { FZSXMMC = v; }
    std::string GetSKSSSWJGDM() const override { return FSKSSSWJGDM; }
    std::string GetSKSSSWJGMC() const override { return FSKSSSWJGMC; }
    void SetSKSSSWJGDM(const std::string& v) override { FSKSSSWJGDM = v; }
    void SetSKSSSWJGMC(const std::string& v) override { FSKSSSWJGMC = v; }
    Currency GetZNJ() const override { return FZNJ; }
    Currency GetZNTS() const override { return FZNTS; }
    std::string GetVERSION() const override { return FVERSION; }
    void SetZNJ(Currency v) override { FZNJ = v; }
    void SetZNTS(Currency v) override { FZNTS = v; }
    void SetVERSION(const std::string& v) override { FVERSION = v; }
    std::string GetSKZLDM() const override { return FSKZLDM; }
    void SetSKZLDM(const std::string& v) override { FSKZLDM = v; }
    std::string GetSBXH() const override { return FSBXH; }
    void SetSBXH(const std::string& v) override { FSBXH = v; }

private:
    std::string FYZPZXH, FWYSBH;
    int32_t FYZPZMXXH = 0;
    Currency FYBTSE;
    std::string FSKGKDM, FZSSWJGDM, FZSXMDM, FZSXMMC, FZSPMDM, FZSPMMC;
    Currency FSL;
    TDate FSKSSQ_Q, FSKSSQ_Z, FJKQX;
    Currency FSJSE;
    std::string FSKSSSWJGDM, FSKSSSWJGMC;
    Currency FZNJ, FZNTS;
    std::string FVERSION, FSKZLDM, FSBXH;
};

class TTaxPayG3XYItem : public TBusinessObject, public virtual ITaxPayG3XYItem {
    KV_BUSINESS_CLASS(TTaxPayG3XYItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ITaxPayG3XYItem)

    std::string GetDJXH() const override { return FDJXH; }
    std::string GetJKZH() const override { return FJKZH; }
    std::string GetJKZHMC() const override { return FJKZHMC; }
    std::string GetKHYHHH() const override { return FKHYHHH; }
    std::string GetPKBZ() const override { return FPKBZ; }
    std::string GetQSYHHH() const override { return FQSYHHH; }
    std::string GetSFXYDJUUID() const override { return FSFXYDJUUID; }
    std::string GetSFXYH() const override { return FSFXYH; }
    std::string GetSFXYYZTGRQ() const override { return FSFXYYZTGRQ; }
    std::string GetSFXYYZXX() const override { return FSFXYYZXX; }
    std::string GetSFXYZTDM() const override { return FSFXYZTDM; }
    std::string GetSJTBSJ() const override { return FSJTBSJ; }
    std::string GetXZQHSZDM() const override { return FXZQHSZDM; }
    std::string GetYHHBDM() const override { return FYHHBDM; }
    std::string GetYHHBMC() const override { return FYHHBMC; }
    std::string GetYHYYWDDM() const override { return FYHYYWDDM; }
    std::string GetSKSSSWJGDM() const override { return FSKSSSWJGDM; }
    TDateTime GetGXSJ() const override { return FGXSJ; }
    bool GetSFYX() const override { return FSFXYZTDM == "02"; }
    void SetDJXH(const std::string& v) override { FDJXH = v; }
    void SetJKZH(const std::string& v) override { FJKZH = v; }
    void SetJKZHMC(const std::string& v) override { FJKZHMC = v; }
    void SetKHYHHH(const std::string& v) override { FKHYHHH = v; }
    void SetPKBZ(const std::string& v) override { FPKBZ = v; }
    void SetQSYHHH(const std::string& v) override { FQSYHHH = v; }
    void SetSFXYDJUUID(const std::string& v) override { FSFXYDJUUID = v; }
    void SetSFXYH(const std::string& v) override { FSFXYH = v; }
    void SetSFXYYZTGRQ(const std::string& v) override { FSFXYYZTGRQ = v; }
    void SetSFXYYZXX(const std::string& v) override { FSFXYYZXX = v; }
    void SetSFXYZTDM(const std::string& v) override { FSFXYZTDM = v; }
    void SetSJTBSJ(const std::string& v) override { FSJTBSJ = v; }
    void SetSKSSSWJGDM(const std::string& v) override { FSKSSSWJGDM = v; }
    void SetXZQHSZDM(const std::string& v) override { FXZQHSZDM = v; }
    void SetYHHBDM(const std::string& v) override { FYHHBDM = v; }
    void SetYHHBMC(const std::string& v) override { FYHHBMC = v; }
    void SetYHYYWDDM(const std::string& v) override { FYHYYWDDM = v; }
    void SetGXSJ(TDateTime v) override { FGXSJ = v; }
    std::string GetSKSSSWJGMC() const override { return FSKSSSWJGMC; }
    void SetSKSSSWJGMC(const std::string& v) override { FSKSSSWJGMC = v; }

private:
    std::string FSFXYDJUUID, FDJXH, FSKSSSWJGDM, FSFXYH, FYHHBDM, FYHHBMC, FYHYYWDDM, FXZQHSZDM, FQSYHHH, FKHYHHH,
        FJKZH, FJKZHMC, FSFXYZTDM, FSFXYYZXX, FSFXYYZTGRQ, FPKBZ, FSJTBSJ;
    TDateTime FGXSJ;
    std::string FSKSSSWJGMC;
};

// The text columns of a stored agreement, in the table's order (GXSJ follows).
inline constexpr const char* kAgreementTextColumns[] = {
    "SFXYDJUUID", "DJXH",   "SKSSSWJGDM", "SFXYH",    "YHHBDM",   "YHHBMC",     "YHYYWDDM", "XZQHSZDM", "QSYHHH",
    "KHYHHH",     "JKZH",   "JKZHMC",     "SFXYZTDM", "SFXYYZXX", "SFXYYZTGRQ", "PKBZ",     "SJTBSJ"};

class TTaxPayG3YHXXItem : public TBusinessObject, public virtual ITaxPayG3YHXXItem {
    KV_BUSINESS_CLASS(TTaxPayG3YHXXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ITaxPayG3YHXXItem)

    std::string GetFKRMC() const override { return FFKRMC; }
    std::string GetFKRZH() const override { return FFKRZH; }
    std::string GetKHYHMC() const override { return FKHYHMC; }
    void SetFKRMC(const std::string& v) override { FFKRMC = v; }
    void SetFKRZH(const std::string& v) override { FFKRZH = v; }
    void SetKHYHMC(const std::string& v) override { FKHYHMC = v; }

private:
    std::string FKHYHMC, FFKRZH, FFKRMC;
};

class TTaxPayYHDJKPZItem : public TBusinessObject, public virtual ITaxPayYHDJKPZItem {
    KV_BUSINESS_CLASS(TTaxPayYHDJKPZItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ITaxPayYHDJKPZItem)

    IPtr<IARU_DeclareInfo> GetDeclareInfo() const override { return FDeclareInfo; }
    int32_t GetDYCS() const override { return FDYCS; }
    TDateTime GetDYSJ() const override { return FDYSJ; }
    Currency GetSJJE() const override { return FSJJE; }
    std::string GetWYSBH() const override { return FWYSBH; }
    std::string GetYHDZSPHM() const override { return FYHDZSPHM; }
    void SetDeclareInfo(IARU_DeclareInfo* v) override { FDeclareInfo = v; }
    void SetDYCS(int32_t v) override { FDYCS = v; }
    void SetDYSJ(TDateTime v) override { FDYSJ = v; }
    void SetSJJE(Currency v) override { FSJJE = v; }
    void SetWYSBH(const std::string& v) override { FWYSBH = v; }
    void SetYHDZSPHM(const std::string& v) override { FYHDZSPHM = v; }
    IPtr<ITaxPayG3YHXXItem> GetYHXX() const override { return FYHXX; }
    void SetYHXX(ITaxPayG3YHXXItem* v) override { FYHXX = v; }

private:
    IPtr<IARU_DeclareInfo> FDeclareInfo;
    int32_t FDYCS = 0;
    TDateTime FDYSJ;
    Currency FSJJE;
    std::string FWYSBH, FYHDZSPHM;
    IPtr<ITaxPayG3YHXXItem> FYHXX;
};

class TTaxPayJSPZItem : public TBusinessObject, public virtual ITaxPayJSPZItem {
    KV_BUSINESS_CLASS(TTaxPayJSPZItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ITaxPayJSPZItem)

    std::string GetDZSPHM() const override { return FDZSPHM; }
    void SetDZSPHM(const std::string& v) override { FDZSPHM = v; }
    std::string GetSPXJQX() const override { return FSPXJQX; }
    void SetSPXJQX(const std::string& v) override { FSPXJQX = v; }
    Currency GetSJZJE() const override { return FSJZJE; }
    void SetSJZJE(Currency v) override { FSJZJE = v; }
    std::string GetKJRQ() const override { return FKJRQ; }
    void SetKJRQ(const std::string& v) override { FKJRQ = v; }
    std::string GetJKRQ() const override { return FJKRQ; }
    void SetJKRQ(const std::string& v) override { FJKRQ = v; }
    std::string GetJKZT() const override { return FJKZT; }
    void SetJKZT(const std::string& v) override { FJKZT = v; }
    std::string GetYZPZZLDM() const override { return FYZPZZLDM; }
    void SetYZPZZLDM(const std::string& v) override { FYZPZZLDM = v; }
    std::string GetJKZTMC() const override;
    std::string GetYZPZZLMC() const override;

private:
    std::string FDZSPHM, FSPXJQX;
    Currency FSJZJE;
    std::string FKJRQ, FJKRQ, FJKZT, FYZPZZLDM;
};

}  // namespace kv
