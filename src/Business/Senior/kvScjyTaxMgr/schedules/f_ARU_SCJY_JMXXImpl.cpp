#include "f_ARU_SCJY_JMXXImpl.h"

#include <cmath>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

using scjy::kHalfLevyItem;
using scjy::kHalfLevyNature;
// Economic types that never get the warning below (individual businesses
// and partnerships).
constexpr const char* kOwnTypes = ",410,411,412,413,420,421,422,423,";
// Reliefs meant for individual businesses and partnerships.
constexpr const char* kWarnedItems[] = {"SXA031900470", "SXA031900068", "SXA031901029"};

bool ListedIn(const std::string& list, const std::string& code) {
    return list.find("," + code + ",") != std::string::npos;
}

// The tax-treaty table's columns in their order; money and integers are
// written as numbers, every other value as quoted text.
constexpr const char* kSSXDColumns[] = {
    "KJYWRID",    "NSRID",      "SKSSQQ",    "SKSSQZ",    "BBLB",     "XDNR",     "SSXDMCJTK", "SSXDDM",
    "SSXDTK",     "SSXDJMSXDM", "SSXDJMXZDM", "SRE",      "JMSE",     "LXDZ_SHENG", "LXDZ_SHI", "LXDZ_QX",
    "LXDZ_JD",    "LXDZ_XXDZ",  "YZBM",      "JMG_MC",    "JMG_NSRSBH", "JMG_LXDH", "JMG_YZBM", "JMG_LXDZ",
    "DZYX",       "SFQDZM",     "ZCBH",      "SM",        "JMG_DQ",   "ZWMC",     "LXDH"};

std::string SSXDValues(ISSXDItem& item) {
    std::string values;
    for (const char* column : kSSXDColumns) {
        if (!values.empty()) values += ", ";
        const std::string name = column;
        if (name == "KJYWRID") values += IntToStr(item.GetKJYWRID());
        else if (name == "BBLB") values += IntToStr(item.GetBBLB());
        else if (name == "SRE") values += Format("%.2f", {item.GetSRE()});
        else if (name == "JMSE") values += Format("%.2f", {item.GetJMSE()});
        else values += QuotedSQL(item.GetPropAsTextByName(name));
    }
    return values;
}

}  // namespace

// ---- relief rows --------------------------------------------------------------------------

KV_PUBLISH(TJMSXItem) {
    using C = TJMSXItem;
    KV_SCJY_JMSX_PROPERTIES(KV_SCJY_RECORD_PUBLISH)
}

void TJMSXItems::Assign(IJMSXItems* source) {
    try {
        AssignRows(source);
    } catch (const std::exception& e) {
        LogMethodError("TJMSXItems.Assign", e);
    }
}

IPtr<IJMSXItem> TJMSXItems::FindJMSXItem(const std::string& JMSXDM, const std::string& JMXZDM) {
    for (int i = GetCount() - 1; i >= 0; --i)
        if (IPtr<IJMSXItem> row = ItemAt(i); row && SameText(row->GetJMSXDM(), JMSXDM) && SameText(row->GetJMXZDM(), JMXZDM))
            return row;
    return nullptr;
}

// ---- tax-treaty record --------------------------------------------------------------------

KV_PUBLISH(TSSXDItem) {
    using C = TSSXDItem;
#define KV_SCJY_SSXD_TEXT_PUBLISH(N)                    \
    p.Func<std::string>(                                \
        #N, [](const C& c) { return c.Text(C::k##N); }, \
        [](C& c, const std::string& v) { c.SetText(C::k##N, v); });
    p.Prop("KJYWRID", &C::FKJYWRID);
    KV_SCJY_SSXD_TEXT_PUBLISH(NSRID)
    KV_SCJY_SSXD_TEXT_PUBLISH(SKSSQQ)
    KV_SCJY_SSXD_TEXT_PUBLISH(SKSSQZ)
    p.Prop("BBLB", &C::FBBLB);
    p.Func<std::string>("XDGJDM", [](const C& c) { return const_cast<C&>(c).GetXDGJDM(); });
    p.Func<std::string>(
        "SSXDMCJTK", [](const C& c) { return const_cast<C&>(c).GetSSXDMCJTK(); },
        [](C& c, const std::string& v) { c.SetSSXDMCJTK(v); });
    p.Prop("JMSE", &C::FJMSE);
    p.Prop("SRE", &C::FSRE);
    p.Prop("UPDATESTATUS", &C::FUPDATESTATUS);
    KV_SCJY_SSXD_TEXTS(KV_SCJY_SSXD_TEXT_PUBLISH)
#undef KV_SCJY_SSXD_TEXT_PUBLISH
}

const std::string& TSSXDItem::Text(int index) const {
    static const std::string kNone;
    return FTexts ? (*FTexts)[size_t(index)] : kNone;
}

void TSSXDItem::SetText(int index, const std::string& value) {
    if (!FTexts) {
        if (value.empty()) return;
        FTexts = std::make_unique<TTexts>();
    }
    (*FTexts)[size_t(index)] = value;
}

std::string TSSXDItem::GetXDGJDM() {
    IPtr<INsrItem> person = GetNsrItem();
    return person ? person->GetGJ() : std::string();
}

IPtr<INsrItem> TSSXDItem::GetNsrItem() {
    if (FNewPersonOwed) {
        FNewPersonOwed = false;
        if (IPtr<ITaxNsrManager> staff = GetTaxNsrManager()) FNsrItem = staff->NewNsrItem();
    }
    return FNsrItem;
}

std::string TSSXDItem::GetSSXDMCJTK() {
    try {
        const std::string& code = Text(kSSXDDM);
        return code.empty() ? std::string() : GetJMXXCodeDict()->GetXDNRMCByDM(code);
    } catch (const std::exception& e) {
        LogMethodError("TSSXDItem.GetSSXDMCJTK", e);
        return {};
    }
}

bool TSSXDItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    if (IPtr<ISSXDItem> other = Supports<ISSXDItem>(source)) SetNsrItem(other->GetNsrItem().get());
    return true;
}

// ---- manager ------------------------------------------------------------------------------

KV_PUBLISH(TJMSXManager) {}

TJMSXManager::TJMSXManager() : FErrorInfo(NewModuleErrorInfo()), FSLXXManager(New<TSLXXManager>()) {}

int TJMSXManager::LoadJMSXItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                                IPtr<IJMSXItems>& Items) {
    KV_TRACE("TJMSXManager.LoadJMSXItems");
    try {
        const std::string sql = std::string("SELECT * FROM ") + scjy::kReliefTable + " WHERE " + scjy::PeriodFilter(SKSSQQ, SKSSQZ, BBLB);
        IPtr<IJMSXItems> list = Items ? Items : NewJMSXItems();
        if (!scjy::LoadRecords<IJMSXItem, TJMSXItem>(GetGlobalDBMechanism().get(), sql, *list))
            return scjy::Fail(FErrorInfo.get(), "查询减免事项信息失败。");
        Items = list;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.LoadJMSXItems", e);
        return -1;
    }
}

int TJMSXManager::CheckJMSX(IJMSXItems* Items) {
    KV_TRACE("TJMSXManager.CheckJMSX");
    try {
        const int count = Items ? Items->GetCount() : 0;
        for (int p = 0; p < count; ++p) {
            IPtr<IJMSXItem> row = Items->GetJMSXItem(p);
            if (!row) continue;
            if (!row->GetJMSE().IsZero() && (row->GetJMSXDM().empty() || row->GetJMXZDM().empty())) {
                FErrorInfo->SetError(1, Format("第%d行减免信息填写不完整，请检查。", {p + 1}));
                return -1;
            }
            for (int i = 0; i < count; ++i) {
                IPtr<IJMSXItem> other = Items->GetJMSXItem(i);
                if (i == p || !other) continue;
                const bool complete = !row->GetJMSXDM().empty() && !row->GetJMXZDM().empty() &&
                                      !other->GetJMSXDM().empty() && !other->GetJMXZDM().empty();
                if (complete && other->GetJMSXDM() == row->GetJMSXDM() && other->GetJMXZDM() == row->GetJMXZDM()) {
                    FErrorInfo->SetError(1, Format("第%d行与第%d行减免事项与性质均相同，请检查。", {i + 1, p + 1}));
                    return -1;
                }
            }
        }
        return CheckWarning(Items);
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.CheckJMSX", e);
        return -1;
    }
}

int TJMSXManager::CheckWarning(IJMSXItems* Items) {
    KV_TRACE("TJMSXManager.CheckWarning");
    try {
        if (ListedIn(kOwnTypes, GetGlobalKjywrInfo()->GetJJLX())) return 0;
        std::string warned = ",";
        for (const char* item : kWarnedItems) (warned += item) += ",";
        for (int p = 0; Items && p < Items->GetCount(); ++p) {
            IPtr<IJMSXItem> row = Items->GetJMSXItem(p);
            if (!row || !ListedIn(warned, row->GetJMSXDM())) continue;
            std::string text =
                "以下减免政策一般适用于单位登记注册类型属于“个体工商户”或“个人合伙”的单位，当前被投资单位不在可享受范围内，"
                "请确认是否继续：";
            IPtr<IJMXXYHCodeDict> dict = GetJMXXYHCodeDict();
            for (const char* item : kWarnedItems) text += "\n\r    " + dict->GetJMSXMCByDM(item);
            FErrorInfo->SetError(1, text);
            return 4;
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.CheckWarning", e);
        return 4;
    }
}

int TJMSXManager::DeleteJMSX(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                             const std::string& NSRID) {
    KV_TRACE("TJMSXManager.DeleteJMSX");
    try {
        return scjy::DeleteRows(GetGlobalDBMechanism().get(), FErrorInfo.get(), scjy::kReliefTable, SKSSQQ, SKSSQZ, BBLB, NSRID, "删除减免事项失败。");
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.DeleteJMSX", e);
        return -1;
    }
}

int TJMSXManager::DeleteSSXD(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                             const std::string& NSRID) {
    KV_TRACE("TJMSXManager.DeleteSSXD");
    try {
        return scjy::DeleteRows(GetGlobalDBMechanism().get(), FErrorInfo.get(), scjy::kTreatyTable, SKSSQQ, SKSSQZ, BBLB, NSRID, "删除税收协定失败。");
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.DeleteSSXD", e);
        return -1;
    }
}

int TJMSXManager::SaveJMSX(IJMSXItems* Items) {
    KV_TRACE("TJMSXManager.SaveJMSX");
    try {
        return scjy::SaveRows(GetGlobalDBMechanism().get(), FErrorInfo.get(), scjy::kReliefTable, Items, "保存减免事项失败。");
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.SaveJMSX", e);
        return -1;
    }
}

IPtr<ISSXDItem> TJMSXManager::NewSSXDItem() {
    IPtr<TSSXDItem> item = New<TSSXDItem>();
    try {
        item->SetKJYWRID(scjy::CurrentAgentId());
        item->OweNewPerson();
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.NewSSXDItem", e);
    }
    return item;
}

int TJMSXManager::SaveSSXD(ISSXDItem* Item) {
    KV_TRACE("TJMSXManager.SaveSSXD");
    try {
        if (!Item || Item->GetNSRID().empty() || !Item->GetNsrItem()) return 0;
        IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
        if (!staff || !staff->GetNsrItemByNsrid(Item->GetNSRID())) return 0;
        if (Item->GetUPDATESTATUS() == 2)
            return DeleteSSXD(Item->GetSKSSQQ(), Item->GetSKSSQZ(), Item->GetBBLB(), Item->GetNSRID());
        // One statement: it needs no bracket of its own to be all or none.
        static const std::string columns = [] {
            std::string list;
            for (const char* c : kSSXDColumns) list += (list.empty() ? "" : ", ") + std::string(c);
            return list;
        }();
        const std::string sql = std::string("INSERT OR REPLACE INTO ") + scjy::kTreatyTable + " (" + columns +
                                ") VALUES (" + SSXDValues(*Item) + ")";
        if (!scjy::Execute(GetGlobalDBMechanism().get(), sql))
            return scjy::Fail(FErrorInfo.get(), "保存税收协定信息失败。");
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.SaveSSXD", e);
        return -1;
    }
}

int TJMSXManager::LoadSSXDItem(const std::string& NSRID, const std::string& SKSSQQ, const std::string& SKSSQZ,
                               int BBLB, IPtr<ISSXDItem>& Item) {
    KV_TRACE("TJMSXManager.LoadSSXDItem");
    try {
        const std::string sql = std::string("SELECT * FROM ") + scjy::kTreatyTable + " WHERE " + scjy::PeriodFilter(SKSSQQ, SKSSQZ, BBLB) +
                                FormatSQL(" AND NSRID=%q", {NSRID});
        IPtr<IDBQuery> query;
        if (!scjy::OpenQuery(GetGlobalDBMechanism().get(), sql, query))
            return scjy::Fail(FErrorInfo.get(), "查询税收协定信息失败。");
        IPtr<TSSXDItem> item = New<TSSXDItem>();
        item->SetKJYWRID(scjy::CurrentAgentId());
        if (IPtr<ITaxNsrManager> staff = GetTaxNsrManager()) item->SetNsrItem(staff->GetNsrItemByNsrid(NSRID).get());
        if (!query->Eof()) scjy::SetFromRow(query.get(), item.get());
        Item = item;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.LoadSSXDItem", e);
        FErrorInfo->SetError(1000001, std::string("[TJMSXManager.LoadSSXDItem]") + e.what());
        return -1;
    }
}

Currency TJMSXManager::HalfLevyCap(int year) {
    // Announcement 2021 No. 12 of the Ministry of Finance and the State
    // Taxation Administration: the first 1,000,000 for 2021-2022;
    // announcement 2023 No. 12 raised it to 2,000,000 from 2023.
    return year >= 2023 ? Currency(2000000) : Currency(1000000);
}

int TJMSXManager::CalcGtgshGbzs(IJMSXItems* Items, Currency YNSSDE, Currency OtherJMSE) {
    KV_TRACE("TJMSXManager.CalcGtgshGbzs");
    try {
        if (!Items || Items->GetCount() == 0) return 0;
        IPtr<IJMSXItem> levy;
        Currency others = OtherJMSE;
        for (int i = 0; i < Items->GetCount(); ++i) {
            IPtr<IJMSXItem> row = Items->GetJMSXItem(i);
            if (!row) continue;
            if (!SameText(row->GetJMSXDM(), kHalfLevyItem)) {
                others += row->GetJMSE();
                continue;
            }
            // A later levy row replaces an earlier one, which counts as
            // neither the levy nor another relief.
            levy = row;
        }
        if (!levy) return 0;
        const Currency before = levy->GetJMSE();
        const Currency cap = HalfLevyCap(StrToIntDef(levy->GetSKSSQQ().substr(0, 4), 0));
        Currency rate, deduction;
        long double tax = 0;
        if (YNSSDE <= cap) {
            FSLXXManager->GetSLAndSSKCSByYNSSDE(rate, deduction, YNSSDE);
            tax = YNSSDE.ToDouble() * static_cast<long double>(rate.Raw()) / Currency::Scale - deduction.ToDouble() -
                  others.ToDouble();
        } else {
            // The other reliefs are apportioned to the capped part.
            FSLXXManager->GetSLAndSSKCSByYNSSDE(rate, deduction, cap);
            tax = cap.ToDouble() * static_cast<long double>(rate.Raw()) / Currency::Scale - deduction.ToDouble() -
                  static_cast<long double>(others.Raw()) * cap.Raw() / YNSSDE.Raw() / Currency::Scale;
        }
        if (tax < 0) tax = 0;
        // Halved and rounded to cents, halves away from zero.
        const Currency after = Currency::FromRaw(std::llround(tax / 2 * 100) * (Currency::Scale / 100));
        levy->SetJMSE(after);
        return after != before ? 1 : 0;
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.CalcGtgshGbzs", e);
        FErrorInfo->SetError(1000001, std::string("[TJMSXManager.CalcGtgshGbzs]") + e.what());
        return -1;
    }
}

bool TJMSXManager::CanCalcGtgshGbzs(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    try {
        IPtr<IHDXXManager> assessment = HDXXManager();
        if (!assessment || assessment->GetHalfLevyFlag() != 0) return false;
        const std::string incomeItem = GetSDXMCodeDict()->GetDM0200();
        const std::string natures =
            GetJMXXYHCodeDict()->GetJMXZDMListInPeriod(0, incomeItem, kHalfLevyItem, SKSSQQ, SKSSQZ);
        return natures.find(kHalfLevyNature) != std::string::npos;
    } catch (const std::exception& e) {
        LogMethodError("TJMSXManager.CanCalcGtgshGbzs", e);
        return false;
    }
}

// ---- what the returns' calculations and checks share ---------------------------------------

Currency ReliefRowsAndTreaty(IJMSXManager& manager, IJMSXItems& reliefs, Currency treatyJmse, Currency YNSSDE) {
    // Without rows there is no half levy to work out and nothing to add.
    if (reliefs.GetCount() == 0) return treatyJmse;
    manager.CalcGtgshGbzs(&reliefs, YNSSDE, treatyJmse);
    return reliefs.GetTotalJMSE() + treatyJmse;
}

Currency ClaimedRelief(IJMSXItems* reliefs, ISSXDItem* treaty) {
    Currency total = reliefs ? reliefs->GetTotalJMSE() : Currency();
    if (treaty && treaty->GetUPDATESTATUS() != 2) total += treaty->GetJMSE();
    return total;
}

bool HalfLevyClaimedOrNotDue(IJMSXItems* reliefs, ISSXDItem* treaty, const std::string& SKSSQQ,
                             const std::string& SKSSQZ, Currency YNSSDE) {
    IPtr<IJMSXManager> manager = JMSXManager();
    if (!manager || !manager->CanCalcGtgshGbzs(SKSSQQ, SKSSQZ)) return true;
    if (reliefs && reliefs->FindJMSXItem(kHalfLevyItem, kHalfLevyNature)) return true;
    // A trial on a copy: what the half levy would relieve.
    IPtr<IJMSXItems> trial = manager->NewJMSXItems();
    trial->Assign(reliefs);
    IPtr<IJMSXItem> halfLevy = manager->NewJMSXItem();
    halfLevy->SetJMSXDM(kHalfLevyItem);
    halfLevy->SetJMXZDM(kHalfLevyNature);
    trial->Add(halfLevy.get());
    manager->CalcGtgshGbzs(trial.get(), YNSSDE, treaty ? treaty->GetJMSE() : Currency());
    return halfLevy->GetJMSE().IsZero();
}

namespace {
void RegisterJMSX() { RegisterServiceClass(IJMSXManager::IID, TJMSXManager::ClassRef()); }
void UnregisterJMSX() { UnregisterServiceClass(IJMSXManager::IID); }
const TServiceUnit g_jmsxUnit(&RegisterJMSX, &UnregisterJMSX);
}  // namespace

}  // namespace kv::scjy
