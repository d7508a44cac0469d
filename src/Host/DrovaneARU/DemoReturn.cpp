#include "DemoReturn.h"

#include "DemoClassifiedSchedules.h"
#include "DemoNonResidentSchedules.h"
#include "PendingFilings.h"

#include <filesystem>
#include <iterator>
#include <vector>

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBAMgrIntf.h"
#include "f_ARU_ZXFJKC_CategoryMgrIntf.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_SYJKBXIntf.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DBIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_NetMgrIntf.h"
#include "Platform/Installation.h"
#include "f_IniFiles.h"
#include "f_TaxNsrIntf.h"
#include "f_TaxPayG3Intf.h"
#include "f_VarConstIntf.h"

namespace kvdemo {
namespace {

using kv::Currency;
using kv::IPtr;

// The demo company, as its registration with the tax office reads.
void UseDemoAgent() {
    IPtr<kv::IKjywrInfo> agent = kv::GetGlobalVars()->GetKjywrInfo();
    // The department the tax office keeps the company's returns under (the
    // earlier months it hands back before a filing are asked for by it).
    if (agent->GetBMBH().empty()) agent->SetBMBH("330203001");
    if (!agent->GetKJYWRBM().empty()) return;
    agent->SetKJYWRID(1);
    agent->SetKJYWRBM(kDemoTaxNumber);
    agent->SetSWDJZH(kDemoTaxNumber);
    agent->SetKJYWRMC("宁波演示科技有限公司");
    agent->SetDJXH(kDemoDjxh);
    agent->SetZGSWJG("13302000000");
    agent->SetZGSWJGMC("国家税务总局宁波市税务局");
    agent->SetFRDB("周明");
}

// The demo clerk pays on the payment platform's page (第三方支付), which
// the installation's first run chooses; a clerk who switched back to the
// earlier payment keeps that choice.
void UseDemoPaymentPlatform() {
    IPtr<kv::ISubAppInfo> app = kv::GetGlobalVars()->GetSubAppInfo();
    if (app && app->ReadSysConfigValue("PayTaxes", "PayType", "").empty()) kv::GetGlobalSysConfig()->SetPayType(1);
}

// The employees hired in the income month; the others were hired at the
// start of its year (so that the year's basic-deduction list can name them)
// and have wages in every month of it.
constexpr int kDemoNewHires = 5;
// Who carries the demo's health insurance, and the month's premium.
constexpr int kDemoPolicyHolder = 0;
constexpr const char* kDemoHealthPremium = "200.00";

const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周"};
const char* const kGivenNames[] = {"伟", "芳", "娜", "敏", "静", "磊", "洋", "艳", "勇", "军"};

// The i-th employee (from 0): a resident with an identity card, whose sex
// is the number's, taking the basic deduction.
IPtr<kv::INsrItem> DemoEmployee(kv::ITaxNsrManager& staff, int i, kv::TDate hired) {
    IPtr<kv::INsrItem> n = staff.NewNsrItem();
    const std::string fifteen = kv::Format("330203%.2d%.2d%.2d%.3d", {70 + i % 25, 1 + i % 12, 1 + i % 28, 100 + i});
    const std::string number = kv::GetGlobalBaseFuncs()->IDNumber15To18(fifteen);
    n->SetZZLX("201");
    n->SetZZHM(number);
    n->SetXM(std::string(kSurnames[i % 10]) + kGivenNames[i / 10 % 10] + (i >= 10 ? kGivenNames[i % 10] : ""));
    n->SetGH(kv::Format("%03d", {i + 1}));
    n->SetGJ("156");
    n->SetXB(kv::GetGlobalBaseFuncs()->SexOfIDNumber(number));
    n->SetCSNY(kv::TDate(kv::EncodeDate(1970 + i % 25, 1 + i % 12, 1 + i % 28)));
    n->SetRZSGLX(10);
    n->SetRZSGRQ(hired);
    n->SetLXDH(kv::Format("138%08d", {i + 1}));
    n->SetSFKCJCFY(1);
    return n;
}

bool AddDemoStaff(TDemoReport& report, std::string& error) {
    IPtr<kv::ITaxNsrManager> staff = kv::GetTaxNsrManager();
    if (!staff || staff->Init(nullptr, nullptr) != 0) {
        error = staff ? kv::ErrorWords(*staff->GetLastError()) : "创建纳税人管理接口失败！";
        return false;
    }
    const int had = staff->GetNsrItems()->GetCount();
    if (had < kDemoEmployees) {
        IPtr<kv::INsrItems> list = staff->NewNsrItems();
        const kv::TDate hired(kv::GetGlobalBaseFuncs()->MonthFirstDay(report.Month));
        const kv::TDate thisYear(kv::GetGlobalBaseFuncs()->MonthFirstDay(report.Month.substr(0, 4) + "01"));
        for (int i = had; i < kDemoEmployees; ++i)
            list->AddNsr(DemoEmployee(*staff, i, i < kDemoEmployees - kDemoNewHires ? thisYear : hired).get());
        if (staff->SaveObjects(list.get(), "SAVETYPE=INSERT;", false, nullptr) != 0) {
            error = kv::ErrorWords(*staff->GetLastError());
            return false;
        }
        report.Lines.push_back(kv::Format("人员信息采集：新增人员 %d 名。", {kDemoEmployees - had}));
    }
    report.Persons = staff->GetNsrItems()->GetCount();
    return true;
}

// Employees not yet submitted go to the tax office before the month is
// calculated, so that the return names persons the office knows.
bool SubmitDemoStaff(TDemoReport& report, std::string& error) {
    IPtr<kv::ITaxNsrManager> staff = kv::GetTaxNsrManager();
    IPtr<kv::INsrItems> all = staff->GetNormalNsrItems(), pending = staff->NewNsrItems();
    for (int i = 0; i < all->GetCount(); ++i)
        if (all->GetNsrItem(i)->GetSBZT() != 2) pending->AddNsr(all->GetNsrItem(i).get());
    if (pending->GetCount() == 0) return true;
    if (staff->DeclareNSRJCXXToCloud(pending.get(), "", nullptr) != 0) {
        error = kv::ErrorWords(*staff->GetLastError());
        return false;
    }
    int submitted = 0;
    for (int i = 0; i < pending->GetCount(); ++i) submitted += pending->GetNsrItem(i)->GetSBZT() == 2;
    report.Lines.push_back(kv::Format("人员信息报送：报送 %d 名，成功 %d 名。", {pending->GetCount(), submitted}));
    return true;
}

// The donors of the month: the employee, the recipient and its taxpayer
// number, the amount and the deduction-ratio code (2 in full, 1 up to 30 %
// of the income); each donation is deducted in full from the wage.
struct TDemoDonation {
    int Employee;
    const char* Recipient;
    const char* RecipientNumber;
    int Amount;
    int Ratio;
};
const TDemoDonation kDemoDonations[] = {{10, "中国红十字会总会", "53100000500021676K", 500, 2},
                                        {20, "宁波市慈善总会", "53330200501845721D", 1000, 1}};
static_assert(std::size(kDemoDonations) == std::size(kDemoDonationVouchers));

// The demo employee's staff number: by it, not by its place in the
// register, which lists the last changed first.
std::string DemoStaffNumber(int employee) { return kv::Format("%03d", {employee + 1}); }

// The demo employee a person is (from 0), -1 for a person the clerk added.
int DemoEmployeeOf(kv::INsrItem& n) {
    const int number = kv::StrToIntDef(n.GetGH(), 0);
    return n.GetGH() == DemoStaffNumber(number - 1) && number >= 1 && number <= kDemoEmployees ? number - 1 : -1;
}

const TDemoDonation* DonationOf(int employee) {
    for (const TDemoDonation& d : kDemoDonations)
        if (d.Employee == employee) return &d;
    return nullptr;
}

// The month's donation schedule, saved with the wages it explains.
bool SaveDemoDonations(kv::INsrItems& staff, const std::string& month, std::string& error) {
    IPtr<kv::IARU_ScheduleManager> schedules = kv::ARU_ScheduleManager();
    if (!schedules) {
        error = "创建附表管理接口失败！";
        return false;
    }
    IPtr<kv::IARU_ZYKCDJZZCSummaryItems> list = schedules->NewSummaryItems();
    for (size_t i = 0; i < std::size(kDemoDonations); ++i) {
        const TDemoDonation& d = kDemoDonations[i];
        IPtr<kv::IARU_ZYKCDJZZCItem> donation = schedules->NewDonation();
        donation->SetSDXM("0101");
        donation->SetJZPZH(kDemoDonationVouchers[i]);
        donation->SetSZDWMC(d.Recipient);
        donation->SetSZDWNSRSBH(d.RecipientNumber);
        donation->SetJZRQ(month.substr(0, 4) + "-" + month.substr(4, 2) + "-05");
        donation->SetJZJE(Currency(d.Amount));
        donation->SetKCBL(d.Ratio);
        donation->SetKCJE(Currency(d.Amount));
        IPtr<kv::IARU_ZYKCDJZZCSummaryItem> summary = schedules->NewSummaryItem();
        summary->SetNsrItem(staff.GetNsrItemByGH(DemoStaffNumber(d.Employee)).get());
        summary->SetSSQ(month);
        summary->GetItems()->Add(donation.get());
        list->Add(summary.get());
    }
    if (schedules->SaveSchedule(list.get()) != 0) {
        error = kv::ErrorWords(*schedules->GetLastError());
        return false;
    }
    return true;
}

// A month's wage of every demo employee on the staff by the month's end:
// pay from 4,000 to 29,000 yuan by the employee's number with the usual
// social insurance and housing fund shares of the employee; in the month
// shown also the health insurance premium and the donation schedule of the
// donors; in one transaction. A month that holds wage rows already keeps
// them.
bool EnterDemoWages(const std::string& month, bool shown, TDemoReport& report, std::string& error) {
    IPtr<kv::IARU_YKYJ_TaxItemManagerGZXJ> wages = kv::GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
    IPtr<kv::IDBQuery> held = kv::GetGlobalDBMechanism()->NewQuery();
    const int32_t agent = kv::GetGlobalVars()->GetKjywrInfo()->GetKJYWRID();
    const std::string count = kv::FormatSQL("SELECT COUNT(*) FROM %s WHERE KJYWRID = %d AND SDYF = %q",
                                            {wages->GetTableName(), agent, month});
    if (!held->OpenSQL(count)) {
        error = held->GetLastError();
        return false;
    }
    if (const int rows = held->GetFields()->GetField(0)->AsInteger(); rows > 0) {
        report.Lines.push_back(kv::Format("正常工资薪金所得：本月已有 %d 条，保留。", {rows}));
        return true;
    }
    IPtr<kv::INsrItems> staff = kv::GetTaxNsrManager()->GetNsrItems();
    IPtr<kv::IARU_YKYJ_TaxItems> rows = wages->NewTaxItems();
    const kv::TDateTime monthEnd = kv::GetGlobalBaseFuncs()->MonthLastDay(month);
    for (int at = 0; at < staff->GetCount(); ++at) {
        IPtr<kv::INsrItem> person = staff->GetNsrItem(at);
        const int i = DemoEmployeeOf(*person);
        if (i < 0 || person->GetRZSGRQ().Value > monthEnd.Value) continue;
        IPtr<kv::IARU_YKYJ_TaxItem> row;
        if (wages->NewTaxItem(row, "0101") != 0) {
            error = kv::ErrorWords(*wages->GetLastError());
            return false;
        }
        const Currency pay(4000 + 500 * (i % 51));
        row->SetNSRID(person->GetNSRID());
        row->SetSRE(pay);
        const std::pair<const char*, int> shares[] = {{"BQZXKC.JBYLAOBXF", 800}, {"BQZXKC.JBYLBXF", 200},
                                                        {"BQZXKC.SYBXF", 50}, {"BQZXKC.ZFGJJ", 700}};
        for (const auto& [column, tenThousandths] : shares)
            row->SetPropAsTextByName(column, (pay * tenThousandths / 10000).Round(2).ToString());
        if (shown && i == kDemoPolicyHolder) row->SetPropAsTextByName("BQQTKC.SYJKBX", kDemoHealthPremium);
        if (const TDemoDonation* d = shown ? DonationOf(i) : nullptr)
            row->SetPropAsTextByName("ZYKCDJZE", Currency(d->Amount).ToString());
        row->Calc("");
        rows->AddTaxItem(row.get());
    }
    kv::TDBTransaction transaction(kv::GetGlobalDBMechanism().get());
    std::string insert = "SAVETYPE=INSERT;";
    if (wages->SaveObjects(rows.get(), insert, nullptr) != 0) {
        error = kv::ErrorWords(*wages->GetLastError());
        return false;
    }
    if (shown && !SaveDemoDonations(*staff, month, error)) return false;
    if (!transaction.Commit()) {
        error = kv::GetGlobalDBMechanism()->GetLastError();
        return false;
    }
    report.Wages = rows->GetCount();
    report.Lines.push_back(kv::Format("正常工资薪金所得：录入 %d 条。", {report.Wages}));
    if (shown) report.Lines.push_back(kv::Format("公益慈善捐赠附表：填写捐赠 %d 条。", {int(std::size(kDemoDonations))}));
    return true;
}

// Two non-residents the company pays: a consultant's fee and a dividend.
struct TDemoNonResident {
    const char* Name;
    const char* Passport;
    const char* Country;
    const char* Item;  // the income item of the month's row
    int Income;
    std::pair<const char*, const char*> Relief;  // what the row claims: a reduction, a treaty rate
};
const TDemoNonResident kDemoNonResidents[] = {{"John Smith", "E12345678", "840", "0401", 20000, {"JMSE", "500"}},
                                              {"Anna Berg", "E87654321", "752", "0701", 5000, {"XDSL", "10"}}};

IPtr<kv::INsrItem> DemoNonResident(kv::ITaxNsrManager& staff, const TDemoNonResident& d, int number) {
    IPtr<kv::INsrItem> n = staff.NewNsrItem();
    n->SetZZLX("208");
    n->SetZZHM(d.Passport);
    n->SetXM(d.Name);
    n->SetGH(kv::Format("F%02d", {number}));
    n->SetGJ(d.Country);
    n->SetXB(number % 2 ? 1 : 2);
    n->SetCSNY(kv::TDate(kv::EncodeDate(1980 + number, 3, 1)));
    n->SetRZSGLX(29);
    n->SetWJR_SSSY(number == 1 ? "20" : "40");
    // The only reduction the relief dictionaries list for his income is the
    // disabled persons': a person who claims one is marked disabled, with
    // his certificate's number.
    if (d.Relief.first == std::string("JMSE")) {
        n->SetSFCJ(true);
        n->SetCJZH(std::string(d.Passport) + "41");
    }
    return n;
}

// The month's non-residents' rows, entered as a clerk would through the
// kinds' managers, unfiled; only where the non-residents' module is installed.
bool EnterDemoNonResidents(TDemoReport& report, std::string& error) {
    IPtr<kv::IARU_FJM_CategoryManager> facade = kv::GetFJMCategoryManager();
    if (!facade) return true;
    IPtr<kv::ITaxNsrManager> staff = kv::GetTaxNsrManager();
    IPtr<kv::INsrItems> added = staff->NewNsrItems();
    int number = 0;
    for (const TDemoNonResident& d : kDemoNonResidents) {
        ++number;
        if (staff->GetNsrItems()->IndexOfZZLXZZHM("208", d.Passport) < 0)
            added->AddNsr(DemoNonResident(*staff, d, number).get());
    }
    if (added->GetCount() > 0) {
        if (staff->SaveObjects(added.get(), "SAVETYPE=INSERT;", false, nullptr) != 0 ||
            staff->DeclareNSRJCXXToCloud(added.get(), "", nullptr) != 0) {
            error = kv::ErrorWords(*staff->GetLastError());
            return false;
        }
    }
    const std::pair<IPtr<kv::IARU_FJM_TaxItemManager>, const TDemoNonResident*> rows[] = {
        {kv::ARU_FJM_TaxItemManagerLWBC(), &kDemoNonResidents[0]}, {kv::ARU_FJM_TaxItemManagerLGH(), &kDemoNonResidents[1]}};
    int entered = 0;
    for (const auto& [kind, d] : rows) {
        if (!kind || kind->GetTotalRS() > 0) continue;
        IPtr<kv::INsrItem> person = staff->GetNsrItems()->GetNsrItem(staff->GetNsrItems()->IndexOfZZLXZZHM("208", d->Passport));
        IPtr<kv::IARU_FJM_TaxItem> row;
        if (!person || kind->NewTaxItem(row, d->Item) != 0) {
            error = person ? kv::ErrorWords(*kind->GetLastError()) : "非居民人员未能登记。";
            return false;
        }
        row->SetNSRID(person->GetNSRID());
        row->SetPropAsTextByName("SRE", Currency(d->Income).ToString());
        row->SetPropAsTextByName(d->Relief.first, d->Relief.second);
        row->CalcTax("");
        IPtr<kv::IARU_FJM_TaxItems> list = kind->NewTaxItems();
        list->AddTaxItem(row.get());
        if (kind->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr) != 0) {
            error = kind->GetCaption() + "：" + kv::ErrorWords(*kind->GetLastError());
            return false;
        }
        ++entered;
    }
    if (entered) report.Lines.push_back(kv::Format("非居民所得：录入 %d 条，未申报。", {entered}));
    report.Persons = staff->GetNsrItems()->GetCount();
    return true;
}

// The month's classified income, one row of each kind for the first
// resident employees, entered through the kinds' managers and unfiled;
// only where the classified-income module is installed.
struct TDemoClassified {
    IPtr<kv::IARU_FLSD_TaxItemManager> Kind;
    const char* Item;  // empty: the kind's own income item
    int Income;
    std::vector<std::pair<const char*, std::string>> Claims = {};  // what the row claims besides
    std::string TDemoClassifiedPersons::*Person = nullptr;         // whose schedule explains the claim
};

bool EnterDemoClassifiedIncome(TDemoReport& report, std::string& error) {
    if (!kv::GetFLSDCategoryManager()) return true;
    // The interest is partly exempt, the prize deducts a donation of up to
    // 30 % of it; the schedules explain both and the equity transfer.
    const std::string donation = Currency(kDemoClassifiedDonation).ToString();
    const std::string limited = kv::IntToStr(kv::GetCodeDictService()->GetYXLZJZECodeDict()->GetLZBLCode_30());
    const TDemoClassified rows[] = {
        {kv::ARU_FLSD_TaxItemManagerLGH(), "", 8000, {{"MSSD", Currency(2000).ToString()}}, &TDemoClassifiedPersons::Exempt},
        {kv::ARU_FLSD_TaxItemManagerCCZL(), "", 3600},
        {kv::ARU_FLSD_TaxItemManagerCCZRSD(), "0905", 50000, {}, &TDemoClassifiedPersons::Transfer},
        {kv::ARU_FLSD_TaxItemManagerORSD(), "", 2000, {{"JZLX", limited}, {"SJJZE", donation}, {"ZYKCJZE", donation}},
         &TDemoClassifiedPersons::Donor}};
    TDemoClassifiedPersons persons;
    IPtr<kv::INsrItems> staff = kv::GetTaxNsrManager()->GetNsrItems();
    int entered = 0, employee = 0;
    for (const TDemoClassified& r : rows) {
        while (employee < staff->GetCount() && staff->GetNsrItem(employee)->GetZZLX() != "201") ++employee;
        if (!r.Kind || employee >= staff->GetCount()) break;
        IPtr<kv::INsrItem> person = staff->GetNsrItem(employee++);
        if (r.Person) persons.*r.Person = person->GetNSRID();
        if (r.Kind->GetSumRS() > 0) continue;
        IPtr<kv::IARU_FLSD_TaxItem> row;
        if (r.Kind->NewTaxItem(row) != 0 ||
            r.Kind->UpdateNsrInfo(person->GetNSRID(), row.get(), true, 0, 0) != 0) {
            error = r.Kind->GetKindCaption() + "：" + kv::ErrorWords(*r.Kind->GetLastError());
            return false;
        }
        if (*r.Item) row->SetSDXM(r.Item);
        row->SetPropAsTextByName("SRE", Currency(r.Income).ToString());
        for (const auto& [prop, value] : r.Claims) row->SetPropAsTextByName(prop, value);
        if (r.Person == &TDemoClassifiedPersons::Donor) persons.DonorItem = row->GetSDXM();
        row->CalcTax("");
        IPtr<kv::IARU_FLSD_TaxItems> list = r.Kind->NewTaxItems();
        list->AddTaxItem(row.get());
        if (r.Kind->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr) != 0) {
            error = r.Kind->GetKindCaption() + "：" + kv::ErrorWords(*r.Kind->GetLastError());
            return false;
        }
        ++entered;
    }
    if (entered) report.Lines.push_back(kv::Format("分类所得：录入 %d 条，未申报。", {entered}));
    return FillDemoClassifiedSchedules(persons, report, error);
}

// The commercial health insurance of the first employee, explained by
// the policy behind it in the month's schedule.
bool AddDemoPolicy(TDemoReport& report, std::string& error) {
    IPtr<kv::IARU_YKYJ_SYJKBXManager> health = kv::GetYKYJCategoryManager()->GetSYJKBXManager();
    IPtr<kv::INsrItem> holder = kv::GetTaxNsrManager()->GetNsrItems()->GetNsrItemByGH(DemoStaffNumber(kDemoPolicyHolder));
    if (!health || health->Init(report.Month, 0, false) != 0) {
        error = health ? kv::ErrorWords(*health->GetLastError()) : "创建商业健康保险附表管理接口失败！";
        return false;
    }
    IPtr<kv::IARU_YKYJ_SYJKBXSummaryItem> entry =
        holder ? health->GetSummaryItems()->GetSummaryItemByNsrid(holder->GetNSRID()) : nullptr;
    // A month entered by an earlier run keeps the policy it holds.
    if (!entry || entry->GetItems()->GetCount() > 0) return true;
    IPtr<kv::IARU_YKYJ_SYJKBXItem> policy = health->NewItem();
    IPtr<kv::IBaseFuncs> funcs = kv::GetGlobalBaseFuncs();
    policy->SetKJYWRID(entry->GetKJYWRID());
    policy->SetNsr(holder.get());
    policy->SetSDYF(report.Month);
    policy->SetQSRQ(funcs->MonthFirstDay(report.Month));
    policy->SetZZRQ(funcs->MonthLastDay(report.Month));
    policy->SetSYSBM("201800000000000011");
    policy->SetBDSXRQ(kv::EncodeDate(2024, 1, 1));
    policy->SetNDBF(kv::Currency(2400));
    policy->SetYDBF(kv::Currency(200));
    policy->SetBQKCJE(kv::Currency(200));
    entry->GetItems()->Add(policy.get());
    if (health->SaveObject(entry.get(), "") != 0) {
        error = kv::ErrorWords(*health->GetLastError());
        return false;
    }
    report.Lines.push_back("商业健康保险附表：填写保单 1 条。");
    return true;
}

// An equity-award instalment filing of the first two employees, not yet
// sent; a month that has one keeps it.
bool AddDemoInstalmentFiling(TDemoReport& report, std::string& error) {
    IPtr<kv::IARU_YHBA_FQBADeclareInfoMgr> heads = kv::ARU_YHBA_FQBADeclareInfoMgr();
    IPtr<kv::IARU_YHBA_FQBAManager> rows = kv::ARU_YHBA_FQBAManager();
    if (!heads || !rows) return true;  // the preferential-filing module is not installed
    IPtr<kv::IARU_YHBA_FQBADeclareInfos> month;
    if (heads->LoadObjects(month, report.Month, nullptr) != 0) {
        error = kv::ErrorWords(*heads->GetLastError());
        return false;
    }
    for (int i = 0; i < month->GetCount(); ++i)
        if (month->GetDeclareInfo(i)->GetFQBALB() == kv::kFQBA_GQJL) return true;
    IPtr<kv::IARU_YHBA_FQBADeclareInfo> head;
    kv::FQBADeclareMgrOfKind(*heads, kv::kFQBA_GQJL)->NewDeclareInfo(head);
    head->SetFQBALB(kv::kFQBA_GQJL);
    const std::pair<const char*, const char*> company[] = {
        {"DZ", "浙江省宁波市海曙区演示路1号"}, {"LXR", "陈会计"},      {"DH", "0574-87000000"},
        {"GBZE", "5000000"},                       {"MGJG", "2.5"},        {"GXJSQYZSBH", "GR202033000123"},
        {"GQJGQDFF", "2"}};
    for (const auto& [prop, value] : company) head->SetPropAsTextByName(prop, value);
    IPtr<kv::IARU_YHBA_FQBADeclareInfos> list;
    heads->NewDeclareInfos(list);
    list->AddDeclareInfo(head.get());
    if (heads->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr) != 0) {
        error = "分期备案：" + kv::ErrorWords(*heads->GetLastError());
        return false;
    }
    IPtr<kv::INsrItems> staff = kv::GetTaxNsrManager()->GetNsrItems();
    IPtr<kv::IARU_YHBA_FQBAItems> awards;
    rows->NewItems(awards);
    for (int i = 0; i < 2 && i < staff->GetCount(); ++i) {
        IPtr<kv::IARU_YHBA_FQBAItem> row;
        rows->NewItem(kv::kFQBA_GQJL, row);
        row->SetFQBALB(kv::kFQBA_GQJL);
        row->SetKJYWRID(head->GetKJYWRID());
        row->SetWYSBH(head->GetWYSBH());
        row->SetSDYF(head->GetSDYF());
        row->SetNSR(staff->GetNsrItemByGH(DemoStaffNumber(i)).get());
        const std::string shares = i == 0 ? "10000" : "6000", taxable = i == 0 ? "25000" : "15000";
        const std::string tax = i == 0 ? "2480" : "1380";
        const std::pair<const char*, std::string> award[] = {
            {"GQJLSJ", kv::IsoDate(kv::GetGlobalBaseFuncs()->MonthFirstDay(report.Month))},
            {"CGFS", shares}, {"CGBL", i == 0 ? "0.2" : "0.12"}, {"JSJG", taxable}, {"YNSSDE", tax},
            {"JXJNSE_1", tax}, {"JXJNSJ_1", report.Month.substr(0, 4) + "-12-31"}};
        for (const auto& [prop, value] : award) row->SetPropAsTextByName(prop, value);
        awards->AddFQBAItem(row.get());
    }
    if (rows->SaveObjects(kv::kFQBA_GQJL, awards.get(), "SAVETYPE=INSERT;", nullptr) != 0) {
        error = "分期备案：" + kv::ErrorWords(*rows->GetLastError());
        return false;
    }
    report.Lines.push_back("分期备案：股权奖励分期缴纳备案 1 份（2 人），待发送。");
    return true;
}

// ---- the special additional deductions a clerk collected ----------------------------------

void SetProps(kv::IBusinessObject& row, std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const auto& [prop, value] : values) row.SetPropAsTextByName(prop, value);
}

// A main record of a kind holding one row, for the person's year.
template <class ZB>
IPtr<ZB> OneRowRecord(kv::IARU_ZXFJKC_KindManager& kind, kv::INsrItem& nsr, const std::string& year,
                      std::initializer_list<std::pair<const char*, std::string>> values) {
    IPtr<kv::IARU_ZXFJKC_SBZB> zb = kind.NewZB();
    zb->SetNsrItem(&nsr);
    zb->SetKCND(year);
    IPtr<kv::IARU_ZXFJKC_SBMXB> row = kind.NewMXB();
    row->SetNsrId(nsr.GetNSRID());
    SetProps(*row, {{"Source", "1"}, {"KCYXQQ", year + "-01-01"}, {"KCYXQZ", year + "-12-31"}});
    SetProps(*row, values);
    zb->GetMXBItems()->Add(row.get());
    return kv::Supports<ZB>(zb);
}

// The first employees' children's education and continuing education,
// housing rent, support of a parent and a housing loan, saved, submitted and fetched back as the clerk would in the
// deduction view. An earlier run's records stay. The employees are the
// demo's own by their staff numbers: the register lists the last changed
// first, so by position a later run would give them to the clerk's own
// persons. Only what went wrong is reported; the month stays as it is.
void AddDemoDeductions(TDemoReport& report) {
    IPtr<kv::IARU_ZXFJKC_ZrrXXManager> persons = kv::GetZXFJKCZrrXXManager();
    IPtr<kv::INsrItems> staff = kv::GetTaxNsrManager()->GetNsrItems();
    if (!persons || !staff || staff->GetCount() < 3) return;
    const std::string year = report.Month.substr(0, 4);
    IPtr<kv::IARU_ZXFJKC_ZRRXXItems> added = persons->NewItems();
    for (int i = 0; i < 3; ++i) {
        IPtr<kv::INsrItem> nsr = staff->GetNsrItemByGH(kv::Format("%03d", {i + 1}));
        IPtr<kv::IARU_ZXFJKC_ZRRXXItem> person;
        if (!nsr || persons->LoadItem(year, nsr.get(), person) != 0 || !person) continue;
        if (person->GetZNJYZB() || person->GetZFZJZB() || person->GetSYLRZB()) continue;
        if (i == 0)
            person->SetZNJYZB(OneRowRecord<kv::IARU_ZXFJKC_ZNJYZB>(
                                  *kv::GetZXFJKCZNJYManager(), *nsr, year,
                                  {{"ZNXM", nsr->GetXM().substr(0, 3) + "小明"}, {"GX", "2"}, {"ZNZZLX", "201"},
                                   {"ZNZZHM", "330203201506011012"},
                                   {"ZNCSNY", "2015-06-01"}, {"ZNGJDQ", "156"}, {"SJYJD", "20"},
                                   {"SJYRQQ", "2021-09-01"}, {"JDGJDQ", "156"}, {"JDXX", "宁波市实验小学"},
                                   {"FPBL", "100"}})
                                  .get());
        if (i == 0) {
            IPtr<kv::IARU_ZXFJKC_JTCYManger> families = kv::GetZXFJKCJTCYManager();
            IPtr<kv::IARU_ZXFJKC_NsrJTItem> family = families->NewFamilyItem();
            IPtr<kv::IARU_ZXFJKC_JTCYItem> spouse = families->NewSpouseItem(nsr.get());
            family->SetNsrItem(nsr.get());
            family->SetKCND(year);
            spouse->SetKCND(year);
            SetProps(*spouse, {{"XM", "林芳"}, {"ZZLX", "201"}, {"ZZHM", "330203197203151027"}, {"GJDQ", "156"}});
            family->SetHasSpouse(true);
            family->GetMembers()->Add(spouse.get());
            person->SetJTCYItem(family.get());
        }
        if (i == 0)
            person->SetJXJYZB(OneRowRecord<kv::IARU_ZXFJKC_JXJYZB>(
                                  *kv::GetZXFJKCJXJYManager(), *nsr, year,
                                  {{"RXSJ", "2022-09-01"}, {"BYSJ", "2026-06-30"}, {"JYJD", "14"}})
                                  .get());
        if (i == 1)
            person->SetZFZJZB(OneRowRecord<kv::IARU_ZXFJKC_ZFZJZCZB>(
                                  *kv::GetZXFJKCZFZJZCManager(), *nsr, year,
                                  {{"GZCS", "330200"}, {"CZFLX", "0"}, {"CZFMC", "陈房东"}, {"CZFZZLX", "201"},
                                   {"CZFTYSHXYDM", kv::GetGlobalBaseFuncs()->IDNumber15To18("330203600101123")},
                                   {"ShengDm", "330000"}, {"ShiDm", "330200"}, {"QxDm", "330203"},
                                   {"FWXXDZ", "中山西路100号"}, {"ZFZLHTBH", "ZL" + year + "001"},
                                   {"ZLRQQ", year + "-01-01"}, {"ZLRQZ", year + "-12-31"}})
                                  .get());
        if (i == 2) {
            IPtr<kv::IARU_ZXFJKC_SYLRZB> elderly = OneRowRecord<kv::IARU_ZXFJKC_SYLRZB>(
                *kv::GetZXFJKCSYLRManager(), *nsr, year,
                {{"XM", "王建国"}, {"ZZLX", "201"},
                 {"ZZHM", kv::GetGlobalBaseFuncs()->IDNumber15To18("330203500301111")}, {"GJDQ", "156"},
                 {"YNSRGX", "5"}, {"CSRQ", "1950-03-01"}});
            // An only child takes the whole deduction.
            SetProps(*elderly, {{"NSRSF", "10"}, {"FTFS", ""}, {"BNDYKCJE", "3000"}});
            person->SetSYLRZB(elderly.get());
            IPtr<kv::IARU_ZXFJKC_ZFDKZCZB> loan = OneRowRecord<kv::IARU_ZXFJKC_ZFDKZCZB>(
                *kv::GetZXFJKCZFDKZCManager(), *nsr, year,
                {{"ShengDm", "330000"}, {"ShiDm", "330200"}, {"QxDm", "330203"}, {"XXDZ", "解放南路8号2单元301室"},
                 {"FWZSLX", "02"}, {"FWZSBH", "浙(2018)宁波市不动产权第0012345号"}, {"JKR", "1"}, {"KCBL", "100"}});
            if (IPtr<kv::IARU_ZXFJKC_ZFDKZCMXB> house = kv::Supports<kv::IARU_ZXFJKC_ZFDKZCMXB>(loan->GetMXBItems()->GetMXB(0))) {
                IPtr<kv::IARU_ZXFJKC_DKFSItem> fund = house->GetGJJLoan();
                fund->SetDKHTBH("GJJ2018052001");
                fund->SetSCHKRQ(kv::StrToDateEx("2018-06-20"));
                fund->SetDKQX(240);
                fund->SetJRJGMC("宁波市住房公积金管理中心");
            }
            person->SetZFDKZB(loan.get());
        }
        if (persons->SaveItem(person.get(), "SAVETYPE=INSERT;") != 0) {
            report.Lines.push_back("专项附加扣除：" + nsr->GetXM() + "未能保存：" + kv::ErrorWords(*persons->GetLastError()));
            continue;
        }
        added->Add(person.get());
    }
    if (added->GetCount() == 0) return;
    IPtr<kv::IARU_ZXFJKC_ZRRXXItems> toSubmit;
    const int checked = persons->CheckBeforeSubmit(added.get(), toSubmit, nullptr, nullptr, [](bool, int) { return true; });
    if (checked != 0 || !toSubmit || persons->Submit(toSubmit.get(), nullptr, nullptr) != 0 ||
        persons->GetFeedback(toSubmit.get(), nullptr, nullptr) != 0) {
        report.Lines.push_back("专项附加扣除：采集" + kv::IntToStr(added->GetCount()) + "人，报送未完成。");
        return;
    }
}

// A non-listed company's deferred-tax filing of stock options for the first
// two employees, not yet sent; a month that has one keeps it.
bool AddDemoDeferredFiling(TDemoReport& report, std::string& error) {
    IPtr<kv::IARU_YHBA_DYBAManager> manager = kv::ARU_YHBA_DYBAManager();
    IPtr<kv::IARU_YHBA_DYBAItemManager> kind = manager ? manager->GetItemManager("DYBA01") : nullptr;
    if (!kind) return true;  // the preferential-filing module is not installed
    IPtr<kv::IARU_YHBA_DYBADeclareItems> month = manager->NewDeclareItems();
    IPtr<kv::IARU_YHBA_DYBAQueryCondition> condition = manager->NewQueryCondition();
    condition->SetSDYF(report.Month);
    condition->SetBALB("DYBA01");
    if (manager->LoadObjects(month, condition.get(), nullptr) != 0) {
        error = "递延纳税备案：" + kv::ErrorWords(*manager->GetLastError());
        return false;
    }
    if (month->GetCount() > 0) return true;
    IPtr<kv::IARU_YHBA_DYBADeclareItem> head;
    kind->NewDeclareInfo(head);
    const std::pair<const char*, const char*> facts[] = {{"LXR", "陈会计"}, {"LXDH", "13800571234"},
                                                         {"GQJLFSGPQQ", "1"}, {"LYPJRS", "20"}};
    for (const auto& [prop, value] : facts) head->SetPropText(prop, value);
    IPtr<kv::IARU_YHBA_DYBADeclareItems> list = manager->NewDeclareItems();
    list->AddDeclareItem(head.get());
    if (manager->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr) != 0) {
        error = "递延纳税备案：" + kv::ErrorWords(*manager->GetLastError());
        return false;
    }
    IPtr<kv::INsrItems> staff = kv::GetTaxNsrManager()->GetNsrItems();
    IPtr<kv::IARU_YHBA_DYBAItems> rows = manager->NewItems();
    for (int i = 0; i < 2 && i < staff->GetCount(); ++i) {
        IPtr<kv::IARU_YHBA_DYBAItem> row;
        kind->NewItem(head.get(), "DYBA0101", row);
        row->SetNSR(staff->GetNsrItemByGH(DemoStaffNumber(i)).get());
        const std::pair<const char*, const char*> option[] = {
            {"SYR", "2020-03-16"}, {"XQR", "2022-03-16"}, {"KCSR", "2023-03-17"},
            {"QDCB", i == 0 ? "30000" : "18000"}, {"GS", i == 0 ? "10000" : "6000"}, {"CGBL", i == 0 ? "0.2" : "0.12"}};
        for (const auto& [prop, value] : option) row->SetPropValue(prop, value);
        rows->AddDYBAItem(row.get());
    }
    if (rows->GetCount() > 0 && kind->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr) != 0) {
        error = "递延纳税备案：" + kv::ErrorWords(*kind->GetLastError());
        return false;
    }
    report.Lines.push_back("递延纳税备案：非上市公司股票期权递延纳税备案 1 份（2 人），待发送。");
    return true;
}

// The month's earlier months are read into the base of its cumulative
// figures first, as the calculation view does after January.
bool CalculateDemoMonth(TDemoReport& report, std::string& error) {
    IPtr<kv::IYKYJTaxCalcManager> calc = kv::YKYJTaxCalcManager();
    if (!calc) {
        error = "创建预扣预缴累计不平均计税管理接口失败！";
        return false;
    }
    IPtr<kv::IYKYJPreviousTaxManager> previous = kv::YKYJPreviousTaxManager();
    IPtr<kv::IYKYJPreviousTaxItems> base;
    if (previous && report.Month.substr(4) != "01" && !previous->HasCurrentDataDownloaded() &&
        previous->Download("", base, nullptr) == -1) {
        error = previous->GetLastError()->GetErrorMsg();
        return false;
    }
    if (!calc->Init(nullptr) || calc->CalcTax(nullptr) != 0 || !calc->Summarize(nullptr)) {
        error = kv::ErrorWords(*calc->GetLastError());
        return false;
    }
    report.Lines.push_back("税款计算：完成。");
    return true;
}

// Files the month and asks for its result once: the simulator answers at
// once unless it was told to keep the filing in process.
bool FileDemoMonth(kv::IYKYJDeclareManager& declare, kv::IARU_DeclareInfo& info, TDemoReport& report,
                   std::string& error) {
    if (declare.Declare(&info, nullptr) != 0) {
        error = kv::ErrorWords(*declare.GetLastError());
        return false;
    }
    report.Lines.push_back("申报：已发送申报。");
    if (declare.FeedBack(&info, nullptr) != 0) {
        error = kv::ErrorWords(*declare.GetLastError());
        return false;
    }
    report.Lines.push_back("获取反馈：" + info.GetSBFKXX());
    return true;
}

bool PaymentFailed(kv::ITaxPayG3Manager& pay, std::string& error) {
    error = kv::ErrorWords(*pay.GetLastError());
    return false;
}

// Pays the month as the payment view does: whether anything is to pay,
// the agreement, the arrears, the payment and its feedback.
bool PayDemoMonth(TDemoReport& report, std::string& error) {
    IPtr<kv::ITaxPayG3Manager> pay = kv::TaxPayG3Manager();
    if (!pay) {
        report.Lines.push_back("缴款：未安装缴款模块。");
        return true;
    }
    IPtr<kv::ITaxPayG3PCQueryCondition> period = pay->NewPCQueryCondition();
    period->SetSDYF_Q(report.Month);
    period->SetSDYF_Z(report.Month);
    bool needToPay = false;
    if (pay->AutoFeedBack(period.get(), needToPay, nullptr) != 0) return PaymentFailed(*pay, error);
    if (!needToPay) {
        report.Lines.push_back("缴款：" + kv::ErrorWords(*pay->GetLastError()));
        return true;
    }
    IPtr<kv::ITaxPayG3XYItems> agreements;
    if (pay->DownLoadXY(agreements, nullptr) != 0) return PaymentFailed(*pay, error);
    IPtr<kv::ITaxPayG3XYItem> agreement;
    for (int i = 0; !agreement && i < agreements->GetCount(); ++i) {
        IPtr<kv::ITaxPayG3XYItem> a;
        agreements->GetItem(i, a);
        if (a && a->GetSFYX()) agreement = a;
    }
    if (!agreement) {
        error = "没有生效的三方协议。";
        return false;
    }
    report.Lines.push_back("三方协议：" + agreement->GetYHHBMC() + " " + agreement->GetJKZH());
    IPtr<kv::ITaxPayG3PCItems> batches;
    if (pay->DownLoadMX(batches, period.get(), nullptr) != 0) return PaymentFailed(*pay, error);
    Currency due;
    for (int i = 0; i < batches->GetCount(); ++i) {
        IPtr<kv::ITaxPayG3PCItem> b;
        batches->GetItem(i, b);
        due += b->GetYBTSE();
    }
    report.Lines.push_back(kv::Format("获取欠税：%d 笔，合计 %s 元。", {batches->GetCount(), due.ToString(2)}));
    // 1: sent, but some outcome is not known yet; the feedback asks again.
    const int sent = pay->PayTax_YB(agreement.get(), batches, nullptr);
    if (sent == -1) return PaymentFailed(*pay, error);
    report.Lines.push_back(sent == 0 ? std::string("缴款：已发送缴款请求。") : "缴款：" + kv::ErrorWords(*pay->GetLastError()));
    const int fed = pay->FeedBack_YB(period.get(), batches.get(), nullptr);
    report.Lines.push_back("缴款反馈：" + kv::ErrorWords(*pay->GetLastError()));
    if (fed == -1) return PaymentFailed(*pay, error);
    return true;
}

// The special additional deductions the employees collected go into the
// month's wage rows, as the clerk's 预填专项附加扣除 does for every person.
bool PrefillDemoDeductions(const std::string& month, std::string& error) {
    IPtr<kv::IARU_ZXFJKC_CategoryManager> deductions = kv::GetZXFJKCCategoryManager();
    IPtr<kv::IARU_YKYJ_TaxItemManagerGZXJ> wages = kv::GetYKYJCategoryManager()->GetTaxItemManagerGZXJ();
    if (!deductions) return true;  // no deduction service installed
    IPtr<kv::INsrItems> staff = kv::GetTaxNsrManager()->GetNormalNsrItems();
    if (!deductions->RecalcDeductionAmounts(staff.get(), month.substr(0, 4), nullptr)) {
        error = "专项附加扣除：" + deductions->GetLastError()->GetErrorMsg();
        return false;
    }
    if (wages->ZxfjkcYT(staff.get(), "FW=0;FG=1;", nullptr) < 0) {
        error = "预填专项附加扣除：" + wages->GetLastError()->GetErrorMsg();
        return false;
    }
    return true;
}

// One month before the one shown, as the company did it then: its wages
// entered, the deductions pre-filled, the month calculated, filed, fed back
// and paid. A month filed before is left as it is.
bool SeedDemoMonth(const std::string& month, TDemoReport& report, std::string& error) {
    IPtr<kv::IYKYJDeclareManager> declare = kv::GetYKYJCategoryManager()->GetDeclareManager();
    const std::string name = kv::GetGlobalBaseFuncs()->FormatPeriod(month, "yyyy年MM月");
    TDemoReport steps;
    steps.Month = month;
    if (!declare->IsDeclared()) {
        IPtr<kv::IARU_DeclareInfo> info;
        if (!EnterDemoWages(month, false, steps, error) || !PrefillDemoDeductions(month, error) ||
            !CalculateDemoMonth(steps, error) || !(info = declare->GetDeclareInfo())) {
            if (error.empty()) error = declare->GetLastError()->GetErrorMsg();
            error = name + "：" + error;
            return false;
        }
        if (info->GetAllowedActions().Contains(kv::daDeclare) && !FileDemoMonth(*declare, *info, steps, error))
            return error = name + "：" + error, false;
        if (info->GetSBFKBZ() != 3) return error = name + "申报未成功：" + info->GetSBFKXX(), false;
    }
    if (!PayDemoMonth(steps, error)) return error = name + "：" + error, false;
    IPtr<kv::IARU_DeclareInfo> stored = declare->LoadData(month);
    if (!stored) return error = name + "：" + declare->GetLastError()->GetErrorMsg(), false;
    report.Lines.push_back(kv::Format("%s：%s，应补（退）税额 %s 元。",
                                      {name, stored->GetStateText(), stored->GetYBTSE().ToString(2)}));
    return true;
}

// The year before the month shown, January on: the company filed and paid
// each month, so that the month's cumulative figures, its copy of the month
// before and the amendment of an earlier month are what a real company sees.
// The month shown is the current month again afterwards.
bool SeedDemoYear(TDemoReport& report, std::string& error) {
    IPtr<kv::ISystemBusinessInfo> months = kv::GetGlobalSystemBusinessInfo();
    IPtr<kv::IBaseFuncs> funcs = kv::GetGlobalBaseFuncs();
    const std::string shown = report.Month;
    bool ok = true;
    for (std::string month = shown.substr(0, 4) + "01"; ok && month < shown; month = funcs->NextPeriod(month)) {
        ok = months->SwitchSDYF(month, nullptr);
        if (!ok) error = "切换所得月份失败：" + months->GetLastError()->GetErrorMsg();
        ok = ok && SeedDemoMonth(month, report, error);
    }
    if (months->GetSDYF() != shown && !months->SwitchSDYF(shown, nullptr) && ok) {
        error = "切换所得月份失败：" + months->GetLastError()->GetErrorMsg();
        return false;
    }
    return ok;
}

// Returns sent before and payments made before whose outcome is not known
// are asked about first, so that a return the office holds is never filed
// twice and one it never received can be filed again, and a payment is
// offered again only when the office says it was not paid. False when the
// office could not be asked.
bool AskAboutPendingWork(TDemoReport& report, std::string& error) {
    for (const kvhost::TPendingFiling& f : kvhost::ResolveAllPendingFilings(nullptr)) {
        if (!f.Error.empty() && !f.Resolved) {
            error = f.Month.empty() ? f.Error : kv::Format("%s月%s申报的反馈未能取得：%s", {f.Month, f.Report, f.Error});
            return false;
        }
        report.Lines.push_back(kv::Format("%s月%s申报（上次运行未取得结果）：%s。", {f.Month, f.Report, f.State}));
    }
    const kvhost::TPendingPayments payments = kvhost::ResolvePendingPayments(nullptr);
    if (payments.Asked > 0) report.Lines.push_back("缴款（上次运行未取得结果）：" + payments.Text);
    if (payments.Settled) return true;
    error = "缴款结果未能取得：" + payments.Text;
    return false;
}

// The month shown, from its staff on: the year before it filed and paid,
// then its own wages, schedules and filings entered (and calculated when it
// is to be filed).
bool EnterDemoMonth(TDemoReport& report, std::string& error, bool filing) {
    if (!SubmitDemoStaff(report, error)) return false;
    // Collected before the months, which deduct them from January on.
    AddDemoDeductions(report);
    return SeedDemoYear(report, error) && EnterDemoWages(report.Month, true, report, error) &&
           PrefillDemoDeductions(report.Month, error) && AddDemoPolicy(report, error) &&
           AddDemoInstalmentFiling(report, error) && AddDemoDeferredFiling(report, error) &&
           (!filing || CalculateDemoMonth(report, error)) && EnterDemoNonResidents(report, error) &&
           FillDemoNonResidentSchedules(report, error) && EnterDemoClassifiedIncome(report, error);
}

// [Platform] of the installation's Platform.ini, else the demo's default.
std::string DemoSetting(const kv::TMemIniFile& platform, const char* key, const char* fallback) {
    const std::string value = kv::Trim(platform.ReadString("Platform", key, ""));
    return value.empty() ? fallback : value;
}

}  // namespace

TDemoLogin DemoLogin() {
    kv::TMemIniFile platform;
    const std::string folder = kvhost::InstallationFolder();
    std::error_code ec;
    const std::string file = (std::filesystem::path(folder) / kvhost::kPlatformFile).string();
    if (!folder.empty() && std::filesystem::is_regular_file(file, ec)) platform.SetText(kv::LoadStringFromFile(file));
    return {DemoSetting(platform, "DemoAccount", "wangkuaiji"), DemoSetting(platform, "DemoPassword", "Demo@2026"),
            DemoSetting(platform, "DemoDeclarePassword", "20261101"), DemoSetting(platform, "LoginName", "王会计")};
}

bool RegisterDemoCompany(const std::string& credential, std::string& error) {
    try {
        IPtr<kv::IDKDJCompanyManager> companies = kv::GetDKDJCompanyManager();
        IPtr<kv::IKjywrInfos> registered = companies->GetCompanies();
        if (!registered) {
            error = kv::ErrorWords(*companies->GetErrorInfo());
            return false;
        }
        if (registered->FindByKJYWRBM(kDemoTaxNumber)) return true;
        IPtr<kv::INetManager> cloud = kv::GetGlobalVars()->GetCloudNetManager();
        if (!cloud || cloud->Init() != 0) {
            error = "演示企业注册失败：云服务不可用。";
            return false;
        }
        IPtr<kv::IRegisterInfo> info = companies->NewRegisterInfo();
        info->SetNSRSBH(kDemoTaxNumber);
        // Until a login, the request goes online with the run's credential.
        IPtr<kv::ISBMMManager> sbmm = kv::GetSBMMManager();
        const int state = companies->GetLoginState();
        sbmm->SetToken(credential);
        companies->SetLoginState(kv::kLoginDeclarePassword);
        IPtr<kv::IKjywrInfo> company = companies->RegisterCompany(info.get(), nullptr);
        companies->SetLoginState(state);
        sbmm->ClearToken();
        if (!company) {
            error = "演示企业注册失败：" + kv::ErrorWords(*companies->GetErrorInfo());
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool RunDemoReturn(TDemoReport& report, std::string& error, TDemoExtent extent) {
    try {
        UseDemoAgent();
        UseDemoPaymentPlatform();
        // The demo company files with the tax office from this installation
        // since the start of the year: its employees' earlier months come
        // from it, also when the clerk calculates the month on screen.
        if (IPtr<kv::IYKYJPreviousTaxManager> previous = kv::YKYJPreviousTaxManager())
            previous->SetTaxBaseSource(kv::TTaxBaseSource::tbsLocal);
        report.Month = kv::GetGlobalSystemBusinessInfo()->GetSDYF();
        if (!AddDemoStaff(report, error)) return false;
        if (!AskAboutPendingWork(report, error)) return false;
        IPtr<kv::IYKYJDeclareManager> declare = kv::GetYKYJCategoryManager()->GetDeclareManager();
        const bool filing = extent == TDemoExtent::Filed;
        if (declare->IsDeclared()) {
            report.Lines.push_back("本月已申报，不再重复录入。");
        } else if (!EnterDemoMonth(report, error, filing)) {
            return false;
        }
        IPtr<kv::IARU_DeclareInfo> info = declare->GetDeclareInfo();
        if (!info) {
            error = kv::ErrorWords(*declare->GetLastError());
            return false;
        }
        if (filing && info->GetAllowedActions().Contains(kv::daDeclare) &&
            !FileDemoMonth(*declare, *info, report, error))
            return false;
        if (filing && info->GetSBFKBZ() == 3 && !PayDemoMonth(report, error)) return false;
        // The payment changed the stored record.
        if (IPtr<kv::IARU_DeclareInfo> stored = declare->LoadData(report.Month)) info = stored;
        report.Tax = info->GetYBTSE().ToString(2);
        report.State = info->GetStateText();
        static const char* const kPaymentStates[] = {"未缴款", "缴款成功", "缴款失败", "无需缴款",
                                                     "缴款已冻结", "处理中", "状态不明"};
        const int32_t state = info->GetKKFKBZ();
        report.Payment = state >= 0 && state < 7 ? kPaymentStates[state] : "";
        report.Filed = info->GetSBBZ() == 2 && info->GetSBFKBZ() == 3;
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace kvdemo
