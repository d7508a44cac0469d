// The four schedules of the return: tax reductions and tax-exempt income,
// commercial health insurance, tax-deferred pension insurance and donations.
// A schedule without rows does not enter the package.
#include <functional>
#include <string>

#include "f_ARU_YKYJ_InsuranceRecords.h"
#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_TaxMLRowTexts.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

struct TScheduleKind {
    const char* Operation;
    const char* File;
    const char* Type;
    const char* Schema;
    const char* List;
    const char* Row;
    const char* Number;  // the running number's element
};

namespace {

const TScheduleKind kReductions{"DoGenerateJMSX", "TaxMLBd_A061001054.xml", "jmssxbgbYwbw",
                                "TaxMLBd_A061001054_v1.1.xsd", "jmsxxlb", "jmssxMx", "xh"};
const TScheduleKind kHealth{"DoGenerateSYJKBX", "TaxMLBd_BDA0610855.xml", "syjkbxYwbw",
                            "TaxMLBd_BDA0610855_v1.1.xsd", "syjkbxmxlb", "syjkbxmx", "mxxh"};
const TScheduleKind kPension{"DoGenerateSYYLBX", "TaxMLBd_A061001051.xml", "syylbxYwbw",
                             "TaxMLBd_A061001051_v1.1.xsd", "syylbxmxlb", "syylbxmx", "mxxh"};
const TScheduleKind kDonations{"DoGenerateJZKCFB", "TaxMLBd_A061001059.xml", "gyjzkcYwbw",
                               "TaxMLBd_A061001059_v1.1", "gyjzkcmxlb", "gyjzkcmx", "mxxh"};

void CopyError(IErrorInfo* to, IErrorInfo* from, const std::string& fallback) {
    if (from && !from->GetErrorMsg().empty())
        to->SetError(from->GetErrorCode(), from->GetErrorMsg());
    else
        to->SetError(1, fallback);
}

}  // namespace

// One schedule file: the head, rows written in pages of 1000, the closing.
class TScheduleWriter {
public:
    TScheduleWriter(TReportFileGenerator& g, const TScheduleKind& kind) : g_(g), kind_(kind) {
        file_.Open(GetGlobalSubAppInfo()->GetTempPath() + kind.File);
        file_.Begin(kind.Type, TaxMLNamespace(), kind.Schema);
        file_.Raw(std::string("<") + kind.List + ">");
        file_.Flush();
    }

    // Writes one row: the number and identity block, then the rest.
    void Row(INsrItem* person, const std::function<void(TTaxMLWriter&)>& rest) {
        ++rows_;
        file_.Raw(std::string("<") + kind_.Row + ">");
        file_.Element(kind_.Number, std::to_string(rows_));
        texts_.PersonBlock(file_, person, "xm");
        rest(file_);
        file_.Raw(std::string("</") + kind_.Row + ">");
        if (rows_ % 1000 == 0) file_.Flush();
    }

    // Closes the file; listed for the package only when it holds rows.
    void Finish() {
        if (rows_ > 0) {
            file_.Raw(std::string("</") + kind_.List + ">");
            file_.End();
        }
        file_.Flush();
        const std::string path = file_.Path();
        file_.Close();
        if (rows_ > 0) g_.FReportFiles.push_back(path);
    }

    TRowTexts& Texts() { return texts_; }

private:
    TReportFileGenerator& g_;
    const TScheduleKind& kind_;
    TTaxMLWriter file_;
    TRowTexts texts_;
    int rows_ = 0;
};

bool TReportFileGenerator::DoGenerateJMSX() {
    return Guarded("DoGenerateJMSX", [&] {
        IPtr<IARU_YKYJ_JMXXManager> m = FSources.Reductions ? FSources.Reductions : GetYKYJCategoryManager()->GetJMXXManager();
        if (!m) throw Exception("创建减免事项管理接口失败！");
        if (m->Init(FRecord->GetSDYF()) != 0) {
            CopyError(FError.get(), m->GetLastError().get(), "加载减免事项附表失败。");
            return false;
        }
        IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
        TScheduleWriter w(*this, kReductions);
        const auto write = [&](const char* kind) {
            return [&, kind](IARU_YKYJ_JMSummary&, IARU_YKYJ_JMItem& item, INsrItem* person) {
                w.Row(person, [&](TTaxMLWriter& f) {
                    const std::string sdxm = item.GetSDXM(), jmsx = item.GetJMSX(), jmxz = item.GetJMXZ();
                    f.Element("ssyhlx", kind);
                    f.Element("sdxmdm", w.Texts().ItemFilingCode(sdxm));
                    f.Element("sdxmmc", w.Texts().ItemName(sdxm));
                    f.Element("jmsxDm", jmsx);
                    f.Element("jmsxmc", dict->GetJMSXMCByDM(jmsx));
                    f.Element("jmxzDm", jmxz);
                    f.Element("jmxzmc", dict->GetJMXZMCByDM(item.GetJMFS(), sdxm, jmsx, jmxz));
                    f.Element("jmse", AmountText(item.GetJMJE()));
                });
            };
        };
        ForEachJMLine(m->GetJSSummarys().get(), write("1"));
        if (GetGlobalSysConfig()->GetMSEnabled()) ForEachJMLine(m->GetMSSummarys().get(), write("2"));
        w.Finish();
        return true;
    });
}

bool TReportFileGenerator::DoGenerateSYJKBX() {
    return Guarded("DoGenerateSYJKBX", [&] {
        IPtr<IARU_YKYJ_SYJKBXManager> m =
            FSources.HealthInsurance ? FSources.HealthInsurance : GetYKYJCategoryManager()->GetSYJKBXManager();
        if (!m) throw Exception("创建商业健康保险管理接口失败！");
        if (m->Init(FRecord->GetSDYF(), 0, true) != 0) {
            CopyError(FError.get(), m->GetLastError().get(), "加载商业健康保险附表失败。");
            return false;
        }
        IPtr<IARU_YKYJ_SYJKBXSummaryItems> list = m->GetSummaryItems();
        if (!list || list->GetCount() == 0) return true;
        // A policy without its effective date stops the return before any file is written.
        std::string missing;
        ForEachInsuranceRow<IARU_YKYJ_SYJKBXSummaryItem, IARU_YKYJ_SYJKBXItem>(
            list.get(), [&](IARU_YKYJ_SYJKBXSummaryItem&, IARU_YKYJ_SYJKBXItem& item, INsrItem* person) {
                if (missing.empty() && IsUnsetDate(item.GetBDSXRQ()))
                    missing = Format("【%s：%s】", {person ? person->GetXM() : std::string(),
                                                   person ? person->GetZZHM() : std::string()}) +
                              "保单生效日期不能为空，请补充。";
            });
        if (!missing.empty()) {
            FError->SetError(1, missing);
            return false;
        }
        TScheduleWriter w(*this, kHealth);
        ForEachInsuranceRow<IARU_YKYJ_SYJKBXSummaryItem, IARU_YKYJ_SYJKBXItem>(
            list.get(), [&](IARU_YKYJ_SYJKBXSummaryItem&, IARU_YKYJ_SYJKBXItem& item, INsrItem* person) {
                w.Row(person, [&](TTaxMLWriter& f) {
                    f.Element("sysbh", item.GetSYSBM());
                    f.Element("ndbf", AmountText(item.GetNDBF()));
                    f.Element("ydbf", AmountText(item.GetYDBF()));
                    f.Element("bdsxrq", IsoDate(item.GetBDSXRQ()));
                    f.Element("bqkcje", AmountText(item.GetBQKCJE()));
                });
            });
        w.Finish();
        return true;
    });
}

bool TReportFileGenerator::DoGenerateSYYLBX() {
    return Guarded("DoGenerateSYYLBX", [&] {
        IPtr<IARU_YKYJ_SYYLBXManager> m =
            FSources.PensionInsurance ? FSources.PensionInsurance : GetYKYJCategoryManager()->GetSYYLBXManager();
        if (!m) throw Exception("创建税延养老保险管理接口失败！");
        if (m->Init(FRecord->GetSDYF(), true) != 0) {
            CopyError(FError.get(), m->GetLastError().get(), "加载税延养老保险附表失败。");
            return false;
        }
        TScheduleWriter w(*this, kPension);
        ForEachInsuranceRow<IARU_YKYJ_SYYLBXSummaryItem, IARU_YKYJ_SYYLBXItem>(
            m->GetSummaryItems().get(), [&](IARU_YKYJ_SYYLBXSummaryItem&, IARU_YKYJ_SYYLBXItem& item, INsrItem* person) {
                w.Row(person, [&](TTaxMLWriter& f) {
                    f.Element("syylzhbh", item.GetSYYLZHBH());
                    f.Element("sbkcyfq", item.GetSBKCYF_Q());
                    f.Element("sbkcyfz", item.GetSBKCYF_Z());
                    f.Element("bsjym", item.GetBSJYM());
                    f.Element("ndbf", AmountText(item.GetNDBF()));
                    f.Element("ydbf", AmountText(item.GetYDBF()));
                    f.Element("bqkcje", AmountText(item.GetBQKCJE()));
                });
            });
        w.Finish();
        return true;
    });
}

bool TReportFileGenerator::DoGenerateJZKCFB() {
    return Guarded("DoGenerateJZKCFB", [&] {
        IPtr<IARU_ScheduleManager> service = FSources.Donations ? FSources.Donations : ARU_ScheduleManager();
        if (!service) throw Exception("创建附表管理接口失败！");
        IPtr<IARU_ZYKCDJZZCSummaryItems> list;
        IPtr<IInterface> unused;
        if (service->LoadSchedule(list, unused, 1, FRecord->GetSDYF(), 1, 0) != 0) {
            CopyError(FError.get(), service->GetLastError().get(), "加载公益慈善捐赠附表失败。");
            return false;
        }
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string ratio30 = GetKCBLCodeDict()->GetRatio30Code();
        TScheduleWriter w(*this, kDonations);
        for (int i = 0; list && i < list->GetCount(); ++i) {
            IPtr<IARU_ZYKCDJZZCSummaryItem> summary = list->GetSummary(i);
            IPtr<IARU_ZYKCDJZZCItems> items = summary ? summary->GetItems() : nullptr;
            if (!items) continue;
            IPtr<INsrItem> person = summary->GetNsrItem();
            const std::string ssq = summary->GetSSQ();
            const std::string from = IsoDate(funcs->MonthFirstDay(ssq)), to = IsoDate(funcs->MonthLastDay(ssq));
            for (int k = 0; k < items->GetCount(); ++k) {
                IPtr<IARU_ZYKCDJZZCItem> item = items->GetDonation(k);
                if (!item) continue;
                w.Row(person.get(), [&](TTaxMLWriter& f) {
                    const std::string sdxm = item->GetSDXM();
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
                    f.Escaped("bz", funcs->TaxMLText(item->GetBZ()));
                });
            }
        }
        w.Finish();
        return true;
    });
}

}  // namespace kv
