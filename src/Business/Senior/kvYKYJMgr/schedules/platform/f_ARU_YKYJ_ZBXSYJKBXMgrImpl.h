// The platform's commercial health insurance policies of a month: the
// policy record with its check against the income records, the list, the
// condition and the manager of the exchange (NO009 download, deduction into
// the income records and the health insurance schedule, J025 upload).
#pragma once

#include "f_ARU_YKYJ_ZBXPlatformMgr.h"

namespace kv {

class TARU_YKYK_ZBXSYJKBXItem : public TBusinessObject, public virtual IARU_YKYJ_ZBXSYJKBXItem {
    KV_BUSINESS_CLASS(TARU_YKYK_ZBXSYJKBXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_ZBXSYJKBXItem)
    KV_ZBX_TEXT(PushtotaxID) KV_ZBX_TEXT(NsrID) KV_ZBX_TEXT(GJ) KV_ZBX_TEXT(XM) KV_ZBX_TEXT(ZZLX) KV_ZBX_TEXT(ZZHM)
    KV_ZBX_TEXT(SYSBM) KV_ZBX_MONEY(NDBF) KV_ZBX_MONEY(NDKDKBF) KV_ZBX_MONEY(YDBF) KV_ZBX_MONEY(YDKDKBF)
    KV_ZBX_MONEY(BQKCJE) KV_ZBX_TEXT(SJXGSJ) KV_ZBX_TEXT(BDSXRQ) KV_ZBX_TEXT(BDZT) KV_ZBX_TEXT(DKZT) KV_ZBX_TEXT(GH)
    std::string GetBDZTCaption() override;
    std::string GetDKZTCaption() override;
    int Verify(IARU_YKYJ_TaxItems* taxItems, std::string& propName, const std::string& params,
               std::string& message) override;

private:
    std::string FPushtotaxID, FNsrID, FGJ, FXM, FZZLX, FZZHM, FSYSBM;
    Currency FNDBF, FNDKDKBF, FYDBF, FYDKDKBF, FBQKCJE;
    std::string FSJXGSJ, FBDSXRQ, FBDZT, FDKZT, FGH;
};

using TARU_YKYK_ZBXSYJKBXItems = TZBXItems<IARU_YKYJ_ZBXSYJKBXItem, IARU_YKYJ_ZBXSYJKBXItems>;

class TARU_YKYJ_ZBXSYJKBXQueryCondition : public TBusinessObject,
                                          public virtual IARU_YKYJ_ZBXSYJKBXQueryCondition {
    KV_BUSINESS_CLASS(TARU_YKYJ_ZBXSYJKBXQueryCondition, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_ZBXSYJKBXQueryCondition)
    KV_ZBX_TEXT(BDZT) KV_ZBX_TEXT(DKZT) KV_ZBX_TEXT(SYSBM) KV_ZBX_TEXT(XM)

private:
    std::string FBDZT, FDKZT, FSYSBM, FXM;
};

using TZBXSYJKBXTypes = TZBXTypes<TARU_YKYK_ZBXSYJKBXItem, IARU_YKYJ_ZBXSYJKBXItem, IARU_YKYJ_ZBXSYJKBXItems,
                                 IARU_YKYJ_ZBXSYJKBXQueryCondition, IARU_YKYJ_ZBXSYJKBXManager>;

class TARU_YKYJ_ZBXSYJKBXManager : public TZBXPlatformManager<TARU_YKYJ_ZBXSYJKBXManager, TZBXSYJKBXTypes> {
    KV_BUSINESS_CLASS(TARU_YKYJ_ZBXSYJKBXManager, TBusinessObject)
public:
    KV_SERVICE_CLASS(TARU_YKYJ_ZBXSYJKBXManager)
    using Base = TZBXPlatformManager<TARU_YKYJ_ZBXSYJKBXManager, TZBXSYJKBXTypes>;
    friend Base;

    int DownLoadSYJKBXXX(IPtr<IARU_YKYJ_ZBXSYJKBXItems>& items, IProgressView* progress) override {
        return DoDownload(items, progress);
    }
    int UpLoadSYJKBXXX(IARU_DeclareInfo* declareInfo, IProgressView*) override { return DoUpload(declareInfo); }
    std::string BDZTToCaption(const std::string& code) override;
    std::string CaptionToBDZT(const std::string& caption) override;
    std::string GetBDZTCaptionList() override { return "全部\r\n有效\r\n中止\r\n终止"; }
    IPtr<IARU_YKYJ_ZBXSYJKBXQueryCondition> NewQueryCondition() override;

    static const TZBXTexts& Texts();

private:
    static const std::vector<TZBXColumn<IARU_YKYJ_ZBXSYJKBXItem>>& Columns();
    void CompleteFromPlatform(const nlohmann::json& e, TARU_YKYK_ZBXSYJKBXItem& item);
    std::string ListSQL(const std::string& marks, IARU_YKYJ_ZBXSYJKBXQueryCondition* condition);
    Currency Deduction(IARU_YKYJ_ZBXSYJKBXItem& item, IARU_YKYJ_TaxItem&) { return item.GetBQKCJE(); }
    void Deducted(IARU_YKYJ_ZBXSYJKBXItem&, IARU_YKYJ_TaxItem& record) { record.SetGXBZ(1); }
    bool WriteSchedule(IARU_YKYJ_ZBXSYJKBXItem& item);
    static bool DuplicatesOnlyOfSelected() { return false; }
    static const std::vector<TZBXShown<IARU_YKYJ_ZBXSYJKBXItem>>& Shown();
    bool UploadBody(nlohmann::ordered_json& body);
};

}  // namespace kv
