// The tax calculation manager: preparing a month, loading stored results,
// the run over every income kind in one transaction with one savepoint per
// person, storing results and totalling the month.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "f_ARU_YKYJ_TaxCalcEnv.h"
#include "f_ARU_YKYJ_TaxCalcItem.h"
#include "f_ARU_YKYJ_TaxCalcJcfy6wIntf.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_ARU_YKYJ_TaxCalcSplitItem.h"

namespace kv {

// The income tables as the income managers report them.
struct TCalcTables {
    std::string GZXJ, LWBC, QNJ, NJLQ, JCLDHTYCXBC, TQTX, GQJL, YQFZRSR, DWDJXZGSF, NTBC, SSDYXSYYLJ;
};

// One wage row of a person in the month, as the wage calculation reads it.
struct TWageRow {
    std::string SDXM, BZ;
    Currency SRE, MSSD, BQZXKCHJ, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, ZXFJKCHJLJ;
};
// The wage rows of each person of a list, by the person's place in it.
using TWageRows = std::vector<std::vector<TWageRow>>;

// A person's ordinary wage base of the earlier months, as the wage
// calculation reads it.
struct TWageBase {
    std::string SDXM;
    Currency SRE, MSSR, ZXKC, ZXFJKC, QTKC, JMSE, YKJSE, ZYKCDJZE, JCFY;
};
// The base of each person of a list by his place in it; nil for none.
using TWageBases = std::vector<std::unique_ptr<TWageBase>>;

// One row of labour, author's remuneration or royalties of a person in the
// month, as the calculation reads it.
struct TLabourRow {
    std::string SDXM, WYID, BZ;
    Currency SRE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE, FY;
    int GXBZ = 0;
    int64_t RowId = 0;
};

// One changed annual bonus row of a person in the month.
struct TBonusRow {
    std::string SDXM;
    Currency SRE, DYGZ, DYGZJCFY, YGZXJSDYJCFYECE, MSSD, BQQTKCHJ, JMSE, YKJSE, ZYKCDJZE;
};

// The rows of each person of a list, by the person's place in it.
template <class Row>
using TPersonRows = std::vector<std::vector<Row>>;

// What a run reads for its wage pass: the persons with a changed wage row
// or ordinary base row in NSRID order, with their staff records (nil for
// a person not in the staff), wage rows and base.
struct TWageRun {
    IPtr<IStringList> NSRIDs;
    std::vector<IPtr<INsrItem>> Staff;
    TWageRows Rows;
    TWageBases Bases;
    // A base row of another item is changed.
    bool OtherBaseChanged = false;
    // The rows whose change flags the reading cleared, each with the place
    // of its person: a person who fails has his flagged again.
    std::vector<std::pair<size_t, int64_t>> ClearedWages, ClearedBases;
};

// Why a record did not calculate: its own reason, or the tax-formula
// dictionary's when the dictionary refused.
std::string CalcFailureText(IYKYJCalcItem& item);

class TYKYJTaxCalcManager : public TBusinessObject, public virtual IYKYJTaxCalcManager {
    KV_BUSINESS_CLASS(TYKYJTaxCalcManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IYKYJTaxCalcManager)
    KV_SERVICE_CLASS(TYKYJTaxCalcManager)
    TYKYJTaxCalcManager();

    // ---- the interface
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    bool Init(IProgressView* progress) override;
    IPtr<IYKYJCalcItem> NewCalcItem(const std::string& sdxm) override;
    int LoadData(const std::string& sdxm, IPtr<IYKYJCalcItems>& items, IPtr<IYKYJCalcItems>& unmatched,
                 IProgressView* progress) override;
    int CalcTax(IProgressView* progress) override;
    IPtr<IYKYJCalcItems> NewCalcItems() override;
    bool ExportItems(IYKYJCalcItems* items, const std::string& fileName, IProgressView* progress,
                     const std::string& params) override;
    int DeleteInvalidItems(IYKYJCalcItems* items) override;
    IPtr<IYKYJCalcFilter> NewCalcFilter() override;
    IPtr<INsrItems> UnCalcClerkList() override;
    bool Summarize(IProgressView* progress) override;
    int LoadData(const std::string& sdxm, IPtr<IYKYJCalcItems>& items, IPtr<IYKYJCalcItems>& unmatched,
                 IProgressView* progress, const std::string& params) override;
    bool CleanDirtyData(const std::string& sdyf, IProgressView* progress) override;
    int CalcTax(IStringList* persons, const std::string& sdxm, const std::string& params,
                IProgressView* progress) override;

    // ---- set-up and loading
    bool DoInit(IProgressView* progress);
    bool SyncGXZJAndNTBC();
    int DoLoadData(const std::string& sdxm, IYKYJCalcItems* items, IYKYJCalcItems* unmatched,
                   const std::string& params, IProgressView* progress);
    bool DoExecuteQuery(const std::string& sql, IPtr<IDBQuery>& query);
    bool QueryNsrNeedCalcTax(const std::string& table, IPtr<IStringList>& persons);
    // The run's wage pass read, and how many persons it has to calculate
    // for the progress.
    bool LoadWageRun(TWageRun& run, int& inStaff);
    bool ChangedOfOtherKinds(std::vector<std::string>& persons);
    bool LoadAmendJcfy(const std::string& sdxm);
    IPtr<IYKYJPreviousTaxItems> RunPrevious();
    bool DoDeleteInvalidItem(IYKYJCalcItem* item, std::string& message);
    // The export's template in the template folder.
    std::string GetTemplateFileName() { return "综合所得预扣预缴.xlsx"; }

    // ---- the run and the persons
    int DoCalcTax(const std::string& params, IProgressView* progress);
    int EndRun(bool open, int result, IProgressView* progress);
    int CalcSpecifiedTax(IStringList* persons, const std::string& sdxm, const std::string& params,
                         IProgressView* progress);
    // rows: the person's wage rows of the month when the caller loaded them
    // in bulk; nil reads them. nsr: the person when the caller found him.
    int DoCalcSingleNsrForWage(const std::string& nsrid, const TWageBase* previous, const std::string& params,
                               IARU_YKYJ_Jcfy6wItem* confirmation, const std::vector<TWageRow>* rows = nullptr,
                               INsrItem* nsr = nullptr);
    // rows: the person's rows of the month when the caller read them in
    // bulk; nil reads them.
    int DoCalcSingleNsrForNonWage(const std::string& nsrid, const std::string& params, int& count, int& failed,
                                  const std::string& sdxmFilter, IYKYJPreviousTaxItems* previous,
                                  IARU_YKYJ_Jcfy6wItem* confirmation, const std::vector<TLabourRow>* rows = nullptr);
    IPtr<INsrItem> BeginPerson(const std::string& nsrid, const char* method);
    int DoCalcSingleNsrForQNJ(const std::string& nsrid, int& count, int& failed, const std::string& sdxmFilter,
                              const std::vector<TBonusRow>* rows = nullptr);
    // The month's labour rows, or changed annual bonus rows, of the persons
    // of a list read by one query, in the order a person's own query gives
    // them; false with the reason when they cannot be read. distinct is
    // false, and rows empty, when a person is listed twice.
    // The statement of the text and values opened; nil, the failure set and
    // logged under the method, when it cannot be.
    IPtr<IDBQuery> OpenRows(std::string_view fmt, TVarRecs args, const char* method);
    bool LoadLabourRows(IStringList& persons, TPersonRows<TLabourRow>& rows, bool& distinct);
    bool LoadBonusRows(IStringList& persons, TPersonRows<TBonusRow>& rows, bool& distinct);
    // Inside a run whose base holds no changed row, the persons a pass
    // queries are those of the kind's changed rows: the month's labour rows
    // (or changed bonus rows) read once give both the persons, in NSRID
    // order as their query gives them, and each one's rows, as LoadLabourRows
    // (LoadBonusRows) would.
    bool ChangedRowsGivePersons() const { return FCalculating && !FBaseChanged; }
    bool LoadChangedRows(bool labour, IPtr<IStringList>& persons, TPersonRows<TLabourRow>& labourRows,
                         TPersonRows<TBonusRow>& bonusRows);
    // nsr: the person when the caller holds it (saves a look-up in the staff).
    // rowid: the labour row found by sdzm and wyid, when the caller read it
    // (0 for none): inside a group it is reset by its rowid with the group.
    int DoRelativeAction(const std::string& nsrid, const std::string& sdxm, const std::string& sdzm,
                         const std::string& wyid, bool kc6w, const std::string& remark, INsrItem* nsr = nullptr,
                         int64_t rowid = 0);
    // The wage person's changed flags cleared now, or with the whole group
    // when the person is written inside one and the remark stays.
    int WageRelativeAction(INsrItem* nsr, bool kc6w, const std::string& remark);
    void PrepareCalcParams(IYKYJCalcItem* item, std::string& params, IARU_YKYJ_Jcfy6wItem* confirmation);
    std::string MakeKC6WRemark(const std::string& nsrid, const std::string& sdxm, const std::string& sdzm, bool kc6w,
                               const std::string& remark, INsrItem* nsr = nullptr);
    bool FilteMinSDXM(TYKYJSplitItems* items, std::string& sdxm);

    // ---- the passes
    // run: every person of the wage pass as the run read them, their change
    // flags already cleared (persons is then nil).
    int AccumulateWage(IStringList* persons, const std::string& params, int& handled, int& failed,
                       IProgressView* progress, IARU_YKYJ_Jcfy6wItems* confirmations,
                       const TWageRun* run = nullptr);
    int AccumulateNonWage(IStringList* persons, const std::string& params, int& handled, int& failed,
                          IProgressView* progress, IARU_YKYJ_Jcfy6wItems* confirmations);
    int AccumulateQNJ(int& handled, int& failed, IProgressView* progress);
    int AccumulateNJLQ(int& handled, int& failed, IProgressView* progress);
    int AccumulateTQTX(int& handled, int& failed, IProgressView* progress);
    int AccumulateJCHT(int& handled, int& failed, IProgressView* progress);
    int AccumulateGQJL(int& handled, int& failed, IProgressView* progress);
    int AccumulateYQFZESR(int& handled, int& failed, IProgressView* progress);
    int AccumulateDWDJXZGSF(int& handled, int& failed, IProgressView* progress);
    int AccumulateNTBC(int& handled, int& failed, IProgressView* progress);
    int AccumulateSSDYXSYYLJ(int& handled, int& failed, IProgressView* progress);

    // ---- the export of the results
    // The month's results (of the kind "SDXM" of params, when given) into
    // the workbook file, one sheet row per result row.
    bool DoExportAllEx(const std::string& fileName, IProgressView* progress, const std::string& params);

    // ---- storing and totals
    int SaveCalcTax(IYKYJCalcItem* item);
    int SaveSplitTax(TYKYJSplitItems* items);
    bool DoSummarize(IARU_DeclareInfo* info, IProgressView* progress);

    bool Calculating() const { return FCalculating; }

private:
    // False with the reason when the formula dictionary allows no tax.
    bool FormulasUsable();
    struct TRowPass;
    int RunRowPass(const TRowPass& pass, int& handled, int& failed, IProgressView* progress);
    int AccumulatePersons(const char* method, IStringList* persons, const std::string& table, const char* word,
                          bool wage, const std::string& params, int& handled, int& failed, IProgressView* progress,
                          IARU_YKYJ_Jcfy6wItems* confirmations, const TWageRun* run);
    // The wage rows or ordinary base rows of the month in NSRID order (a
    // base row of condition's item); nil with the reason when they cannot
    // be read.
    IPtr<IDBQuery> OpenWageQuery(bool base, const std::string& condition);
    bool LoadWageRows(IStringList* persons, TWageRows& rows);
    bool LoadWageBases(IStringList* persons, TWageBases& bases);
    // The statement of a stored person; a savepoint inside a run.
    bool Begin();
    // Persons are written in groups under one savepoint; a person whose
    // writes fail there answers kWritesFailed, and the group is undone and
    // run again with a savepoint per person.
    static constexpr int kWritesFailed = -2;
    // Each savepoint copies the pages it changes that were there when it
    // opened (the tables' right edges) into the statement journal, enciphered:
    // the fewer groups, the fewer copies.
    static constexpr int kPersonGroup = 1024;
    // The most persons or rowids one statement lists.
    static constexpr int kWriteGroup = 256;
    // The least rowids in a row that are set by a range.
    static constexpr size_t kRangeRows = 8;
    bool FGroupWrites = false;
    // The wage persons of the open group, calculated and written when the
    // group is: their old split rows removed by one statement. Their
    // changed flags are cleared as a run reads them, else when the pass
    // ends.
    struct TPendingWage {
        IPtr<IYKYJCalcItem> Result;
        IPtr<TYKYJSplitItems> Splits;
    };
    std::vector<TPendingWage> FGroupPending;
    // The change flags the open group's stored records reset by person:
    // each statement (with its tail after the person's condition) runs
    // once for the group's persons when the group is written. A labour row
    // found by its WYID is reset by its rowid (FGroupRows), a range at a
    // time: a list of WYIDs beside the month's conditions would be walked
    // through the month's rows by the engine.
    struct TGroupFlags {
        std::string Sql, Tail;
        std::vector<std::string> Persons;
    };
    std::vector<TGroupFlags> FGroupFlags;
    std::vector<int64_t> FGroupRows;
    void DeferFlags(const std::string& sql, const std::string& tail, const std::string& nsrid);
    // The run's wage pass found no split row of the month: there is none
    // to remove before a person's are written.
    bool FNoSplitRows = false;
    bool HasSplitRows();
    // The labour or bonus pass found every base row of the month cleared:
    // its persons' base rows are not cleared again with their groups.
    bool FBaseCleared = false;
    bool HasBaseFlags();
    bool WriteGroup();
    // The changed flags of the pass's wage and ordinary wage base rows
    // cleared for every person of it but the failed, when the pass is not
    // a run's: by one statement per table of every row still flagged when
    // the pass had every changed person and few failed, else for the
    // persons in parts.
    bool ClearWageFlags(bool everyChanged, IStringList& persons, const std::vector<size_t>& failed);
    // A run clears the flags as it reads the rows: the rows of the failed
    // persons (places in the run) are flagged again when the pass ends.
    bool FlagFailedAgain(const TWageRun& run, const std::vector<size_t>& failed);
    // The change flag of the table's rows of rowids set to flag, by
    // statements kept for the run: one per range of consecutive rowids,
    // the rest a fixed number of rowids at a time.
    bool SetRowFlags(const std::string& table, int flag, const std::vector<int64_t>& rowids);
    // The run's statement of the text, prepared once.
    IDBCommand& KeptStatement(const std::string& sql);
    // False, with the reason kept and logged.
    bool StatementFailed(const char* method, const std::string& sql, IDBCommand& command);
    // sql with "NSRID IN (...)" (or NOT IN when exclude; nothing when no
    // person is excluded) of the persons appended before tail; the run's
    // agent and month bound to its first two parameters. The statement is
    // kept for the run; a long list of included persons goes in parts of
    // kWriteGroup.
    bool ExecForPersons(const std::string& sql, const std::vector<std::string>& persons, const std::string& tail,
                        bool exclude = false);
    std::unordered_map<std::string, IPtr<IDBCommand>> FPersonStatements;
    int InsertSplitRows(TYKYJSplitItems* items);
    // A person's result and, when he failed, the reason.
    using TPersonTally = std::function<void(int person, int result, const std::string& reason)>;
    // The persons [0, n) in groups under one savepoint each, a group whose
    // writes failed halfway run again person by person; tally hears of each
    // person once, in order.
    void PersonsInGroups(int n, const std::function<int(int)>& person, const TPersonTally& tally,
                         IProgressView* progress);
    bool GroupedPersons(int first, int last, const std::function<int(int)>& person,
                        std::vector<std::pair<int, std::string>>& results);
    // Records [0, n) stored, each whole or not at all, inside the open
    // savepoint without one of their own: when one's writes fail halfway
    // the savepoint is undone and opened again, and each record is stored
    // under a savepoint of its own. store(i) writes record i (false when a
    // write failed); stored(i, ok) hears once of each record, in order.
    // False when the savepoint could not be opened again.
    bool StoreWhole(int n, const std::function<bool(int)>& store, const std::function<void(int, bool)>& stored);
    // A person's records calculated and stored by write, each whole or not
    // at all: inside the open group, where a write failing halfway answers
    // kWritesFailed, else under the person's own savepoint. The reasons of
    // the failed records, in their order, go to failures.
    int StorePersonRecords(const std::vector<IPtr<IYKYJCalcItem>>& list, const std::string& params,
                           const std::function<bool(IYKYJCalcItem&)>& write, int& failed, std::string& failures);
    void End(bool keep);
    bool Exec(std::string_view fmt, TVarRecs args, const char* method);
    int Failed(const char* method, const std::exception& e);
    const TCalcTables& Tables();
    IPtr<IYKYJCalcItem> NewCalcItemFor(const std::string& sdxm, INsrItem* nsr);

    bool FCalculating = false;
    bool FPastAmend = false;
    IPtr<IErrorInfo> FLastError;
    std::vector<std::string> FSDXMCodes;
    std::vector<std::pair<std::string, std::string>> FDetailTables, FResultFilters;
    std::unordered_map<std::string, Currency> FAmendJcfy;
    TCalcTables FTables;
    bool FTablesRead = false;
    // The month and agent of the run, read once per run.
    std::string FRunSDYF;
    int32_t FRunAgent = 0;
    TPreparedSQL FSQL;
    // The earlier months' base of the run, loaded by its first pass.
    IPtr<IYKYJPreviousTaxItems> FPrevious;
    // Whether the base may still hold a changed row: when the run's wage
    // pass leaves none, the later passes ask their income table alone.
    bool FBaseChanged = true;
};

}  // namespace kv
