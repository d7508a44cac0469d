// The deduction records in the local database: a main record with its
// rows, the family record with its members and the person's submission
// state, each for the current agent, a year (BSND) and a person. Rows the
// taxpayer collected (SJLY "0") are never written here: a save that would
// change or drop one is refused. Writes run inside a transaction of the
// hub's connection; a failure leaves every table as it was.
#pragma once

#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "DeductionRecords.h"
#include "f_DBIntf.h"
#include "f_DBKeptStatementsIntf.h"

namespace kvhost::deduction {

inline constexpr const char* kTaxpayerRowText =
    "该信息由纳税人自行采集，请通知纳税人先自行修改或删除，成功后再通过【下载更新】按钮更新。";
inline constexpr const char* kRentBesideLoanText = "纳税人已经采集了住房租金扣除信息，不能再采集住房贷款扣除信息。";
inline constexpr const char* kSeriousIllnessText =
    "大病医疗支出由纳税人在年度汇算时自行申报，扣缴义务人不保存大病医疗信息。";

// Finds keys in an ordered map, trying first the entry after the last one
// asked for: the persons' rows mostly come in the keys' order, so each is
// then found in one comparison, not a descent of the tree; any other order
// finds the same entries.
template <class Map>
class TKeyWalker {
public:
    using TIter = decltype(std::declval<Map&>().begin());
    explicit TKeyWalker(Map& map) : map_(map), next_(map.begin()) {}

    // The entry of the key, or the map's end.
    TIter Find(const typename Map::key_type& key) {
        TIter at = next_ != map_.end() && next_->first == key ? next_ : map_.lower_bound(key);
        if (at == map_.end() || at->first != key) {
            next_ = at;
            return map_.end();
        }
        next_ = std::next(at);
        return at;
    }

private:
    Map& map_;
    TIter next_;
};

// What a save knows of the stored record it replaces: nothing (read, then
// deleted); that no main row is stored (so none is read or deleted, though
// rows without one, as older versions could leave, still go); or that
// nothing of the kind is stored at all.
enum class TKnownStored { Unknown, NoMain, Nothing };

// What the caller of a save knows of each record it hands over.
struct TSaveKnown {
    // The record's last load found no main row, and nothing of its kind and
    // person was written since.
    bool NoMainStored = false;
    // A save in the same open transaction has set the person's state.
    bool PersonStateSet = false;
    // The caller checks rent beside loan once its saves are done.
    bool RentAndLoanLater = false;
};

struct TColumnValue {
    std::string Column, Text;
};
using TColumnValues = std::vector<TColumnValue>;

class TDeductionStore {
public:
    TDeductionStore();

    // 1 found, 0 none stored, -1 failed (the record's error says why).
    int LoadMain(TMainRecord& record);
    // The records in one transaction; false with the reason. known holds
    // of every record.
    bool SaveMains(const std::vector<TMainRecord*>& records, IErrorInfo& error, const TSaveKnown& known = {});
    // The same inside a transaction opened by the caller, which rolls back
    // what a failing record left.
    bool SaveMainsIn(const std::vector<TMainRecord*>& records, IErrorInfo& error, const TSaveKnown& known = {});
    int LoadFamily(const std::string& year, const std::string& nsrid, TFamilyRecord& family, std::string& error);
    // The year's records of a kind, or families, of the persons (by NSRID),
    // two queries whatever their number; persons without one get none.
    bool LoadMainsOfYear(TKind kind, const std::string& year, const std::map<std::string, INsrItem*>& persons,
                         std::map<std::string, IPtr<TMainRecord>>& records, std::string& error);
    bool LoadFamiliesOfYear(const std::string& year, const std::map<std::string, INsrItem*>& persons,
                            std::map<std::string, IPtr<TFamilyRecord>>& families, std::string& error);

    // Inside a transaction opened by Transaction; false with the reason.
    // stored: what is known stored of the kind for the person and year.
    // fresh: no family is stored for the person and year yet, so nothing is
    // read or deleted first, and the family, a copy of one checked when it
    // was saved, is not checked again.
    bool SaveMainIn(TMainRecord& record, std::string& error, TKnownStored stored = TKnownStored::Unknown);
    bool SaveFamilyIn(TFamilyRecord& family, std::string& error, bool fresh = false);
    bool SetPersonStateIn(const std::string& year, const std::string& nsrid, int sbbz, std::string& error);
    // Refused with the reason when a row of the person is the taxpayer's;
    // else submitted rows stay marked deleted, the others go.
    bool DeletePersonIn(const std::string& year, const std::string& nsrid, std::string& error);
    // The rows the taxpayer collected of a kind, replaced by those
    // downloaded (section index, row); the agent's rows stay as they are.
    bool ReplaceTaxpayerRowsIn(TKind kind, const std::string& year, const std::string& nsrid,
                               const std::vector<std::pair<size_t, IPtr<TRow>>>& rows, std::string& error);
    // Rent and loan never stand in one year of a person.
    bool CheckRentAndLoanIn(const std::string& year, const std::string& nsrid, std::string& error);

    // Runs body in one transaction: committed when it answers true.
    bool Transaction(const std::function<bool(std::string&)>& body, std::string& error);

    int Agent() const { return agent_; }
    IDBMechanism& DB() { return *db_; }

private:
    bool Exec(IDBCommand& command, std::string& error);
    bool ExecSQL(const std::string& sql, std::string& error);
    // The text's statement, kept prepared by the connection where it keeps
    // them: a save runs the same few texts for every record.
    IPtr<IDBQuery> Query(const std::string& sql);
    IPtr<IDBCommand> Command(const std::string& sql);
    // The statement of a text whose ?1, ?2 and ?3 are the agent, the year and
    // the person, bound.
    IPtr<IDBQuery> PersonQuery(const std::string& sql, const std::string& year, const std::string& nsrid);
    IPtr<IDBCommand> PersonCommand(const std::string& sql, const std::string& year, const std::string& nsrid);
    bool Insert(const char* table, const TColumnValues& values, std::string& error);

    IPtr<IDBMechanism> db_;
    IPtr<IDBKeptStatements> kept_;
    int agent_ = 0;
};

std::string NowText();
// The column of a row property ("" for none).
std::string RowColumn(const std::string& prop);

}  // namespace kvhost::deduction
