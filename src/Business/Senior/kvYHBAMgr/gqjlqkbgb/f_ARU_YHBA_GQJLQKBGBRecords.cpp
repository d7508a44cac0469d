#include "f_ARU_YHBA_GQJLQKBGBRecords.h"

#include <cmath>
#include <unordered_set>

#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_YHBA_BJLDXJBQKItem) {
    using C = TARU_YHBA_BJLDXJBQKItem;
    KV_BJLDXJBQK_ROW_PROPERTIES(KV_YHBA_PUBLISH)
}

KV_PUBLISH(TARU_YHBA_GQJLQKBGBSBInfo) {
    using C = TARU_YHBA_GQJLQKBGBSBInfo;
    KV_GQJLQKBGB_HEAD_PROPERTIES(KV_YHBA_PUBLISH)
}

KV_PUBLISH(TARU_YHBA_BJLDXJBQKQueryCondition) {
    using C = TARU_YHBA_BJLDXJBQKQueryCondition;
    p.Prop("BGSJQ", &C::FBGSJQ);
    p.Prop("BGSJZ", &C::FBGSJZ);
    p.Prop("QYMC", &C::FQYMC);
    p.Prop("SBZT", &C::FSBZT);
}

namespace {

std::string ChinaCode() { return GetGJDQCodeDict()->GetChinaCode(); }

bool Given(TDateTime day) { return day.Value != 0; }

// The day without its time.
TDateTime Trunc(TDateTime t) { return TDateTime(std::floor(t.Value)); }

// The first broken rule's message; true when none is broken.
struct TRule {
    bool Broken;
    const char* Msg;
};
bool Passes(std::initializer_list<TRule> rules, std::string& msg) {
    for (const TRule& r : rules)
        if (r.Broken) {
            msg = r.Msg;
            return false;
        }
    return true;
}

// Whether the staff register that the staff service has loaded knows the
// document.
bool InRegister(INsrItem& nsr) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    return staff && staff->IndexOfZZLXZZHM(nsr.GetZZLX(), nsr.GetZZHM()) >= 0;
}

}  // namespace

std::string RowArchiveNumber(IARU_YHBA_BJLDXJBQKItem& row) {
    IPtr<INsrItem> nsr = row.GetNsr();
    return nsr ? nsr->GetZRRDZDAH() : std::string();
}

// ---- row ----------------------------------------------------------------------------

TARU_YHBA_BJLDXJBQKItem::TARU_YHBA_BJLDXJBQKItem() : FKJYWRID(GetGlobalAgentID()) {
    if (IPtr<ITaxNsrManager> staff = GetTaxNsrManager()) FNsr = staff->NewNsrItem();
}

int TARU_YHBA_BJLDXJBQKItem::Checked(std::string& msg, bool lookUp) {
    KV_TRACE("TARU_YHBA_BJLDXJBQKItem.Verify");
    msg.clear();
    try {
        if (!FNsr || FNsr->GetXM().empty()) return msg = "[姓名]不能为空。", -1;
        if (FNsr->GetZZHM().empty()) return msg = "[证件号码]不能为空。", -1;
        if (lookUp && !InRegister(*FNsr)) return msg = "人员信息不存在。", -1;
        const TDateTime today = Today();
        const bool valid =
            Passes({{!(FSYGS > 0), "[授予股数]需大于0.00。"},
                    {FSYJG < Currency(), "[授予（行权）价格]不可小于0.00。"},
                    {!Given(FSYR), "[授予日]未填写。"},
                    {!Given(FKXQR), "[可行权日]未填写。"},
                    {Trunc(FSYR) > today, "[授予日]不能大于系统当前日期。"},
                    {Trunc(FSYR) > Trunc(FKXQR), "[授予日]不能大于[可行权日]。"},
                    {Trunc(FKXQR) > IncMonth(Trunc(FSYR), 120), "[可行权日]不能大于[授予日]+10年。"}},
                   msg);
        return valid ? 0 : -1;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YHBA_BJLDXJBQKItem.Verify]") + e.what());
        return -1;
    }
}

bool TARU_YHBA_BJLDXJBQKItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    IPtr<IARU_YHBA_BJLDXJBQKItem> row = Supports<IARU_YHBA_BJLDXJBQKItem>(source);
    IPtr<INsrItem> nsr = row ? row->GetNsr() : nullptr;
    if (!nsr || nsr.get() == FNsr.get()) return true;
    if (!FNsr) FNsr = GetTaxNsrManager()->NewNsrItem();
    return FNsr->TryAssignFrom(nsr.get(), error);
}

int TARU_YHBA_BJLDXJBQKItems::IndexOfItem(IARU_YHBA_BJLDXJBQKItem* row) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetBJLDXJBQKItem(i).get() == row) return i;
    return -1;
}

// ---- head ---------------------------------------------------------------------------

TARU_YHBA_GQJLQKBGBSBInfo::TARU_YHBA_GQJLQKBGBSBInfo()
    : FKJYWRID(GetGlobalAgentID()),
      FSSQYBDQYGX(-1),
      FGQJLXS(-1),
      FBGSJ(Now()),
      FItems(New<TARU_YHBA_BJLDXJBQKItems>()) {
    if (IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo()) {
        FSSQYMC = agent->GetKJYWRMC();
        FSSQYNSRSBH = agent->GetKJYWRBM();
    }
    FSSQYGJ = FBDQYGJ = ChinaCode();
}

int TARU_YHBA_GQJLQKBGBSBInfo::Verify(std::string& msg) {
    KV_TRACE("TARU_YHBA_GQJLQKBGBSBInfo.Verify");
    msg.clear();
    try {
        return VerifyHead(msg) && VerifyRows(msg) ? 0 : -1;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YHBA_GQJLQKBGBSBInfo.Verify]") + e.what());
        return -1;
    }
}

bool TARU_YHBA_GQJLQKBGBSBInfo::VerifyHead(std::string& msg) {
    const std::string china = ChinaCode();
    return Passes(
        {{FSSQYGJ.empty(), "[股权激励计划实施企业基本情况]-[所在国家/地区]不能为空。"},
         {FSSQYMC.empty(), "[股权激励计划实施企业基本情况]-[实施企业名称]不能为空。"},
         {FSSQYGJ == china && FSSQYNSRSBH.empty(), "[股权激励计划实施企业基本情况]-[纳税人识别号]不能为空。"},
         {FBDQYGJ.empty(), "[股权激励计划标的企业基本情况]-[所在国家/地区]不能为空。"},
         {FBDQYGJ == china && FBDQYSHENG.empty(), "[股权激励计划标的企业基本情况]-[单位所在省（市）]不能为空。"},
         {FBDQYMC.empty(), "[股权激励计划标的企业基本情况]-[企业名称]不能为空。"},
         {FBDQYGJ == china && FBDQYNSRSBH.empty(), "[股权激励计划标的企业基本情况]-[纳税人识别号]不能为空。"},
         {FSSQYBDQYGX == -1, "[股权激励计划实施企业是标的企业的]不能为空。"},
         {FSSQYBDQYGX == 9 && FSSQYBDQYGXBZ.empty(), "[股权激励计划实施企业是标的企业的]-[其他]内容不能为空。"},
         {FGQJLXS == -1, "[股权激励形式]不能为空。"},
         {FGQJLXS == 9 && FGQJLXSBZ.empty(), "[股权激励形式]-[其他形式]内容不能为空。"},
         {!(FJDSSGQJLJHRQ.Value > 0), "[决定实施股权激励计划日期]不能为空。"},
         {FItems->GetCount() == 0, "请补充[被激励对象基本情况]明细数据。"}},
        msg);
}

bool TARU_YHBA_GQJLQKBGBSBInfo::VerifyRows(std::string& msg) {
    std::unordered_set<std::string> seen(256);
    for (int i = 0; i < FItems->GetCount(); ++i) {
        IPtr<IARU_YHBA_BJLDXJBQKItem> row = FItems->GetBJLDXJBQKItem(i);
        if (!row) continue;
        const std::string line = Format("[被激励对象基本情况]明细行%d：", {i + 1});
        std::string reason;
        if (row->Verify(reason) != 0) return msg = line + reason, false;
        const std::string archive = RowArchiveNumber(*row);
        if (archive.empty()) return msg = line + "请在人员信息采集菜单中完成人员报送。", false;
        if (!seen.insert(archive).second) return msg = line + "该被激励对象重复，请修改。", false;
    }
    return true;
}

int TARU_YHBA_GQJLQKBGBSBInfo::CountPersons() {
    std::unordered_set<std::string> persons(256);
    for (int i = 0; i < FItems->GetCount(); ++i)
        if (IPtr<IARU_YHBA_BJLDXJBQKItem> row = FItems->GetBJLDXJBQKItem(i)) persons.insert(RowArchiveNumber(*row));
    return int(persons.size());
}

bool TARU_YHBA_GQJLQKBGBSBInfo::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> head = Supports<IARU_YHBA_GQJLQKBGBSBInfo>(source);
    IPtr<IARU_YHBA_BJLDXJBQKItems> rows = head ? head->GetItems() : nullptr;
    if (!rows || rows.get() == FItems.get()) return true;
    IPtr<IARU_YHBA_BJLDXJBQKItems> copies = New<TARU_YHBA_BJLDXJBQKItems>();
    for (int i = 0; i < rows->GetCount(); ++i) {
        IPtr<IARU_YHBA_BJLDXJBQKItem> copy = New<TARU_YHBA_BJLDXJBQKItem>();
        if (!copy->TryAssignFrom(rows->GetBJLDXJBQKItem(i).get(), error)) return false;
        copies->AddItem(copy.get());
    }
    FItems->Clear();
    for (int i = 0; i < copies->GetCount(); ++i) FItems->Add(copies->GetItem(i).get());
    return true;
}

int TARU_YHBA_GQJLQKBGBSBInfos::IndexOfSBInfo(IARU_YHBA_GQJLQKBGBSBInfo* head) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetSBInfo(i).get() == head) return i;
    return -1;
}

void TARU_YHBA_BJLDXJBQKQueryCondition::Reset() {
    FBGSJQ.clear();
    FBGSJZ.clear();
    FQYMC.clear();
    FSBZT = -1;
}

}  // namespace kv
