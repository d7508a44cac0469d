// The schedules of the non-resident return: relief items, tax-treaty
// relief, the equity transfer of individual shareholders and donations. A
// schedule without rows does not enter the package.
#include <string>
#include <unordered_map>

#include "f_ARU_FJM_GenerateDeclareFile.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_CodeDictIntf.h"
#include "f_TaxMLSchedule.h"

namespace kv {
namespace {

const TTaxMLScheduleKind kEquityTransfer{"DoGenerateGQZRFB", "TaxMLBd_A061001056.xml", "grgdgqzrYwbw",
                                         "TaxMLBd_A061001056_v1.1.xsd", "grgdgqzrmxlb", "grgdgqzrmx", "mxxh"};
const TTaxMLScheduleKind kTreaty{"DoGenerateSSXD", "TaxMLBd_A061001055.xml", "ssxdbgbYwbw",
                                 "TaxMLBd_A061001055_v1.1.xsd", "ssxdlb", "ssxdMx", "xh"};

// The donations of this return in the host's schedules, apart from YKYJ's.
constexpr int kFJMDonationKind = 3;

std::string AmountText(Currency value) { return value.ToShortString(); }

// The treaty article a record cites, by its text.
std::string TreatyArticleCode(const std::string& article) {
    static const std::pair<const char*, const char*> kArticles[] = {
        {"第二条", "0"}, {"第三条第（一）项", "1"}, {"第三条第（二）项", "2"}, {"第四条", "3"}, {"其他", "9"}};
    for (const auto& [text, code] : kArticles)
        if (article == text) return code;
    return {};
}

// The transferee's staff record: the first of the loaded staff whose
// taxpayer code is the transferee's, letter case ignored.
class TTransferees {
public:
    INsrItem* Find(const std::string& code) {
        if (!loaded_) Load();
        const auto it = byCode_.find(LowerCase(code));
        return it == byCode_.end() ? nullptr : it->second.get();
    }

private:
    void Load() {
        loaded_ = true;
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        for (int i = 0; staff && i < staff->GetCount(); ++i)
            if (IPtr<INsrItem> p = staff->GetNsrItem(i); p && !p->GetNSRSBH().empty())
                byCode_.emplace(LowerCase(p->GetNSRSBH()), p);
    }
    bool loaded_ = false;
    std::unordered_map<std::string, IPtr<INsrItem>> byCode_;
};

void WriteEquityRow(TTaxMLWriter& f, TRowTexts& texts, IGQZR_ItemData& h, IGQZR_MXItem& d,
                    TTransferees& transferees) {
    f.Element("gqzrgrsdssblx", h.GetGQZRGRSDSSBLX() == 0 ? "2" : "3");
    f.Element("zrhtbh", d.GetCRF_ZRHTBH());
    f.Element("btzqynsrsbh", h.GetBTZQYKJYWRBM());
    f.Element("btzqymc", h.GetBTZQYMC());
    f.Element("btzqydjxh", h.GetBTZQYDJXH());
    f.Element("btzqyzczbtze", AmountText(h.GetBTZQYZCZB()));
    f.Element("gqbdsj", IsoDate(h.GetGQZRSJ()));
    const std::pair<const char*, Currency> assets[] = {
        {"zrsqyzmjzcje", h.GetZRSQYZMJZCJE()}, {"sszb", h.GetSSZB()},   {"zbgj", h.GetZBGJ()},
        {"yygj", h.GetYYGJ()},                 {"wfplr", h.GetWFPLR()}, {"qt", h.GetQTZCJE()},
        {"yygdzcdqyzrsjzcgyjz", h.GetYYGDZCDQYZRSJZCGYJZ()}};
    for (const auto& [element, value] : assets) f.Element(element, AmountText(value));
    IPtr<INsrItem> person = h.GetNsrItem();
    const std::string zzlx = h.GetZZLX(), gj = person ? person->GetGJ() : std::string();
    f.Element("crfxm", PersonNameText(h.GetXM()));
    f.Element("crfsfzjlxdm", texts.DocTypeFilingCode(zzlx));
    f.Element("crfsfzjlxmc", texts.DocTypeName(zzlx));
    f.Element("crfsfzjhm", h.GetZZHM());
    f.Element("crfgjhdqdm", gj);
    f.Element("crfgjhdqmc", texts.CountryName(gj));
    f.Element("crfdjxh", person ? person->GetZRRDJXH() : std::string());
    f.Element("crfdah", person ? person->GetZRRDZDAH() : std::string());
    const std::pair<const char*, Currency> shares[] = {
        {"gqzrfe", d.GetCRF_GQZRFE()}, {"zrgqzqyzgfbz", d.GetCRF_ZRGQZQYZGFBZ()}, {"gqzrhtxyjg", d.GetCRF_GQZRHTXYJG()},
        {"gqyz", d.GetCRF_GQYZ()},     {"xghlsf", d.GetCRF_XGHLSF()}};
    for (const auto& [element, value] : shares) f.Element(element, AmountText(value));
    f.Element("sffqdyns", d.GetCRF_SFFQDYNS() ? "1" : "0");
    f.Element("babh", d.GetCRF_BABH());
    f.Element("crfbz", d.GetCRF_BZ());
    f.Element("srflx", std::to_string(d.GetSRF_SRFLX()));
    f.Element("srfnsrsbh", d.GetSRF_KJYWRBM());
    f.Element("srfmc", d.GetSRF_KJYWRMC());
    INsrItem* transferee = d.GetSRF_SRFLX() == 1 ? transferees.Find(d.GetSRF_KJYWRBM()) : nullptr;
    f.Element("srfdjxh", transferee ? transferee->GetZRRDJXH() : std::string());
    f.Element("srfdah", transferee ? transferee->GetZRRDZDAH() : std::string());
    const std::string relation = std::to_string(d.GetSRF_YGQCRFGX());
    f.Element("ygqcrfgx", relation.size() < 2 ? "0" + relation : relation);
    f.Element("srfbz", d.GetSRF_BZ());
}

}  // namespace

bool TReportFileGenerator::DoGenerateGQZRFB() {
    return Guarded("DoGenerateGQZRFB", [&] {
        IPtr<IFJM_GQZRFB_Manager> m = FJM_GQZRFB_Manager();
        if (!m) throw Exception("创建非居民股权转让附表管理接口失败！");
        if (!m->Init("", nullptr)) {
            CopyScheduleError(FError.get(), m->GetLastError().get(), "加载股权转让附表失败。");
            return false;
        }
        TTaxMLScheduleWriter w(kEquityTransfer, FReportFiles);
        TTransferees transferees;
        IPtr<IFJM_GQZR_Items> headers = m->GetGQZRItems();
        for (int i = 0; headers && i < headers->GetCount(); ++i) {
            IPtr<IGQZR_ItemData> h = headers->GetGQZRItem(i);
            IPtr<IFJM_GQZR_MXItems> rows = h ? h->GetMXItems() : nullptr;
            for (int k = 0; rows && k < rows->GetCount(); ++k)
                if (IPtr<IFJM_GQZR_MXItem> d = rows->GetMXItem(k))
                    w.Row([&](TTaxMLWriter& f) { WriteEquityRow(f, w.Texts(), *h, *d, transferees); });
        }
        w.Finish();
        return true;
    });
}

IPtr<IARU_FJM_JMXXManager> TReportFileGenerator::ReliefManager() {
    IPtr<IARU_FJM_JMXXManager> m = ARU_FJM_JMXXManager();
    if (!m) throw Exception("创建减免信息管理接口失败！");
    return m;
}

bool TReportFileGenerator::DoGenerateJMSX() {
    return Guarded("DoGenerateJMSX", [&] {
        IPtr<IARU_FJM_JMXXManager> m = ReliefManager();
        // Read again: the schedule files what is stored now, as the main document does.
        if (m->Init(FRecord->GetSDYF(), "FORCEUPDATE") != 0) {
            CopyScheduleError(FError.get(), m->GetLastError().get(), "加载减免事项附表失败。");
            return false;
        }
        IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
        TTaxMLScheduleWriter w(kReliefItemsSchedule, FReportFiles);
        const auto lines = [&](IARU_FJM_JMSummarys* summarys, const char* kind) {
            for (int i = 0; summarys && i < summarys->GetCount(); ++i) {
                IPtr<IARU_FJM_JMSummary> summary = summarys->GetSummary(i);
                IPtr<IARU_FJM_JMItems> items = summary ? summary->GetJMItems() : nullptr;
                for (int k = 0; items && k < items->GetCount(); ++k) {
                    IPtr<IARU_FJM_JMItem> item = items->GetJMItem(k);
                    if (!item) continue;
                    w.Row(item->GetNsr().get(), [&](TTaxMLWriter& f) {
                        const std::string sdxm = item->GetSDXM(), jmsx = item->GetJMSX(), jmxz = item->GetJMXZ();
                        f.Element("ssyhlx", kind);
                        f.Element("sdxmdm", w.Texts().ItemFilingCode(sdxm));
                        f.Element("sdxmmc", w.Texts().ItemName(sdxm));
                        f.Element("jmsxDm", jmsx);
                        f.Element("jmsxmc", dict->GetJMSXMCByDM(jmsx));
                        f.Element("jmxzDm", jmxz);
                        f.Element("jmxzmc", dict->GetJMXZMCByDM(item->GetJMFS(), sdxm, jmsx, jmxz));
                        f.Element("jmse", AmountText(item->GetJMJE()));
                    });
                }
            }
        };
        lines(m->GetJSSummarys().get(), "1");
        lines(m->GetMSSummarys().get(), "2");
        w.Finish();
        return true;
    });
}

bool TReportFileGenerator::DoGenerateSSXD() {
    return Guarded("DoGenerateSSXD", [&] {
        // The treaty records as the relief step loaded them.
        IPtr<IARU_FJM_SSXDItems> records = ReliefManager()->GetSSXDItems();
        IPtr<IJMXXCodeDict> dict = GetJMXXCodeDict();
        TTaxMLScheduleWriter w(kTreaty, FReportFiles);
        for (int i = 0; records && i < records->GetCount(); ++i) {
            IPtr<IARU_FJM_SSXDItem> r = records->GetItem(i);
            if (r) WriteTreatyRow(w, *r, *dict);
        }
        w.Finish();
        return true;
    });
}

void TReportFileGenerator::WriteTreatyRow(TTaxMLScheduleWriter& w, IARU_FJM_SSXDItem& r, IJMXXCodeDict& dict) {
    IPtr<INsrItem> person = r.GetNsr();
    w.Row([&](TTaxMLWriter& f) {
        TRowTexts& texts = w.Texts();
        texts.PersonBlock(f, person.get(), "xm", r.GetJMG_DQ());
        const std::string sdxm = r.GetSDXM(), xdnr = r.GetXDNR(), xdgj = r.GetXDGJDM();
        f.Element("sdxmdm", texts.ItemFilingCode(sdxm));
        f.Element("sdxmmc", texts.ItemName(sdxm));
        f.Element("sdlxDm", xdnr);
        f.Element("sdlxmc", dict.GetXDNRMCByDM(xdnr));
        f.Element("xdgjhdqDm", xdgj);
        f.Element("xdgjhdqmc", texts.CountryName(xdgj));
        f.Element("ssxdDm", r.GetSSXDDM());
        f.Element("ssxdmc", r.GetSSXDMCJTK());
        f.Element("ssxdtk", r.GetSSXDTK());
        f.Element("jmse", AmountText(r.GetJMSE()));
        f.Element("jmsxDm", dict.GetSSYHSXDMByXDNRDM(xdnr));
        f.Element("jmsxmc", dict.GetSSYHSXMCByXDNRDM(xdnr));
        f.Element("jmxzDm", dict.GetJMJZDMByXDNRDM(xdnr));
        f.Element("jmxzmc", dict.GetJMJZMCByXDNRDM(xdnr));
        f.Element("zwxm", r.GetZWMC());
        f.Element("zzgdnsrsbh", person ? person->GetNSRSBH() : std::string());
        f.Element("zzgdlxdh", r.GetLXDH());
        f.Element("zzgdyzbm", r.GetYZBM());
        f.Element("zzgdlxdz", r.GetLXDZ_XXDZ());
        f.Element("zjmgdqmc", r.GetJMG_MC());
        f.Element("zjmgdqnsrsbh", r.GetJMG_NSRSBH());
        f.Element("zjmgdqlxdh", r.GetJMG_LXDH());
        f.Element("zjmgdqyzbm", r.GetJMG_YZBM());
        f.Element("zjmgdqlxdz", r.GetJMG_LXDZ());
        f.Element("dzyx", r.GetDZYX());
        f.Element("xsxddysdje", AmountText(r.GetSRE()));
        f.Element("fjmsfqdssjmsfzm", r.GetSFQDZM());
        f.Element("fjmnszcyj", TreatyArticleCode(r.GetZCBH()));
        f.Element("qsm", r.GetSM());
    });
}

bool TReportFileGenerator::DoGenerateJZKCFB() {
    return Guarded("DoGenerateJZKCFB", [&] {
        IPtr<IARU_ScheduleManager> service = ARU_ScheduleManager();
        if (!service) throw Exception("创建附表管理接口失败！");
        return WriteDonationSchedule(*service, FRecord->GetSDYF(), kFJMDonationKind, *FError, FReportFiles);
    });
}

}  // namespace kv
