#include "f_TaxMLSchedule.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_SysUtils.h"
#include "f_VarConstIntf.h"

namespace kv {

TTaxMLScheduleWriter::TTaxMLScheduleWriter(const TTaxMLScheduleKind& kind, std::vector<std::string>& package)
    : kind_(kind), package_(package) {
    file_.Open(GetGlobalSubAppInfo()->GetTempPath() + kind.File);
    file_.Begin(kind.Type, GetGlobalSysConfig()->GetTaxMLNamespace(), kind.Schema);
    file_.Raw(std::string("<") + kind.List + ">");
    file_.Flush();
}

void TTaxMLScheduleWriter::Row(const std::function<void(TTaxMLWriter&)>& elements) {
    ++rows_;
    file_.Raw(std::string("<") + kind_.Row + ">");
    file_.Element(kind_.Number, std::to_string(rows_));
    elements(file_);
    file_.Raw(std::string("</") + kind_.Row + ">");
    if (rows_ % 1000 == 0) file_.Flush();
}

void TTaxMLScheduleWriter::Row(INsrItem* person, const std::function<void(TTaxMLWriter&)>& rest) {
    Row([&](TTaxMLWriter& f) {
        texts_.PersonBlock(f, person, "xm");
        rest(f);
    });
}

void TTaxMLScheduleWriter::Finish() {
    file_.Raw(std::string("</") + kind_.List + ">");
    file_.End();
    file_.Flush();
    const std::string path = file_.Path();
    file_.Close();
    if (rows_ > 0) package_.push_back(path);
}

void CopyScheduleError(IErrorInfo* to, IErrorInfo* from, const std::string& fallback) {
    if (from && !from->GetErrorMsg().empty())
        to->SetError(from->GetErrorCode(), from->GetErrorMsg());
    else
        to->SetError(1, fallback);
}

namespace {

void WriteDonationElements(TTaxMLWriter& f, TRowTexts& texts, IARU_ZYKCDJZZCItem& item, const std::string& from,
                           const std::string& to, const std::string& ratio30Code) {
    const std::string sdxm = item.GetSDXM();
    f.Element("sdxmdm", sdxm);
    f.Element("sdxmmc", texts.ItemName(sdxm));
    f.Element("skssqq", from);
    f.Element("skssqz", to);
    f.Element("szdwszsfDm", "");
    f.Element("szdwszsfmc", "");
    f.Element("szdwnsrsbh", item.GetSZDWNSRSBH());
    f.Element("szdwmc", item.GetSZDWMC());
    f.Element("szdwdjxh", "");
    f.Element("jzpzh", item.GetJZPZH());
    f.Element("jzrq", item.GetJZRQ());
    f.Element("jzje", item.GetJZJE().ToShortString());
    f.Element("kcbl", std::to_string(item.GetKCBL()) == ratio30Code ? "0.3" : "1");
    f.Element("kcje", item.GetKCJE().ToShortString());
    f.Escaped("bz", GetBaseFuncs()->TaxMLText(item.GetBZ()));
}

}  // namespace

bool WriteDonationSchedule(IARU_ScheduleManager& service, const std::string& sdyf, int returnKind,
                           IErrorInfo& error, std::vector<std::string>& package) {
    IPtr<IARU_ZYKCDJZZCSummaryItems> groups;
    IPtr<IInterface> unused;
    if (service.LoadSchedule(groups, unused, 1, sdyf, returnKind, 0) != 0) {
        CopyScheduleError(&error, service.GetLastError().get(), "加载公益慈善捐赠附表失败。");
        return false;
    }
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string ratio30 = GetKCBLCodeDict()->GetRatio30Code();
    TTaxMLScheduleWriter w(kDonationSchedule, package);
    for (int i = 0; groups && i < groups->GetCount(); ++i) {
        IPtr<IARU_ZYKCDJZZCSummaryItem> group = groups->GetSummary(i);
        IPtr<IARU_ZYKCDJZZCItems> items = group ? group->GetItems() : nullptr;
        if (!items) continue;
        IPtr<INsrItem> person = group->GetNsrItem();
        const std::string ssq = group->GetSSQ();
        const std::string from = IsoDate(funcs->MonthFirstDay(ssq)), to = IsoDate(funcs->MonthLastDay(ssq));
        for (int k = 0; k < items->GetCount(); ++k)
            if (IPtr<IARU_ZYKCDJZZCItem> item = items->GetDonation(k))
                w.Row(person.get(), [&](TTaxMLWriter& f) { WriteDonationElements(f, w.Texts(), *item, from, to, ratio30); });
    }
    w.Finish();
    return true;
}

}  // namespace kv
