// What the tests of the non-labour kinds share: the scratch installation of
// the FJM tests with the rural collective's pseudo person, income month
// 202103, new records of a kind's manager, and the installation's formulas
// with some items left out.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "../FJMTestEnv.h"
#include "f_ARU_FJM_PropertyKinds.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.ToString(4); }
}  // namespace kv

namespace kv::test {

class FJMProperty : public FJMTest {
protected:
    std::string MoreStaff() override {
        return ",(7, 'N1', '50', 'NCXYS0000000000', '农村信用社', '156', 10, 0)";
    }
    void SetUp() override {
        FJMTest::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202103");
    }
    // A new record of the manager's item code (its own when empty), of the
    // person with the staff record attached.
    template <class I>
    IPtr<I> Row(IARU_FJM_TaxItemManager& manager, const std::string& sdxm, const char* sre,
                const std::string& nsrid = "P1") {
        IPtr<IARU_FJM_TaxItem> item;
        EXPECT_EQ(manager.NewTaxItem(item, sdxm), 0) << manager.GetLastError()->GetErrorMsg();
        if (!item) return nullptr;
        item->SetNSRID(nsrid);
        item->SetNsr(Person(nsrid).get());
        item->SetSRE(Money(sre));
        return Supports<I>(item.get());
    }
    int SaveRows(IARU_FJM_TaxItemManager& manager, std::initializer_list<IARU_FJM_TaxItem*> rows) {
        IPtr<IARU_FJM_TaxItems> list = manager.NewTaxItems();
        for (IARU_FJM_TaxItem* r : rows) {
            EXPECT_EQ(r->CalcTax(""), 0);
            list->AddTaxItem(r);
        }
        return manager.SaveObjects(list.get(), "SAVETYPE=INSERT", nullptr);
    }
    static std::string FirstError(IARU_FJM_TaxItem& item) {
        for (const TFJMFinding& f : FindingsOf(item))
            if (f.Type == "Error") return f.Msg;
        return {};
    }
    static bool HasError(IARU_FJM_TaxItem& item, const std::string& msg) {
        for (const TFJMFinding& f : FindingsOf(item))
            if (f.Msg == msg) return true;
        return false;
    }
};

// The installation's formulas with the income items given left out, for
// the life of the object.
class TFJMFormulasWithout {
public:
    TFJMFormulasWithout(TTestInstallation& install, const std::vector<std::string>& items)
        : sealed_(install.AppFolder() + "Configs/JSGSConfig.dat"), saved_(sealed_ + ".saved") {
        std::filesystem::copy_file(sealed_, saved_);
        const std::string key = GetGlobalVars()->GetDataFileKey();
        const std::string plain = sealed_ + ".xml";
        EXPECT_TRUE(GetBaseFuncs()->UnsealFile(sealed_, plain, key));
        std::string xml = LoadStringFromFile(plain);
        for (const std::string& item : items) {
            const size_t code = xml.find("<sdxm_bm>" + item + "</sdxm_bm>");
            if (code == std::string::npos) continue;
            const size_t from = xml.rfind("<individual_income_tax>", code);
            const std::string end = "</individual_income_tax>";
            xml.erase(from, xml.find(end, code) + end.size() - from);
        }
        SaveStringToFile(xml, plain);
        EXPECT_TRUE(GetBaseFuncs()->SealFile(plain, sealed_, 0, key));
        std::filesystem::remove(plain);
        Reload();
    }
    ~TFJMFormulasWithout() {
        std::filesystem::rename(saved_, sealed_);
        Reload();
    }

private:
    static void Reload() { GetCodeDictService()->GetJSGSCodeDict()->UpdateDict(0); }
    std::string sealed_, saved_;
};

}  // namespace kv::test
