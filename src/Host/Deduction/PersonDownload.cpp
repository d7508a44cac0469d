// The items the taxpayers collected themselves, downloaded from the tax
// office in place of those kept; the agent's rows are never touched.
#include <algorithm>
#include <set>

#include "DeductionExchange.h"
#include "PersonManager.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

using nlohmann::json;

namespace {

// The downloaded items of a person by kind, as rows of the kind's sections;
// false with the reason for an item of no known kind or section.
bool RowsByKind(const json& items, std::map<TKind, std::vector<std::pair<size_t, IPtr<TRow>>>>& rows,
                std::string& error) {
    for (TKind kind : AllKinds())
        if (!KindCode(kind).empty()) rows[kind];
    for (const json& item : items.is_array() ? items : json::array()) {
        const std::string code = AnswerText(item, "kclx");
        const auto kind = std::find_if(AllKinds().begin(), AllKinds().end(),
                                       [&](TKind k) { return !code.empty() && KindCode(k) == code; });
        const int mxlx = item.value("mxlx", 0);
        const TKindDef* def = kind == AllKinds().end() ? nullptr : &KindDef(*kind);
        size_t section = 0;
        while (def && section < def->Sections.size() && def->Sections[section].MXLX != mxlx) ++section;
        if (!def || section == def->Sections.size()) {
            error = "下载的专项附加扣除信息类型不正确：" + code;
            return false;
        }
        IPtr<TRow> row = NewSectionRow(*kind, section);
        const json members = item.value("cyxx", json::object());
        TPropError e;
        for (const auto& [name, value] : members.items())
            if (value.is_string() && IsItemMember(name) && row->HasProp(name) &&
                !row->TrySetPropAsTextByName(name, value.get<std::string>(), &e)) {
                error = "下载的专项附加扣除信息【" + name + "】不正确。";
                return false;
            }
        if (!row->TrySetPropAsTextByName("KCYXQQ", AnswerText(item, "kcyxqq"), &e) ||
            !row->TrySetPropAsTextByName("KCYXQZ", AnswerText(item, "kcyxqz"), &e)) {
            error = "下载的专项附加扣除有效期不正确。";
            return false;
        }
        rows[*kind].emplace_back(section, row);
    }
    return true;
}

TPostResult PostDownload(const std::string& year, const json& numbers) {
    IPtr<IGlobalVars> vars = GetGlobalVars();
    return PostDeduction(kDownloadCode,
                         {{"djxh", vars->GetKjywrInfo()->GetDJXH()}, {"kcnd", year}, {"zrrdahs", numbers}});
}

// An item by what tells it apart in a comparison.
std::string ItemKey(const std::string& kclx, int mxlx, const std::string& from, const std::string& to) {
    return kclx + "|" + IntToStr(mxlx) + "|" + from.substr(0, 10) + "|" + to.substr(0, 10);
}

// The taxpayers' rows kept of the year, by person.
bool KeptTaxpayerItems(TDeductionStore& store, const std::string& year,
                       std::map<std::string, std::multiset<std::string>>& kept, std::string& error) {
    for (TKind kind : AllKinds()) {
        if (KindCode(kind).empty()) continue;
        IPtr<IDBQuery> query = store.DB().NewQuery();
        if (!query->OpenSQL(FormatSQL(std::string("SELECT NSRID, MXLX, KCYXQQ, KCYXQZ FROM ") + KindDef(kind).RowTable +
                                          " WHERE KJYWRID = %d AND BSND = %q AND SJLY = '0' AND IFNULL(CZBZ, 0) <> 2",
                                      {store.Agent(), year}))) {
            error = "查询专项附加扣除信息出错：" + query->GetLastError();
            return false;
        }
        for (IPtr<IDBFields> f = query->GetFields(); !query->Eof(); query->Next())
            kept[f->GetField(0)->GetAsString()].insert(ItemKey(KindCode(kind), f->GetField(1)->AsInteger(),
                                                               f->GetField(2)->GetAsString(),
                                                               f->GetField(3)->GetAsString()));
    }
    return true;
}

}  // namespace

int TaxpayerItemsUpToDate(const std::string& year, std::string& error) {
    TDeductionStore store;
    const std::map<std::string, TStaffFacts> staff = StaffFacts(store, error);
    if (!error.empty()) return -1;
    std::map<std::string, std::string> nsridOf;
    for (const auto& [nsrid, facts] : staff)
        if (!facts.Zrrdzdah.empty()) nsridOf[facts.Zrrdzdah] = nsrid;
    if (nsridOf.empty()) return 1;  // the office knows none of the staff
    std::map<std::string, std::multiset<std::string>> kept;
    if (!KeptTaxpayerItems(store, year, kept, error)) return -1;
    const TPostResult post = PostDownload(year, json::array());
    if (post.Outcome != TPostOutcome::Answered) {
        error = post.Message;
        return -1;
    }
    const json data = post.Answer.value("data", json::array());
    for (const json& person : data.is_array() ? data : json::array()) {
        const auto nsrid = nsridOf.find(AnswerText(person, "zrrdah"));
        if (nsrid == nsridOf.end()) continue;
        std::multiset<std::string> offered;
        for (const json& item : person.value("kcxx", json::array()))
            offered.insert(ItemKey(AnswerText(item, "kclx"), item.value("mxlx", 0), AnswerText(item, "kcyxqq"),
                                   AnswerText(item, "kcyxqz")));
        if (offered != kept[nsrid->second]) return 0;
    }
    return 1;
}

int TPersonManager::DownloadUpdates(INsrItems* persons, const std::string& params, IProgressView* progress) {
    return Guarded("TPersonManager.DownloadUpdates", [&] {
        const std::string year = DeductionYear(params);
        if (year.size() != 4) return Fail("请选择扣除年度。");
        TDeductionStore store;
        std::string error;
        const std::map<std::string, TStaffFacts> staff = StaffFacts(store, error);
        if (!error.empty()) return Fail(error, 2002007);
        std::map<std::string, std::string> nsridOf;
        for (const auto& [nsrid, facts] : staff)
            if (!facts.Zrrdzdah.empty()) nsridOf[facts.Zrrdzdah] = nsrid;
        json numbers = json::array();
        for (int i = 0; persons && i < persons->GetCount(); ++i) {
            const auto facts = staff.find(persons->GetNsrItem(i)->GetNSRID());
            if (facts != staff.end() && !facts->second.Zrrdzdah.empty()) numbers.push_back(facts->second.Zrrdzdah);
        }
        if (persons && persons->GetCount() > 0 && numbers.empty())
            return Fail("所选人员尚未报送人员信息，不能下载专项附加扣除信息。");
        const TPostResult post = PostDownload(year, numbers);
        if (post.Outcome != TPostOutcome::Answered) return Fail(post.Message);
        const json data = post.Answer.value("data", json::array());
        std::string lines;
        int updated = 0, index = 0;
        for (const json& person : data.is_array() ? data : json::array()) {
            if (progress && data.size() > 0) progress->SetPosition(int(index++ * 100 / data.size()));
            const auto nsrid = nsridOf.find(AnswerText(person, "zrrdah"));
            if (nsrid == nsridOf.end()) continue;  // not of this agent's register
            const std::string label = staff.at(nsrid->second).Label;
            std::map<TKind, std::vector<std::pair<size_t, IPtr<TRow>>>> rows;
            std::string failure;
            const bool saved =
                RowsByKind(person.value("kcxx", json::array()), rows, failure) &&
                store.Transaction(
                    [&](std::string& e) {
                        for (auto& [kind, kindRows] : rows)
                            if (!store.ReplaceTaxpayerRowsIn(kind, year, nsrid->second, kindRows, e)) return false;
                        // The office's monthly amounts of all the person's items, for the wage pre-fill.
                        if (person.contains("kcje") && person["kcje"].is_array() &&
                            !SetAmountsIn(store, year, nsrid->second, person["kcje"], e))
                            return false;
                        IPtr<IDBCommand> state = store.DB().NewCommand();
                        if (state->ExecuteSQL(FormatSQL("INSERT OR IGNORE INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, "
                                                        "NSRID, SBBZ, GXSJ, FKXX) VALUES (%d, %q, %q, 2, %q, '')",
                                                        {store.Agent(), year, nsrid->second, NowText()})))
                            return true;
                        e = "保存专项附加扣除信息出错：" + state->GetLastError();
                        return false;
                    },
                    failure);
            if (!saved) {
                lines += label + "：更新失败：" + failure + "\r\n";
                continue;
            }
            ++updated;
            size_t count = 0;
            for (const auto& entry : rows) count += entry.second.size();
            lines += label + Format("：更新%d条纳税人自行采集的专项附加扣除信息\r\n", {int(count)});
        }
        const std::string head = updated == 0 && lines.empty() ? "没有需要更新的专项附加扣除信息。\r\n"
                                                               : Format("共更新%d人。\r\n", {updated});
        return Report(head + lines, 0);
    });
}

}  // namespace kvhost::deduction
