#include "f_ARU_YHBA_KJCGZHXJRecords.h"

#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

template <class List>
int IndexByIdentity(List& list, IInterface* item) {
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetItem(i).get() == item) return i;
    return -1;
}

int32_t CurrentAgentID() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    return agent->GetKJYWRID();
}

}  // namespace

IPtr<INsrItems> KJCGZHXJStaff() {
    IPtr<INsrItems> staff;
    std::string failure;
    if (!GetTaxNsrManager()->TryGetNsrItems(staff, failure) || !staff)
        throw Exception(failure.empty() ? std::string("人员信息尚未加载。") : failure);
    return staff;
}

TDateAgainstNow CompareWithNow(const std::string& text) {
    const TDateTime when = GetGlobalBaseFuncs()->TextToDate(text, TDateTime(kEmptyDate));
    if (when.Value == kEmptyDate) return TDateAgainstNow::Unreadable;
    return when.Value > Now().Value ? TDateAgainstNow::Later : TDateAgainstNow::NotLater;
}

void SetKJCGZHXJWYSBH(IARU_YHBA_KJCGZHXJJLBASBInfo& head, const std::string& wysbh) {
    head.SetWYSBH(wysbh);
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> rows = head.GetItems();
    for (int i = 0; i < rows->GetCount(); ++i) rows->GetXJJLItem(i)->SetWYSBH(wysbh);
}

// ---- row ---------------------------------------------------------------------------------

KV_PUBLISH(TARU_YHBA_KJCGZHXJJLBAItem) {
    using C = TARU_YHBA_KJCGZHXJJLBAItem;
    KV_KJCGZHXJ_ITEM_PROPERTIES(KV_YHBA_PUBLISH)
}

TARU_YHBA_KJCGZHXJJLBAItem::TARU_YHBA_KJCGZHXJJLBAItem()
    : FKJYWRID(CurrentAgentID()), FNsr(GetTaxNsrManager()->NewNsrItem()) {
    if (!FNsr) throw Exception("创建人员信息失败。");
}

void TARU_YHBA_KJCGZHXJJLBAItem::SetNsr(INsrItem* nsr) {
    FNsr = nsr ? IPtr<INsrItem>(nsr) : GetTaxNsrManager()->NewNsrItem();
}

bool TARU_YHBA_KJCGZHXJJLBAItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = Supports<IARU_YHBA_KJCGZHXJJLBAItem>(source);
    // A copy of the staff record, never the record itself.
    return !row || FNsr->TryAssignFrom(row->GetNsr().get(), error);
}

int TARU_YHBA_KJCGZHXJJLBAItem::Verify(std::string& msg) {
    KV_TRACE("TARU_YHBA_KJCGZHXJJLBAItem.Verify");
    msg.clear();
    try {
        const auto fail = [&msg](const char* text) {
            msg = text;
            return -1;
        };
        if (FNsr->GetXM().empty()) return fail("姓名不能为空");
        if (FNsr->GetZZHM().empty()) return fail("证件号码不能为空。");
        if (KJCGZHXJStaff()->IndexOfZZLXZZHM(FNsr->GetZZLX(), FNsr->GetZZHM()) < 0) return fail("人员信息不存在。");
        if (FXJJLJE <= Currency()) return fail("现金奖励金额必须大于0.00。");
        if (FXJJLHQSJ.empty()) return fail("现金奖励获得时间不能为空。");
        switch (CompareWithNow(FXJJLHQSJ)) {
            case TDateAgainstNow::Unreadable: return fail("现金奖励获得时间格式不正确。");
            case TDateAgainstNow::Later: return fail("现金奖励获得时间不能大于当前时间。");
            case TDateAgainstNow::NotLater: break;
        }
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YHBA_KJCGZHXJJLBAItem.Verify]") + e.what());
        msg.clear();
        return -1;
    }
}

// ---- lists -------------------------------------------------------------------------------

int TARU_YHBA_KJCGZHXJJLBAItems::IndexOfXJJLItem(IARU_YHBA_KJCGZHXJJLBAItem* item) {
    return IndexByIdentity(*this, item);
}

int TARU_YHBA_KJCGZHXJJLBASBInfos::IndexOfSBInfo(IARU_YHBA_KJCGZHXJJLBASBInfo* head) {
    return IndexByIdentity(*this, head);
}

// ---- filing head -------------------------------------------------------------------------

KV_PUBLISH(TARU_YHBA_KJCGZHXJJLBASBInfo) {
    using C = TARU_YHBA_KJCGZHXJJLBASBInfo;
    KV_KJCGZHXJ_HEAD_PROPERTIES(KV_YHBA_PUBLISH)
}

TARU_YHBA_KJCGZHXJJLBASBInfo::TARU_YHBA_KJCGZHXJJLBASBInfo() {
    IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
    if (!months) throw Exception("未获取到扣缴义务人信息。");
    FKJYWRID = CurrentAgentID();
    FSBLX = 0;
    IPtr<IARU_YHBA_KJCGZHXJJLBAManager> service = ARU_YHBA_KJCGZHXJJLBAManager();
    service->MakeWYSBH(this, FWYSBH);
    const TDateTime now = Now();
    FSDYF = months->GetSDYF();
    FSBZT = 0;
    FBASJ = IsoDate(now);
    FItems = service->NewItems();
    FSBJLH = "DR" + FormatDateTime("yyyymmddhhnnss", now);
}

void TARU_YHBA_KJCGZHXJJLBASBInfo::SetItems(IARU_YHBA_KJCGZHXJJLBAItems* items) {
    FItems = items ? IPtr<IARU_YHBA_KJCGZHXJJLBAItems>(items) : ARU_YHBA_KJCGZHXJJLBAManager()->NewItems();
}

Currency TARU_YHBA_KJCGZHXJJLBASBInfo::GetXJJLJEHJ() {
    Currency total;
    for (int i = 0; i < FItems->GetCount(); ++i)
        if (IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = FItems->GetXJJLItem(i)) total = total + row->GetXJJLJE();
    return total;
}

bool TARU_YHBA_KJCGZHXJJLBASBInfo::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> head = Supports<IARU_YHBA_KJCGZHXJJLBASBInfo>(source);
    // The source's rows are copied before ours are cleared: a head may be
    // copied onto itself.
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> copies = New<TARU_YHBA_KJCGZHXJJLBAItems>();
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> rows = head ? head->GetItems() : nullptr;
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
        auto row = New<TARU_YHBA_KJCGZHXJJLBAItem>();
        if (!row->TryAssignFrom(rows->GetXJJLItem(i).get(), error)) return false;
        copies->AddXJJLItem(row.get());
    }
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    if (!head) return true;
    FItems->Clear();
    for (int i = 0; i < copies->GetCount(); ++i) FItems->Add(copies->GetItem(i).get());
    return true;
}

}  // namespace kv
