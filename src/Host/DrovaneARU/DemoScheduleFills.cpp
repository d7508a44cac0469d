#include "DemoScheduleFills.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kvdemo {
namespace {

using kv::Currency;

constexpr const char* kZhejiang = "330000";

// The first line of a list of lines; empty for none.
std::string FirstLine(const std::string& lines) {
    const size_t end = lines.find_first_of("\r\n");
    return kv::Trim(lines.substr(0, end));
}

}  // namespace

std::pair<std::string, std::string> FirstReliefMatter(int jmfs, const std::string& sdxm, const std::string& month) {
    kv::IPtr<kv::IBaseFuncs> f = kv::GetBaseFuncs();
    const std::string first = kv::IsoDate(f->MonthFirstDay(month)), last = kv::IsoDate(f->MonthLastDay(month));
    kv::IPtr<kv::IJMXXYHCodeDict> dict = kv::GetCodeDictService()->GetJMXXYHCodeDict();
    const std::string matter = FirstLine(dict->GetJMSXDMListInPeriod(jmfs, sdxm, first, last));
    const std::string nature =
        matter.empty() ? "" : FirstLine(dict->GetJMXZDMListInPeriod(jmfs, sdxm, matter, first, last));
    if (nature.empty()) return {};
    return {matter, nature};
}

void FillShareSale(kv::IGQZR_ItemData& h, kv::IGQZR_MXItem& row, const std::string& month, const TDemoShareSale& sale) {
    kv::IPtr<kv::IKjywrInfo> agent = kv::GetGlobalKjywrInfo();
    h.SetGQZRGRSDSSBLX(0);
    h.SetBTZQYKJYWRBM(sale.Code);
    h.SetBTZQYMC(sale.Name);
    h.SetBTZQYZCZB(Currency(sale.Capital));
    h.SetGQZRSJ(kv::EncodeDate(std::stoi(month.substr(0, 4)), std::stoi(month.substr(4, 2)), sale.Day));
    h.SetZRSQYZMJZCJE(Currency(sale.NetAssets));
    h.SetSSZB(Currency(sale.PaidIn));
    h.SetZBGJ(Currency(sale.CapitalReserve));
    h.SetYYGJ(Currency(sale.SurplusReserve));
    h.SetWFPLR(Currency(sale.Undistributed));
    row.SetKJYWRID(h.GetKJYWRID());
    row.SetSDYF(h.GetSDYF());
    row.SetNSRID(h.GetNSRID());
    row.SetGQZRWYID(h.GetGQZRWYID());
    row.SetCRF_ZRHTBH("GQZR" + month + sale.Contract);
    row.SetCRF_GQZRFE(Currency(sale.Share));
    row.SetCRF_ZRGQZQYZGFBZ(Currency(sale.Ratio));
    row.SetCRF_GQZRHTXYJG(Currency(sale.Price));
    row.SetCRF_GQYZ(Currency(sale.Cost));
    row.SetCRF_XGHLSF(Currency(sale.Fees));
    row.SetCRF_SFFQDYNS(false);
    row.SetSRF_SRFLX(2);
    row.SetSRF_KJYWRBM(agent->GetKJYWRBM());
    row.SetSRF_KJYWRMC(agent->GetKJYWRMC());
    row.SetSRF_SZSF(kZhejiang);
    row.SetSRF_YGQCRFGX(2);
}

}  // namespace kvdemo
