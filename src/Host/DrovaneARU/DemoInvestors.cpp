#include "DemoInvestors.h"

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_DBIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kvdemo {
namespace {

using kv::IPtr;

// As the simulator's demo seeds them: archive number DEMOTZZ00<i>, return
// SCJYDEMO00<i> with its flow number SCJYLS00<i>.
struct TDemoInvestor {
    const char* Name;
    const char* IdNumber;
};
constexpr TDemoInvestor kInvestors[] = {
    {"钱进", "330203197205160111"}, {"孙立", "330203198103220122"}, {"李晓梅", "330203198807080148"}};

std::string Numbered(const char* prefix, int i) { return prefix + kv::Format("%03d", {i + 1}); }

bool Failed(IPtr<kv::IErrorInfo> last, std::string& error) {
    error = last ? last->GetErrorMsg() : "生产经营投资者演示数据未能建立。";
    return false;
}

}  // namespace

bool AddDemoInvestors(TDemoReport& report, std::string& error) {
  try {
    IPtr<kv::ITaxNsrManager> staff = kv::GetTaxNsrManager();
    IPtr<kv::IHDXXManager> levy = kv::HDXXManager();
    IPtr<kv::ISCJYDecFeedManager> feed = kv::SCJYDecFeedManager();
    if (!staff || !levy || !feed) return true;  // the installation has no business-operation side
    if (staff->Init(nullptr, nullptr) != 0) return Failed(staff->GetLastError(), error);
    IPtr<kv::INsrItems> all = staff->GetNsrItems();
    if (all->IndexOfZZHM(kInvestors[0].IdNumber) >= 0) return true;
    IPtr<kv::INsrItems> list = staff->NewNsrItems();
    for (size_t i = 0; i < std::size(kInvestors); ++i) {
        IPtr<kv::INsrItem> n = staff->NewNsrItem();
        n->SetZZLX("201");
        n->SetZZHM(kInvestors[i].IdNumber);
        n->SetXM(kInvestors[i].Name);
        n->SetGH(Numbered("TZ", int(i)));
        n->SetGJ("156");
        // What the register's rules ask of every person (the return's checks
        // go over the whole register).
        const std::string id = kInvestors[i].IdNumber;
        n->SetXB((id[16] - '0') % 2 ? 1 : 2);
        n->SetCSNY(kv::TDate(kv::EncodeDate(kv::StrToIntDef(id.substr(6, 4), 1970), kv::StrToIntDef(id.substr(10, 2), 1),
                                            kv::StrToIntDef(id.substr(12, 2), 1))));
        // Investors of the business, not its employees: as employees the
        // month's whole-register check would hold the withholding return
        // until each had a wage row.
        n->SetRZSGLX(29);
        n->SetRZSGRQ(kv::TDate(kv::EncodeDate(2020, 1, 1)));
        n->SetLXDH(kv::Format("139%08d", {int(i) + 1}));
        n->SetZRRDZDAH(Numbered("DEMOTZZ", int(i)));
        n->SetSBZT(2);  // known to the office under that archive number
        list->AddNsr(n.get());
    }
    if (staff->SaveObjects(list.get(), "SAVETYPE=INSERT;", false, nullptr) != 0)
        return Failed(staff->GetLastError(), error);
    // A new person is saved as not yet submitted: these the office knows
    // already, under the simulator's archive numbers.
    IPtr<kv::IDBCommand> update = kv::GetGlobalDBMechanism()->NewCommand();
    for (size_t i = 0; i < std::size(kInvestors); ++i)
        if (!update->ExecuteSQL(kv::FormatSQL("UPDATE ARU_NSRJCXXZB SET SBZT=2, ZRRDZDAH=%q WHERE KJYWRID=%d AND ZZHM=%q",
                                       {Numbered("DEMOTZZ", int(i)), kv::GetGlobalKjywrInfo()->GetKJYWRID(),
                                        kInvestors[i].IdNumber}))) {
            error = update->GetLastError();
            return false;
        }
    staff->ReSet();
    if (staff->Init(nullptr, nullptr) != 0) return Failed(staff->GetLastError(), error);
    all = staff->GetNsrItems();

    // The quarter the office holds their filed returns of: the payment
    // views' default period. Its assessment the office gives when it is
    // first asked for.
    std::string from, to;
    levy->GetDefaultSKSSQ(kv::GetGlobalKjywrInfo()->GetKJYWRID(), from, to);
    for (size_t i = 0; i < std::size(kInvestors); ++i) {
        const int at = all->IndexOfZZHM(kInvestors[i].IdNumber);
        if (at < 0) return Failed(nullptr, error);
        IPtr<kv::ISCJYDeclareInfo> d = feed->NewDeclareInfo();
        d->SetNSRID(all->GetNsrItem(at)->GetNSRID());
        d->SetSKSSQQ(from);
        d->SetSKSSQZ(to);
        d->SetBBLB(1);
        d->SetSBZT(4);
        d->SetSBXH(Numbered("SCJYDEMO", int(i)));
        d->SetYBLSH(Numbered("SCJYLS", int(i)));
        if (feed->SetUpDeclareState(d.get()) != 0) return Failed(feed->GetLastError(), error);
    }
    report.Lines.push_back(kv::Format("生产经营投资者：新增 %d 名，已申报 %s 至 %s 的预缴纳税申报。",
                                      {int(std::size(kInvestors)), from, to}));
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace kvdemo
