// The four schedules of the return: tax reductions and tax-exempt income,
// commercial health insurance, tax-deferred pension insurance and donations.
// A schedule without rows does not enter the package.
#include <string>

#include "f_ARU_YKYJ_InsuranceRecords.h"
#include "f_ARU_YKYJ_JMXXItemImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_TaxMLSchedule.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

const TTaxMLScheduleKind kHealth{"DoGenerateSYJKBX", "TaxMLBd_BDA0610855.xml", "syjkbxYwbw",
                                 "TaxMLBd_BDA0610855_v1.1.xsd", "syjkbxmxlb", "syjkbxmx", "mxxh"};
const TTaxMLScheduleKind kPension{"DoGenerateSYYLBX", "TaxMLBd_A061001051.xml", "syylbxYwbw",
                                  "TaxMLBd_A061001051_v1.1.xsd", "syylbxmxlb", "syylbxmx", "mxxh"};

}  // namespace

bool TReportFileGenerator::DoGenerateJMSX() {
    return Guarded("DoGenerateJMSX", [&] {
        IPtr<IARU_YKYJ_JMXXManager> m = FSources.Reductions ? FSources.Reductions : GetYKYJCategoryManager()->GetJMXXManager();
        if (!m) throw Exception("创建减免事项管理接口失败！");
        if (m->Init(FRecord->GetSDYF()) != 0) {
            CopyScheduleError(FError.get(), m->GetLastError().get(), "加载减免事项附表失败。");
            return false;
        }
        IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
        TTaxMLScheduleWriter w(kReliefItemsSchedule, FReportFiles);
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
            CopyScheduleError(FError.get(), m->GetLastError().get(), "加载商业健康保险附表失败。");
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
        TTaxMLScheduleWriter w(kHealth, FReportFiles);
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
            CopyScheduleError(FError.get(), m->GetLastError().get(), "加载税延养老保险附表失败。");
            return false;
        }
        TTaxMLScheduleWriter w(kPension, FReportFiles);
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
        return WriteDonationSchedule(*service, FRecord->GetSDYF(), 1, *FError, FReportFiles);
    });
}

}  // namespace kv
