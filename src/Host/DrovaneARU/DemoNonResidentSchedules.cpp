#include "DemoNonResidentSchedules.h"

#include "DemoScheduleFills.h"

#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kvdemo {
namespace {

using kv::Currency;
using kv::IPtr;

// The demo's non-residents, by passport (DemoReturn.cpp registers them).
constexpr const char* kSeller = "E12345678";
constexpr const char* kShareholder = "E87654321";

constexpr const char* kNingbo[] = {"330000", "330200", "330203"};  // province, city, district

// The first non-resident's sale of shares in a Ningbo company to the demo
// company: price, original value of the shares and the fees it cost.
constexpr int kSalePrice = 100000, kShareCost = 60000, kSaleFees = 500;
constexpr TDemoShareSale kShareSale{"91330203MA2J5K7Q3P", "宁波甬江精密机械有限公司",
                                    1000000, 2000000, 1000000, 200000, 300000, 500000, 10,
                                    "-01", 50000, 5, kSalePrice, kShareCost, kSaleFees};

IPtr<kv::INsrItem> NonResident(const char* passport) {
    IPtr<kv::INsrItems> staff = kv::GetTaxNsrManager()->GetNsrItems();
    const int at = staff->IndexOfZZLXZZHM("208", passport);
    return at < 0 ? nullptr : staff->GetNsrItem(at);
}

bool IsPerson(IPtr<kv::INsrItem> person, const char* passport) {
    return person && person->GetZZLX() == "208" && person->GetZZHM() == passport;
}

// The seller's equity transfer, a row of the property-transfer kind.
bool EnterShareSale(TDemoReport& report, std::string& error) {
    IPtr<kv::IARU_FJM_TaxItemManager> kind = kv::ARU_FJM_TaxItemManagerCCZRSD();
    if (!kind || kind->GetTotalRS() > 0) return true;
    IPtr<kv::INsrItem> seller = NonResident(kSeller);
    IPtr<kv::IARU_FJM_TaxItem> row;
    if (!seller || kind->NewTaxItem(row, kv::GetCodeDictService()->GetSDXMCodeDict()->GetDM0905()) != 0) {
        error = seller ? kind->GetLastError()->GetErrorMsg() : "非居民人员未能登记。";
        return false;
    }
    row->SetNSRID(seller->GetNSRID());
    for (const auto& [prop, value] : {std::pair{"SRE", kSalePrice}, {"CCYZ", kShareCost}, {"YXKCSF", kSaleFees}})
        row->SetPropAsTextByName(prop, Currency(value).ToString());
    row->CalcTax("");
    IPtr<kv::IARU_FJM_TaxItems> list = kind->NewTaxItems();
    list->AddTaxItem(row.get());
    if (kind->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr) != 0) {
        error = kind->GetCaption() + "：" + kind->GetLastError()->GetErrorMsg();
        return false;
    }
    report.Lines.push_back("非居民财产转让所得：录入股权转让 1 条。");
    return true;
}

// Each reduction of the demo's non-residents without a line gets the
// month's first relief matter and nature of its income item, for the whole
// amount.
int ExplainReductions(kv::IARU_FJM_JMXXManager& relief, const std::string& month, std::string& error) {
    IPtr<kv::IARU_FJM_JMSummarys> summarys = relief.GetJSSummarys();
    int explained = 0;
    for (int i = 0; i < summarys->GetCount(); ++i) {
        IPtr<kv::IARU_FJM_JMSummary> s = summarys->GetSummary(i);
        if (!s || s->GetJMItems()->GetCount() > 0 || !IsPerson(s->GetNsr(), kSeller)) continue;
        const auto matter = FirstReliefMatter(s->GetJMFS(), s->GetSDXM(), month);
        if (matter.first.empty()) continue;
        IPtr<kv::IARU_FJM_JMSummary> filled = WithReliefLine(relief, *s, matter);
        if (relief.VerifyJMSummary(filled.get()) != 0 || relief.SaveObject(filled.get(), "") != 0) {
            error = "减免事项附表：" + relief.GetLastError()->GetErrorMsg();
            return -1;
        }
        ++explained;
    }
    return explained;
}

// The shareholder's treaty record as the treaty report asks it: contact in
// China and in Sweden, the China–Sweden agreement's dividend article.
void FillTreatyRecord(kv::IARU_FJM_SSXDItem& t) {
    t.SetZWMC("安娜·伯格");
    t.SetLXDH("0574-87654321");
    t.SetYZBM("315000");
    t.SetLXDZ_SHENG(kNingbo[0]);
    t.SetLXDZ_SHI(kNingbo[1]);
    t.SetLXDZ_QX(kNingbo[2]);
    t.SetLXDZ_XXDZ("中山西路100号");
    t.SetJMG_DQ("752");
    t.SetJMG_MC("Anna Berg");
    t.SetJMG_NSRSBH("19820301-1234");
    t.SetJMG_LXDH("+46 8 1234 5678");
    t.SetJMG_YZBM("111 51");
    t.SetDZYX("anna.berg@example.se");
    t.SetJMG_LXDZ("Drottninggatan 10, 111 51 Stockholm");
    IPtr<kv::IJMXXCodeDict> treaties = kv::GetCodeDictService()->GetJMXXCodeDict();
    const std::string name = "中华人民共和国政府和瑞典王国政府关于对所得避免双重征税和防止偷漏税的协定";
    t.SetSSXDDM(treaties->GetSSXDDMByMC(name));
    t.SetSSXDMCJTK(name);
    t.SetXDNR("10");
    t.SetSFQDZM("1");
    t.SetZCBH("第二条");
}

int FillTreatyRecords(kv::IARU_FJM_JMXXManager& relief, std::string& error) {
    IPtr<kv::IARU_FJM_SSXDItems> records = relief.GetSSXDItems();
    int filled = 0;
    for (int i = 0; i < records->GetCount(); ++i) {
        IPtr<kv::IARU_FJM_SSXDItem> stored = records->GetItem(i);
        if (!stored || stored->GetTXZT() != 1 || !IsPerson(stored->GetNsr(), kShareholder)) continue;
        IPtr<kv::IARU_FJM_SSXDItem> t = relief.NewSSXDItem();
        t->Assign(stored.get());
        t->SetJMSE(stored->GetJMSE());
        t->SetSRE(stored->GetSRE());
        FillTreatyRecord(*t);
        if (t->GetSSXDDM().empty()) continue;  // an installation without the agreement
        if (relief.SaveSSXDObject(t.get(), "") != 0) {
            error = "税收协定附表：" + relief.GetLastError()->GetErrorMsg();
            return -1;
        }
        stored->Assign(t.get());
        ++filled;
    }
    return filled;
}

int FillEquitySchedule(const std::string& month, std::string& error) {
    IPtr<kv::IFJM_GQZRFB_Manager> equity = kv::FJM_GQZRFB_Manager();
    if (!equity) return 0;
    if (!equity->Init("", nullptr)) {
        error = "股权转让附表：" + equity->GetLastError()->GetErrorMsg();
        return -1;
    }
    IPtr<kv::IFJM_GQZR_Items> headers = equity->GetGQZRItems();
    int filled = 0;
    for (int i = 0; i < headers->GetCount(); ++i) {
        IPtr<kv::IGQZR_ItemData> stored = headers->GetGQZRItem(i);
        if (!stored || stored->GetMXItems()->GetCount() > 0 || !IsPerson(stored->GetNsrItem(), kSeller)) continue;
        IPtr<kv::IFJM_GQZR_Item> h = equity->NewGQZRItem();
        h->Assign(stored.get());
        IPtr<kv::IFJM_GQZR_MXItem> row = equity->NewMXItem();
        FillShareSale(*h, *row, month, kShareSale);
        h->GetMXItems()->Add(row.get());
        std::string message;
        if (!h->Verify("CHECK=ALL", message) || equity->SaveObject(h.get(), false) != 0) {
            error = "股权转让附表：" + (message.empty() ? equity->GetLastError()->GetErrorMsg() : message);
            return -1;
        }
        stored->Assign(h.get());
        ++filled;
    }
    return filled;
}

}  // namespace

bool FillDemoNonResidentSchedules(TDemoReport& report, std::string& error) {
    IPtr<kv::IARU_FJM_CategoryManager> facade = kv::GetFJMCategoryManager();
    IPtr<kv::IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare || declare->IsDeclared()) return true;
    if (!EnterShareSale(report, error)) return false;
    const std::string month = declare->GetSDYF();
    IPtr<kv::IARU_FJM_JMXXManager> relief = kv::ARU_FJM_JMXXManager();
    if (!relief || relief->Init(month, "FORCEUPDATE") != 0) {
        error = relief ? "减免事项附表：" + relief->GetLastError()->GetErrorMsg() : "创建减免信息管理接口失败！";
        return false;
    }
    const int lines = ExplainReductions(*relief, month, error);
    const int treaties = lines < 0 ? -1 : FillTreatyRecords(*relief, error);
    const int transfers = treaties < 0 ? -1 : FillEquitySchedule(month, error);
    if (transfers < 0) return false;
    if (lines + treaties + transfers > 0)
        report.Lines.push_back(kv::Format("非居民附表：填写减免事项 %d 条、税收协定 %d 条、股权转让 %d 条。",
                                          {lines, treaties, transfers}));
    return true;
}

}  // namespace kvdemo
