// The checks of the relief schedule: a summary's lines against the person's
// record, the editor's columns, each other, the income summary and the
// quota of the disabled, lonely-elderly and martyrs'-family reduction.
#include "f_ARU_FLSD_JMXXMgrImpl.h"

#include "f_CodeDictIntf.h"
#include "f_ReliefScheduleRules.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

bool HasDisabledRecord(INsrItem* person) {
    return person && (person->GetSFCJ() || person->GetSFGL() || person->GetSFLS());
}

namespace {

// The editor's layout of the relief method; nil, with the reason as code
// 1000003, when it cannot be read.
IPtr<IColumnInfos> EditorColumns(int32_t jmfs, IErrorInfo& error) {
    const char* name =
        jmfs != relief::kReduction ? "FLSD_QTFB_JMSXFB_MSSREdit.dat" : "FLSD_QTFB_JMSXFB_JMSXEdit.dat";
    IPtr<IColumnInfos> columns = CreateColumnInfos();
    if (columns && columns->Init(GetGlobalSubAppInfo()->GetColumnInfoPath() + name)) return columns;
    error.SetError(1000003, Format("减免事项的列信息配置[%s]读取失败。", {name}));
    return nullptr;
}

std::string CaptionOf(IColumnInfos& columns, const char* prop) {
    for (int i = 0; i < columns.Count(); ++i)
        if (IPtr<IColumnInfo> c = columns.GetItem(i); c && SameText(c->GetPropName(), prop)) return c->GetCaption();
    return prop;
}

// Whether the line leaves the column empty: an empty text or an amount of 0.
bool Unfilled(IARU_FLSD_JMItem& line, const std::string& prop) {
    const int index = line.IndexOfProp(prop);
    TVariant v;
    if (index < 0 || !line.GetPropValue(index, v)) return false;
    if (v.VType == TVariant::Type::Str) return v.S.empty();
    return v.VType == TVariant::Type::Curr && v.C.IsZero();
}

}  // namespace

int TARU_FLSD_JMXXManager::CheckSummaryLines(IARU_FLSD_JMSummary* summary) {
    KV_TRACE("TARU_FLSD_JMXXManager.CheckSummaryLines");
    try {
        IPtr<IColumnInfos> columns = EditorColumns(summary->GetJMFS(), *FError);
        if (!columns) return -1;
        const std::string disabledItem = GetJMXXCodeDict()->GetCJLSGLJMSXDM();
        const bool recorded = HasDisabledRecord(summary->GetNsr().get());
        IPtr<IARU_FLSD_JMItems> lines = summary->GetJMItems();
        const int n = lines->GetCount();
        for (int i = 0; i < n; ++i) {
            IPtr<IARU_FLSD_JMItem> line = lines->GetJMItem(i);
            if (!line) continue;
            if (line->GetJMSX() == disabledItem && !recorded) {
                FError->SetError(1,
                                 "该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。如确认符合政策要求，"
                                 "请先修改并报送人员信息。");
                return -1;
            }
            for (int c = 0; c < columns->Count(); ++c) {
                IPtr<IColumnInfo> column = columns->GetItem(c);
                const std::string prop = column ? column->GetPropName() : std::string();
                if (prop.empty() || SameText(prop, "XH") || SameText(prop, "CZ") || !Unfilled(*line, prop)) continue;
                FError->SetError(1, Format("行【%d】【%s】未填写，无法保存。", {i + 1, column->GetCaption()}));
                return -1;
            }
            for (int k = 0; k < i; ++k) {
                IPtr<IARU_FLSD_JMItem> earlier = lines->GetJMItem(k);
                if (!earlier || earlier->GetJMSX() != line->GetJMSX()) continue;
                FError->SetError(1, Format("行【%d】与行【%d】【%s】重复，请勿重复添加。",
                                           {i + 1, k + 1, CaptionOf(*columns, "JMSX")}));
                return -1;
            }
        }
        const std::string itemName = GetSDXMCodeDict()->GetNameByCode(summary->GetSDXM()).Text();
        const std::string method = JMFSToText(summary->GetJMFS());
        IPtr<IARU_FLSD_JMSummary> income =
            ListOfMethod(summary->GetJMFS())->FindSummary(summary->GetNSRID(), summary->GetSDXM(), summary->GetJMFS());
        if (!income) {
            FError->SetError(1, Format("未在【%s】中填写%s，无需填写减免税事项报告表。", {itemName, method}));
            return -1;
        }
        const Currency total = summary->GetTotalJMSEByJMItems();
        if (income->GetJMJE() == total) return 0;
        const std::string amount = CaptionOf(*columns, "JMJE");
        FError->SetError(1, Format("共填写了【%d】条减免事项，但总%s[%f]元与【%s】中的%s[%f]元不一致，请修改。",
                                   {n, amount, total, itemName, amount, income->GetJMJE()}));
        return -1;
    } catch (const std::exception& e) {
        return Failed("CheckSummaryLines", e);
    }
}

int TARU_FLSD_JMXXManager::CheckQuota(IARU_FLSD_JMSummary& summary) {
    const Currency quota = GetZHCSCodeDict()->GetCJRJMSX();
    IPtr<INsrItem> person = summary.GetNsr();
    if (!person || quota.IsZero() || summary.GetSDXM() == GetSDXMCodeDict()->GetDM0109()) return 0;
    IPtr<ISysConfig> settings = GetGlobalSysConfig();
    const std::string item = settings->GetCJLSGLJMSXDM(), nature = settings->GetCJLSGLJMXZDM();
    IPtr<IARU_FLSD_JMItems> lines = summary.GetJMItems();
    Currency sum;
    bool any = false;
    for (int i = 0; i < lines->GetCount(); ++i) {
        IPtr<IARU_FLSD_JMItem> line = lines->GetJMItem(i);
        if (!line || !SameText(line->GetJMSX(), item) || !SameText(line->GetJMXZ(), nature)) continue;
        sum += line->GetJMJE();
        any = true;
    }
    if (!any || !(quota < sum)) return 0;
    FError->SetError(1, Format("【姓名:%s】的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度上限[%s]元",
                               {person->GetXM(), quota.ToString(2)}));
    return -1;
}

int TARU_FLSD_JMXXManager::VerifyJMSummary(IARU_FLSD_JMSummary* summary) {
    KV_TRACE("TARU_FLSD_JMXXManager.VerifyJMSummary");
    try {
        FError->Clear();
        if (!summary) return -1;
        if (CheckSummaryLines(summary) != 0) return -1;
        return CheckQuota(*summary);
    } catch (const std::exception& e) {
        return Failed("VerifyJMSummary", e);
    }
}

int TARU_FLSD_JMXXManager::VerifyJMSummarys(IARU_FLSD_JMSummarys* list, std::string& messages) {
    KV_TRACE("TARU_FLSD_JMXXManager.VerifyJMSummarys");
    try {
        FError->Clear();
        if (!list) return -1;
        for (int i = list->GetCount() - 1; i >= 0; --i) {
            if (VerifyJMSummary(list->GetSummary(i).get()) == 0) continue;
            if (!messages.empty()) messages += "\r\n";
            messages += FError->GetErrorMsg();
            list->Delete(i);
            FError->Clear();
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("VerifyJMSummarys", e);
    }
}

}  // namespace kv
