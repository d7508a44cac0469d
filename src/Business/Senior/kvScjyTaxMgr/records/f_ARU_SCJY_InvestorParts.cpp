#include "f_ARU_SCJY_InvestorParts.h"

#include "f_ARU_SCJY_TaxCommonImpl.h"

namespace kv::scjy {

TInvestorParts TInvestorParts::Made() {
    TInvestorParts parts;
    if (IPtr<IJMSXManager> reliefs = JMSXManager()) {
        parts.Reliefs = reliefs->NewJMSXItems();
        parts.Treaty = reliefs->NewSSXDItem();
    }
    if (IPtr<ISYJKBXManager> health = SYJKBXManager()) parts.Health = health->NewSYJKBXItems();
    if (IPtr<ISYYLBXManager> pension = SYYLBXManager()) parts.Pension = pension->NewSYYLBXItems();
    IPtr<TYJXXItem> prepaid = New<TYJXXItem>();
    prepaid->SetUPDATESTATUS(2);
    parts.Prepaid = prepaid;
    if (IPtr<IHDXXManager> assessment = HDXXManager()) parts.Assessed = assessment->NewHDXXTZZItem();
    if (IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager())
        parts.Donations = schedules->NewZYKCDJZZCSummaryItem();
    return parts;
}

void TInvestorParts::CopyFrom(const TInvestorParts& source) {
    if (Reliefs) Reliefs->Assign(source.Reliefs.get());
    if (Health) Health->Assign(source.Health.get());
    if (Pension) Pension->Assign(source.Pension.get());
    if (Prepaid && source.Prepaid) Prepaid->AssignFrom(source.Prepaid.get());
    if (Assessed && source.Assessed) Assessed->AssignFrom(source.Assessed.get());
    if (Treaty && source.Treaty) Treaty->AssignFrom(source.Treaty.get());
    if (Donations && source.Donations) Donations->Assign(source.Donations.get());
    if (!source.Declared) {
        Declared = nullptr;
        return;
    }
    if (!Declared)
        if (IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager()) Declared = declarations->NewDeclareInfo();
    if (Declared) Declared->Assign(source.Declared.get());
}

}  // namespace kv::scjy
