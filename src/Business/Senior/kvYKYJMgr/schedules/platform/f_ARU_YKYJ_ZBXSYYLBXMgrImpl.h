// The platform's tax-deferred pension accounts of a month: the account
// record with its check against the income records, the list, the
// condition and the manager of the exchange (NO010 download, deduction into
// the income records and the pension insurance schedule, J061 upload).
#pragma once

#include "f_ARU_YKYJ_ZBXPlatformMgr.h"

namespace kv {

// The monthly deduction of a pension account: at most 1000 yuan and 6 % of
// the income (the tax-deferred pension pilot's cap).
Currency PensionDeductionLimit(Currency income);

class TARU_YKYJ_ZBXSYYLBXItem : public TBusinessObject, public virtual IARU_YKYJ_ZBXSYYLBXItem {
    KV_BUSINESS_CLASS(TARU_YKYJ_ZBXSYYLBXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_ZBXSYYLBXItem)
    KV_ZBX_TEXT(PushtotaxID) KV_ZBX_TEXT(NsrID) KV_ZBX_TEXT(XM) KV_ZBX_TEXT(GJ) KV_ZBX_TEXT(ZZLX) KV_ZBX_TEXT(ZZHM)
    KV_ZBX_TEXT(SYYLZHBH) KV_ZBX_TEXT(BSJYM) KV_ZBX_MONEY(NDBF) KV_ZBX_MONEY(YDBF) KV_ZBX_TEXT(JFQQ) KV_ZBX_TEXT(JFQZ)
    KV_ZBX_TEXT(SBKCYF) KV_ZBX_MONEY(BQKCJE) KV_ZBX_TEXT(SJXGSJ) KV_ZBX_TEXT(BDZT) KV_ZBX_TEXT(DKZT)
    KV_ZBX_MONEY(YDPJBF) KV_ZBX_TEXT(GH)
    std::string GetDKZTCaption() override { return DKZTCaptionOf(FDKZT); }
    int Verify(IARU_YKYJ_TaxItems* taxItems, std::string& propName, const std::string& params,
               std::string& message) override;

private:
    std::string FPushtotaxID, FNsrID, FXM, FGJ, FZZLX, FZZHM, FSYYLZHBH, FBSJYM;
    Currency FNDBF, FYDBF;
    std::string FJFQQ, FJFQZ, FSBKCYF;
    Currency FBQKCJE;
    std::string FSJXGSJ, FBDZT, FDKZT;
    Currency FYDPJBF;
    std::string FGH;
};

using TARU_YKYJ_ZBXSYYLBXItems = TZBXItems<IARU_YKYJ_ZBXSYYLBXItem, IARU_YKYJ_ZBXSYYLBXItems>;

class TARU_YKYJ_ZBXSYYLBXQueryCondition : public TBusinessObject,
                                          public virtual IARU_YKYJ_ZBXSYYLBXQueryCondition {
    KV_BUSINESS_CLASS(TARU_YKYJ_ZBXSYYLBXQueryCondition, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_ZBXSYYLBXQueryCondition)
    KV_ZBX_TEXT(DKZT) KV_ZBX_TEXT(SYYLZHBH) KV_ZBX_TEXT(XM) KV_ZBX_TEXT(BSJYM)

private:
    std::string FDKZT, FSYYLZHBH, FXM, FBSJYM;
};

using TZBXSYYLBXTypes = TZBXTypes<TARU_YKYJ_ZBXSYYLBXItem, IARU_YKYJ_ZBXSYYLBXItem, IARU_YKYJ_ZBXSYYLBXItems,
                                 IARU_YKYJ_ZBXSYYLBXQueryCondition, IARU_YKYJ_ZBXSYYLBXManager>;

class TARU_YKYJ_ZBXSYYLBXManager : public TZBXPlatformManager<TARU_YKYJ_ZBXSYYLBXManager, TZBXSYYLBXTypes> {
    KV_BUSINESS_CLASS(TARU_YKYJ_ZBXSYYLBXManager, TBusinessObject)
public:
    KV_SERVICE_CLASS(TARU_YKYJ_ZBXSYYLBXManager)
    using Base = TZBXPlatformManager<TARU_YKYJ_ZBXSYYLBXManager, TZBXSYYLBXTypes>;
    friend Base;

    int DownLoadSYYLBXXX(IPtr<IARU_YKYJ_ZBXSYYLBXItems>& items, IProgressView* progress) override {
        return DoDownload(items, progress);
    }
    int UpLoadSYYLBXXX(IARU_DeclareInfo* declareInfo, IProgressView*) override { return DoUpload(declareInfo); }
    IPtr<IARU_YKYJ_ZBXSYYLBXQueryCondition> NewQueryCondition() override {
        return New<TARU_YKYJ_ZBXSYYLBXQueryCondition>();
    }

    static const TZBXTexts& Texts();

private:
    static const std::vector<TZBXColumn<IARU_YKYJ_ZBXSYYLBXItem>>& Columns();
    void CompleteFromPlatform(const nlohmann::json& e, TARU_YKYJ_ZBXSYYLBXItem& item);
    std::string ListSQL(const std::string& marks, IARU_YKYJ_ZBXSYYLBXQueryCondition* condition);
    Currency Deduction(IARU_YKYJ_ZBXSYYLBXItem& item, IARU_YKYJ_TaxItem& record);
    void Deducted(IARU_YKYJ_ZBXSYYLBXItem& item, IARU_YKYJ_TaxItem& record);
    bool WriteSchedule(IARU_YKYJ_ZBXSYYLBXItem& item);
    static bool DuplicatesOnlyOfSelected() { return true; }
    static const std::vector<TZBXShown<IARU_YKYJ_ZBXSYYLBXItem>>& Shown();
    bool UploadBody(nlohmann::ordered_json& body);
};

}  // namespace kv
