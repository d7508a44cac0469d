// The three attachments of the classified-income return: the relief report
// A061001054 (always filed, also without a line), the donation schedule
// A061001059 and the equity-transfer schedule A061001056 (each only with
// rows). Rows are written in blocks of a thousand.
#include <unordered_map>

#include "f_ARU_FLSD_GenerateDeclareFile.h"
#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_TaxMLRowTexts.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

struct TAttachment {
    const char* File;
    const char* Type;
    const char* Schema;
    const char* List;
    const char* Row;
    const char* Number;
};

const TAttachment kRelief{"TaxMLBd_A061001054.xml", "jmssxbgbYwbw", "TaxMLBd_A061001054_v1.1.xsd",
                          "jmsxxlb", "jmssxMx", "xh"};
const TAttachment kDonations{"TaxMLBd_A061001059.xml", "gyjzkcYwbw", "TaxMLBd_A061001059_v1.1",
                             "gyjzkcmxlb", "gyjzkcmx", "mxxh"};
const TAttachment kEquity{"TaxMLBd_A061001056.xml", "grgdgqzrYwbw", "TaxMLBd_A061001056_v1.1.xsd",
                          "grgdgqzrmxlb", "grgdgqzrmx", "mxxh"};

std::string AmountText(Currency value) { return value.ToShortString(); }

void CopyError(IErrorInfo& to, IErrorInfo* from, const char* fallback) {
    if (from && !from->GetErrorMsg().empty())
        to.SetError(from->GetErrorCode(), from->GetErrorMsg());
    else
        to.SetError(1, fallback);
}

std::string MonthOf(IARU_DeclareInfo& record) { return record.GetSDYF(); }

// One attachment file: the frame, numbered rows, the closing tags.
class TAttachmentWriter {
public:
    explicit TAttachmentWriter(const TAttachment& kind) : kind_(kind) {
        file_.Open(GetGlobalSubAppInfo()->GetTempPath() + kind.File);
        file_.Begin(kind.Type, GetGlobalSysConfig()->GetTaxMLNamespace(), kind.Schema);
        file_.Raw(std::string("<") + kind.List + ">");
    }
    template <class Body>
    void Row(Body&& body) {
        ++rows_;
        file_.Raw(std::string("<") + kind_.Row + ">");
        file_.Element(kind_.Number, std::to_string(rows_));
        body(file_);
        file_.Raw(std::string("</") + kind_.Row + ">");
        if (rows_ % 1000 == 0) file_.Flush();
    }
    // The complete document's path.
    std::string Finish() {
        file_.Raw(std::string("</") + kind_.List + ">");
        file_.End();
        file_.Flush();
        const std::string path = file_.Path();
        file_.Close();
        return path;
    }
    int Rows() const { return rows_; }
    TRowTexts& Texts() { return texts_; }

private:
    const TAttachment& kind_;
    TTaxMLWriter file_;
    TRowTexts texts_;
    int rows_ = 0;
};

INsrItem& PersonOf(const IPtr<INsrItem>& person, const std::string& nsrid) {
    if (!person) throw Exception(Format("纳税人ID【%s】不存在对应的人员信息。", {nsrid}));
    return *person;
}

// The staff record of a taxpayer number, ASCII case ignored; the first of
// the loaded staff list wins.
class TStaffByTaxNumber {
public:
    INsrItem* Find(const std::string& nsrsbh) {
        if (!built_) Build();
        auto it = index_.find(UpperCase(nsrsbh));
        return it == index_.end() ? nullptr : it->second.get();
    }

private:
    void Build() {
        built_ = true;
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        for (int i = 0; staff && i < staff->GetCount(); ++i)
            if (IPtr<INsrItem> p = staff->GetNsrItem(i); p && !p->GetNSRSBH().empty())
                index_.emplace(UpperCase(p->GetNSRSBH()), p);
    }
    bool built_ = false;
    std::unordered_map<std::string, IPtr<INsrItem>> index_;
};

}  // namespace

bool TReportFileGenerator::DoGenerateJMSX() {
    return Guarded("DoGenerateJMSX", [&] {
        IPtr<IARU_FLSD_JMXXManager> m = ARU_FLSD_JMXXManager();
        if (!m) throw Exception("创建减免信息管理接口失败！");
        if (m->Init(MonthOf(*FRecord), "") != 0) {
            CopyError(*FError, m->GetLastError().get(), "加载减免事项附表失败。");
            return false;
        }
        IPtr<IJMXXYHCodeDict> dict = GetCodeDictService()->GetJMXXYHCodeDict();
        TAttachmentWriter w(kRelief);
        const auto lines = [&](IARU_FLSD_JMSummarys* summaries, const char* kind) {
            for (int i = 0; summaries && i < summaries->GetCount(); ++i) {
                IPtr<IARU_FLSD_JMSummary> summary = summaries->GetSummary(i);
                IPtr<IARU_FLSD_JMItems> items = summary ? summary->GetJMItems() : nullptr;
                for (int k = 0; items && k < items->GetCount(); ++k) {
                    IPtr<IARU_FLSD_JMItem> line = items->GetJMItem(k);
                    if (!line) continue;
                    INsrItem& person = PersonOf(line->GetNsr(), line->GetNSRID());
                    w.Row([&](TTaxMLWriter& f) {
                        const std::string sdxm = line->GetSDXM(), jmsx = line->GetJMSX(), jmxz = line->GetJMXZ();
                        w.Texts().PersonBlock(f, &person, "xm");
                        f.Element("ssyhlx", kind);
                        f.Element("sdxmdm", w.Texts().ItemFilingCode(sdxm));
                        f.Element("sdxmmc", w.Texts().ItemName(sdxm));
                        f.Element("jmsxDm", jmsx);
                        f.Element("jmsxmc", dict->GetJMSXMCByDM(jmsx));
                        f.Element("jmxzDm", jmxz);
                        f.Element("jmxzmc", dict->GetJMXZMCByDM(line->GetJMFS(), sdxm, jmsx, jmxz));
                        f.Element("jmse", AmountText(line->GetJMJE()));
                    });
                }
            }
        };
        lines(m->GetJMSummarys().get(), "1");
        lines(m->GetMSSummarys().get(), "2");
        FReportFiles.push_back(w.Finish());
        return true;
    });
}

bool TReportFileGenerator::DoGenerateJZKCFB() {
    return Guarded("DoGenerateJZKCFB", [&] {
        IPtr<IARU_ScheduleManager> service = ARU_ScheduleManager();
        if (!service) throw Exception("创建附表管理接口失败！");
        IPtr<IARU_ZYKCDJZZCSummaryItems> list;
        IPtr<IInterface> unused;
        if (service->LoadSchedule(list, unused, 2, MonthOf(*FRecord), 1, 0) != 0) {
            CopyError(*FError, service->GetLastError().get(), "加载公益慈善捐赠附表失败。");
            return false;
        }
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string ratio30 = GetCodeDictService()->GetKCBLCodeDict()->GetRatio30Code();
        TAttachmentWriter w(kDonations);
        for (int i = 0; list && i < list->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCSummaryItem> summary = list->GetSummary(i);
            IPtr<IARU_ZYKCDJZZCItems> items = summary ? summary->GetItems() : nullptr;
            if (!items || items->GetCount() == 0) continue;
            INsrItem& person = PersonOf(summary->GetNsrItem(), "");
            const std::string ssq = summary->GetSSQ();
            const std::string from = IsoDate(funcs->MonthFirstDay(ssq)), to = IsoDate(funcs->MonthLastDay(ssq));
            for (int k = 0; k < items->GetCount(); ++k) {
                IPtr<IARU_ZYKCDJZZCItem> item = items->GetDonation(k);
                if (!item) continue;
                w.Row([&](TTaxMLWriter& f) {
                    const std::string sdxm = item->GetSDXM();
                    w.Texts().PersonBlock(f, &person, "xm");
                    f.Element("sdxmdm", sdxm);
                    f.Element("sdxmmc", w.Texts().ItemName(sdxm));
                    f.Element("skssqq", from);
                    f.Element("skssqz", to);
                    f.Element("szdwszsfDm", "");
                    f.Element("szdwszsfmc", "");
                    f.Element("szdwnsrsbh", item->GetSZDWNSRSBH());
                    f.Element("szdwmc", item->GetSZDWMC());
                    f.Element("szdwdjxh", "");
                    f.Element("jzpzh", item->GetJZPZH());
                    f.Element("jzrq", item->GetJZRQ());
                    f.Element("jzje", AmountText(item->GetJZJE()));
                    f.Element("kcbl", std::to_string(item->GetKCBL()) == ratio30 ? "0.3" : "1");
                    f.Element("kcje", AmountText(item->GetKCJE()));
                    f.Element("bz", item->GetBZ());
                });
            }
        }
        const std::string path = w.Finish();
        if (w.Rows() > 0) FReportFiles.push_back(path);
        return true;
    });
}

bool TReportFileGenerator::DoGenerateGQZRFB() {
    return Guarded("DoGenerateGQZRFB", [&] {
        IPtr<IFLSD_GQZRFB_Manager> m = FLSD_GQZRFB_Manager();
        if (!m) throw Exception("创建分类所得股权转让附表管理接口失败！");
        if (!m->Init(0, nullptr)) {
            CopyError(*FError, m->GetLastError().get(), "加载股权转让附表失败。");
            return false;
        }
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        IPtr<IGJDQCodeDict> gjdq = GetCodeDictService()->GetGJDQCodeDict();
        TStaffByTaxNumber transferees;
        TAttachmentWriter w(kEquity);
        IPtr<IGQZR_ItemsData> headers = m->GetGQZRItems();
        for (int i = 0; headers && i < headers->GetCount(); ++i) {
            IPtr<IGQZR_ItemData> h = headers->GetGQZRItem(i);
            IPtr<IGQZR_MXItems> rows = h ? h->GetMXItems() : nullptr;
            if (!rows || rows->GetCount() == 0) continue;
            INsrItem& person = PersonOf(h->GetNsrItem(), h->GetGQZRWYID());
            for (int k = 0; k < rows->GetCount(); ++k) {
                IPtr<IGQZR_MXItem> r = rows->GetMXItem(k);
                if (!r) continue;
                INsrItem* transferee = r->GetSRF_SRFLX() == 1 ? transferees.Find(r->GetSRF_KJYWRBM()) : nullptr;
                w.Row([&](TTaxMLWriter& f) {
                    const auto money = [&f](const char* element, Currency v) { f.Element(element, AmountText(v)); };
                    f.Element("gqzrgrsdssblx", h->GetGQZRGRSDSSBLX() == 0 ? "2" : "3");
                    f.Element("zrhtbh", r->GetCRF_ZRHTBH());
                    f.Element("btzqynsrsbh", h->GetBTZQYKJYWRBM());
                    f.Element("btzqymc", h->GetBTZQYMC());
                    f.Element("btzqydjxh", h->GetBTZQYDJXH());
                    money("btzqyzczbtze", h->GetBTZQYZCZB());
                    f.Element("gqbdsj", IsoDate(h->GetGQZRSJ()));
                    money("zrsqyzmjzcje", h->GetZRSQYZMJZCJE());
                    money("sszb", h->GetSSZB());
                    money("zbgj", h->GetZBGJ());
                    money("yygj", h->GetYYGJ());
                    money("wfplr", h->GetWFPLR());
                    money("qt", h->GetQTZCJE());
                    money("yygdzcdqyzrsjzcgyjz", h->GetYYGDZCDQYZRSJZCGYJZ());
                    const std::string type = h->GetZZLX(), gj = person.GetGJ();
                    f.Element("crfxm", PersonNameText(h->GetXM()));
                    f.Element("crfsfzjlxdm", zzlx->GetNewCodeByCode(type).Text());
                    f.Element("crfsfzjlxmc", zzlx->GetNameByCode(type).Text());
                    f.Element("crfsfzjhm", h->GetZZHM());
                    f.Element("crfgjhdqdm", gj);
                    f.Element("crfgjhdqmc", gjdq->GetNameByCode(gj).Text());
                    f.Element("crfdjxh", person.GetZRRDJXH());
                    f.Element("crfdah", person.GetZRRDZDAH());
                    money("gqzrfe", r->GetCRF_GQZRFE());
                    money("zrgqzqyzgfbz", r->GetCRF_ZRGQZQYZGFBZ());
                    money("gqzrhtxyjg", r->GetCRF_GQZRHTXYJG());
                    money("gqyz", r->GetCRF_GQYZ());
                    money("xghlsf", r->GetCRF_XGHLSF());
                    f.Element("sffqdyns", r->GetCRF_SFFQDYNS() ? "1" : "0");
                    f.Element("babh", r->GetCRF_BABH());
                    f.Element("crfbz", r->GetCRF_BZ());
                    f.Element("srflx", std::to_string(r->GetSRF_SRFLX()));
                    f.Element("srfnsrsbh", r->GetSRF_KJYWRBM());
                    f.Element("srfmc", r->GetSRF_KJYWRMC());
                    f.Element("srfdjxh", transferee ? transferee->GetZRRDJXH() : std::string());
                    f.Element("srfdah", transferee ? transferee->GetZRRDZDAH() : std::string());
                    f.Element("ygqcrfgx", Format("%.2d", {r->GetSRF_YGQCRFGX()}));
                    f.Element("srfbz", r->GetSRF_BZ());
                });
            }
        }
        const std::string path = w.Finish();
        if (w.Rows() > 0) FReportFiles.push_back(path);
        return true;
    });
}

}  // namespace kv
