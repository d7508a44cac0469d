// One row of the filing step's tree: the return, an income kind or a
// category of kinds, or a schedule, with its head count, totals and
// whether it passes the checks before filing; the rows below it are its
// children.
#pragma once

#include <string>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_Currency.h"

namespace kv {

struct IDeclareEntry : virtual IBusinessObject {
    KV_DECLARE_IID("{8EBD349D-CC18-40D5-A9D5-6DE59EF8469B}");
    virtual std::string GetCode() = 0;
    virtual std::string GetSDXM() = 0;
    virtual int32_t GetNSRS() = 0;
    virtual Currency GetSRE() = 0;
    virtual Currency GetYINGKJSE() = 0;
    virtual Currency GetYKJSE() = 0;
    virtual Currency GetYBTSE() = 0;
    virtual bool GetCanDeclare() = 0;
    virtual bool GetIsMain() = 0;
    virtual std::vector<IPtr<IDeclareEntry>>& GetChildren() = 0;
    virtual void SetCode(const std::string& v) = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetNSRS(int32_t v) = 0;
    virtual void SetSRE(Currency v) = 0;
    virtual void SetYINGKJSE(Currency v) = 0;
    virtual void SetYKJSE(Currency v) = 0;
    virtual void SetYBTSE(Currency v) = 0;
    virtual void SetCanDeclare(bool v) = 0;
    virtual void SetIsMain(bool v) = 0;
    virtual void SetChildren(const std::vector<IPtr<IDeclareEntry>>& v) = 0;
    virtual Currency GetYNSE() = 0;
    virtual void SetYNSE(Currency v) = 0;
};

class TDeclareEntry : public TBusinessObject, public virtual IDeclareEntry {
    KV_BUSINESS_CLASS(TDeclareEntry, TBusinessObject)
    KV_INTERFACES(TBusinessObject, IDeclareEntry)

    std::string GetCode() override { return FCode; }
    std::string GetSDXM() override { return FSDXM; }
    int32_t GetNSRS() override { return FNSRS; }
    Currency GetSRE() override { return FSRE; }
    Currency GetYINGKJSE() override { return FYINGKJSE; }
    Currency GetYKJSE() override { return FYKJSE; }
    Currency GetYBTSE() override { return FYBTSE; }
    bool GetCanDeclare() override { return FCanDeclare; }
    bool GetIsMain() override { return FIsMain; }
    std::vector<IPtr<IDeclareEntry>>& GetChildren() override { return children_; }
    void SetCode(const std::string& v) override { FCode = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetNSRS(int32_t v) override { FNSRS = v; }
    void SetSRE(Currency v) override { FSRE = v; }
    void SetYINGKJSE(Currency v) override { FYINGKJSE = v; }
    void SetYKJSE(Currency v) override { FYKJSE = v; }
    void SetYBTSE(Currency v) override { FYBTSE = v; }
    void SetCanDeclare(bool v) override { FCanDeclare = v; }
    void SetIsMain(bool v) override { FIsMain = v; }
    void SetChildren(const std::vector<IPtr<IDeclareEntry>>& v) override { children_ = v; }
    Currency GetYNSE() override { return FYNSE; }
    void SetYNSE(Currency v) override { FYNSE = v; }

    std::string FCode, FSDXM;
    int32_t FNSRS = 0;
    Currency FSRE, FYINGKJSE, FYKJSE, FYBTSE, FYNSE;
    bool FIsMain = true;
    bool FCanDeclare = false;

private:
    std::vector<IPtr<IDeclareEntry>> children_;
};

}  // namespace kv
