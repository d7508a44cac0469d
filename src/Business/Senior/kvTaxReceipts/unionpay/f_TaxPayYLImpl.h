// UnionPay payment: the arrears lines and payment records kept in
// ARU_YLJK_QSXX and ARU_YLJK_JKZB, and the service that asks the arrears
// (NM001), sends the payment request whose content text opens the UnionPay
// page (NR010) and fetches the payment state (NM002) into the record and
// its declaration.
#pragma once

#include <functional>
#include <string>

#include "f_BusinessIntf.h"
#include "f_NetMgrIntf.h"
#include "f_TaxPayG3Lists.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_TaxPayYLIntf.h"

namespace kv {

class TTaxPayYLQsxxItem : public TBusinessObject, public virtual ITaxPayYLQsxxItem {
    KV_BUSINESS_CLASS(TTaxPayYLQsxxItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ITaxPayYLQsxxItem)
    std::string GetSBXH() const override { return FSBXH; }
    std::string GetSKSSSWJGDM() const override { return FSKSSSWJGDM; }
    std::string GetVERSION() const override { return FVERSION; }
    std::string GetYBTSKXH() const override { return FYBTSKXH; }
    Currency GetYBTYE() const override { return FYBTYE; }
    Currency GetZNJ() const override { return FZNJ; }
    std::string GetJKQX() const override { return FJKQX; }
    std::string GetWYSBH() const override { return FWYSBH; }
    void SetWYSBH(const std::string& v) override { FWYSBH = v; }
    void SetJKQX(const std::string& v) override { FJKQX = v; }
    void SetSBXH(const std::string& v) override { FSBXH = v; }
    void SetSKSSSWJGDM(const std::string& v) override { FSKSSSWJGDM = v; }
    void SetVERSION(const std::string& v) override { FVERSION = v; }
    void SetYBTSKXH(const std::string& v) override { FYBTSKXH = v; }
    void SetYBTYE(Currency v) override { FYBTYE = v; }
    void SetZNJ(Currency v) override { FZNJ = v; }
    std::string GetSKZLDM() const override { return FSKZLDM; }
    std::string GetZSSBXH() const override { return FZSSBXH; }
    void SetSKZLDM(const std::string& v) override { FSKZLDM = v; }
    void SetZSSBXH(const std::string& v) override { FZSSBXH = v; }

private:
    std::string FWYSBH, FSBXH, FYBTSKXH, FJKQX, FSKSSSWJGDM, FVERSION, FSKZLDM, FZSSBXH;
    Currency FYBTYE, FZNJ;
};

class TTaxPayYLQsxxItems : public TTaxPayItems<ITaxPayYLQsxxItems, ITaxPayYLQsxxItem, TTaxPayYLQsxxItem> {};

class TTaxPayYLJkxxItem : public TBusinessObject, public virtual ITaxPayYLJkxxItem {
    KV_BUSINESS_CLASS(TTaxPayYLJkxxItem, TBusinessObject)
public:
    TTaxPayYLJkxxItem();
    KV_INTERFACES(TBusinessObject, ITaxPayYLJkxxItem)
    std::string GetBBLB() const override { return FBBLB; }
    std::string GetJKFKXX() const override { return FJKFKXX; }
    std::string GetJKSJ() const override { return FJKSJ; }
    int32_t GetJKZT() const override { return FJKZT; }
    int32_t GetKJYWRID() const override { return FKJYWRID; }
    IPtr<ITaxPayYLQsxxItems> GetQsxxItems() const override { return FQsxxItems; }
    int32_t GetSBLX() const override { return FSBLX; }
    std::string GetSBXH() const override { return FSBXH; }
    std::string GetSDYF() const override { return FSDYF; }
    Currency GetYBTYE() const override;
    Currency GetZNJ() const override;
    std::string GetWYSBH() const override { return FWYSBH; }
    void SetWYSBH(const std::string& v) override { FWYSBH = v; }
    void SetBBLB(const std::string& v) override { FBBLB = v; }
    void SetJKFKXX(const std::string& v) override { FJKFKXX = v; }
    void SetJKSJ(const std::string& v) override { FJKSJ = v; }
    void SetJKZT(int32_t v) override { FJKZT = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetQsxxItems(ITaxPayYLQsxxItems* v) override { FQsxxItems = IPtr<ITaxPayYLQsxxItems>(v); }
    void SetSBLX(int32_t v) override { FSBLX = v; }
    void SetSBXH(const std::string& v) override { FSBXH = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }

private:
    int32_t FKJYWRID = 0, FSBLX = 0, FJKZT = 0;
    std::string FWYSBH, FSDYF, FBBLB, FSBXH, FJKSJ, FJKFKXX;
    IPtr<ITaxPayYLQsxxItems> FQsxxItems;
};

class TTaxPayYLJkxxItems : public TTaxPayItems<ITaxPayYLJkxxItems, ITaxPayYLJkxxItem, TTaxPayYLJkxxItem> {
public:
    int IndexOfWYSBH(const std::string& wysbh) override {
        return IndexWhere([&](ITaxPayYLJkxxItem& r) { return r.GetWYSBH() == wysbh; });
    }
};

class TTaxPayYLManager : public TBusinessObject, public virtual ITaxPayYLManager {
    KV_BUSINESS_CLASS(TTaxPayYLManager, TBusinessObject)
public:
    TTaxPayYLManager();
    KV_INTERFACES(TBusinessObject, ITaxPayYLManager)
    KV_SERVICE_CLASS(TTaxPayYLManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<ITaxPayYLQsxxItem> NewQsxxItem() override;
    IPtr<ITaxPayYLQsxxItems> NewQsxxItems() override;
    IPtr<ITaxPayYLJkxxItem> NewJkxxItem() override;
    IPtr<ITaxPayYLJkxxItems> NewJkxxItems() override;
    int DownLoadQsxx(IPtr<ITaxPayYLJkxxItems>& items, IProgressView* progress) override;
    int PayTax(ITaxPayYLJkxxItem* item, std::string& content, IProgressView* progress) override;
    int SaveJkxx(ITaxPayYLJkxxItem* item) override;
    int FeedBack(ITaxPayYLJkxxItem* item, IProgressView* progress) override;
    int LoadJkxx(IPtr<ITaxPayYLJkxxItems>& items, IProgressView* progress) override;
    bool CanPayTax(ITaxPayYLJkxxItem* item) override;
    int LoadDeclareInfos(IPtr<IARU_DeclareInfos>& infos) override;

private:
    int SaveDeclareInfo(IARU_DeclareInfo* info);
    int ReplaceStored(ITaxPayYLJkxxItem& item);
    int Eligible(IARU_DeclareInfos& infos, ITaxPayYLJkxxItems& stored, nlohmann::json& serials);
    void AddLine(ITaxPayYLJkxxItems& items, IARU_DeclareInfo& declaration, const nlohmann::json& element);
    int PayRefused(const std::string& answerText);
    bool Post(const char* code, const std::string& request, std::string& answer);
    template <class F>
    int Guarded(const char* name, F&& body);
    int DatabaseFailed(const std::string& sql, const std::string& reason);
    int InTransaction(const std::function<int()>& steps);

    IPtr<IErrorInfo> FLastError;
    // Reaches the return modules' declarations as the payment manager does.
    IPtr<TTaxPayG3Manager> FDeclarations;
};

template <class F>
int TTaxPayYLManager::Guarded(const char* name, F&& body) {
    KV_TRACE(name);
    try {
        return body();
    } catch (const std::exception& e) {
        LogMethodError(name, e);
        FLastError->SetError(1000001, std::string("[") + name + "]" + e.what());
        return -1;
    }
}

}  // namespace kv
