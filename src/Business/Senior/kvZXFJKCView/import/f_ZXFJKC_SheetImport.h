// One workbook of the deduction import turned into the host's deduction
// records: the front page names the year, the taxpayer and the spouse;
// each kind sheet, found by its name, gives one main record with its rows,
// checked row by row (every faulty row named with its first fault; a sheet
// with one is not stored). Clean records wait in a save list per kind until BatchSave stores
// them in one transaction and sets the saved persons back to "to submit".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_ZXFJKC_Intf.h"
#include "f_DBIntf.h"
#include "f_ZXFJKC_ExcelPair.h"

namespace kv {

enum class TImportOutcome { Imported, Partly, Failed, NoData };

struct TWorkbookResult {
    TImportOutcome Outcome = TImportOutcome::Failed;
    std::string Message;
    // The last kind sheet's message was blank but not empty.
    bool BlankRemark = false;
};

enum TSaveKind { skZNJY, skJXJY, skSYLR, skZFDK, skZFZJ, skYYZH, skDBYL, skKinds };

class TSheetImporter {
public:
    TSheetImporter();
    void Clear();
    // The year of the current income month.
    static std::string CurrentDeductionYear();
    void SetDeductionYear(const std::string& year) { year_ = year; }

    TWorkbookResult ImportWorkbook(const TMyExcel& book);
    // The workbooks of one data file imported (a result each, in order) and
    // saved by BatchSaveSheetData, all in one transaction: the stored
    // records each workbook is read against stay as read until the save,
    // and the reads share its lock. False with the save's reasons.
    bool ImportDataFile(const std::vector<TMyExcel>& books, std::vector<TWorkbookResult>& results,
                        std::string& message);
    // Several data files, each as ImportDataFile has it (all or nothing,
    // reading what the files before it stored), but committed once: they
    // are first imported in one transaction; when a file's save fails there,
    // that is rolled back and each file imported in its own, as alone.
    // Each file's workbooks are read (by read, with the file's index) just
    // before they are imported and let go after: one file's are held at a
    // time. A file that read fails on is neither imported nor saved.
    struct TDataFile {
        bool Read = false;
        bool Saved = false;
        std::vector<std::string> Names;  // the workbooks' file names
        std::vector<TWorkbookResult> Results;
        std::string Message;  // the save's reasons when it failed
    };
    using TReadDataFile = std::function<bool(size_t file, std::vector<TMyExcel>& books)>;
    void ImportDataFiles(std::vector<TDataFile>& files, const TReadDataFile& read);
    // Stores the lists in one transaction; false with the reasons in
    // message (the transaction rolled back). The lists are cleared.
    bool BatchSaveSheetData(std::string& message);
    static bool UpdateSBBZ(const std::vector<std::string>& nsrids, const std::string& year, std::string& message);
    // Whether a person of them holds rows of housing rent beside rows of a
    // housing loan in the year; true also when that could not be read.
    static bool RentBesideLoan(const std::vector<std::string>& nsrids, const std::string& year);

    size_t Pending(TSaveKind kind) const { return lists_[kind].size(); }

private:
    // Saves every pending record (none missing) in the kinds' order with the
    // flag given; false when one failed, each failure's text appended.
    bool SaveRecords(int flag, std::string& message, std::vector<std::string>& saved);
    bool SaveFamilies(std::string& message);
    // The lists stored at the open level and the saved persons set back to
    // "to submit"; false with the reasons, the level rolled back. The lists
    // are cleared.
    bool SaveIn(TDBTransaction& level, std::string& message, bool nameFailures = true);
    void ImportBooks(const std::vector<TMyExcel>& books, std::vector<TWorkbookResult>& results);
    // The file read into books, its names kept; false when it could not be.
    static bool ReadFile(TDataFile& file, size_t at, const TReadDataFile& read, std::vector<TMyExcel>& books);
    // After a failed save: each record's failure as it gives it alone.
    void NameRecordFailures(std::string& message);
    // False with the reason, the level rolled back, when it cannot commit.
    static bool Committed(TDBTransaction& level, std::string& message);
    using TGrid = TExcelSheetData;
    int GetNsrItemFromSheet(const TGrid& grid, std::string& message);
    bool SpouseToFamily(std::string& message);
    bool DoImportZNJYZC(const TGrid& g, std::string& m);
    bool DoImportYYZHZC(const TGrid& g, std::string& m);
    bool DoImportZFZJZC(const TGrid& g, std::string& m);
    bool DoImportZFDKZC(const TGrid& g, std::string& m, bool rentImported);
    bool DoImportSYLRZC(const TGrid& g, std::string& m);
    bool DoImportJXJYZC(const TGrid& g, std::string& m);
    bool DoImportDBYLZC(const TGrid& g, std::string& m);
    // The person's main record of a kind as stored (new when none is);
    // false with the message.
    bool MainRecord(IARU_ZXFJKC_KindManager& manager, IPtr<IARU_ZXFJKC_SBZB>& zb, std::string& m);
    bool Finish(IARU_ZXFJKC_SBZB& zb, TSaveKind kind, std::string& m);
    bool ChildRow(const TGrid& g, int row, bool education, IARU_ZXFJKC_SBZB& zb, std::string& m);

    struct TSpouse {
        bool Has = false;
        std::string ZZLX, ZZHM, XM, GJDQ, BZ;
    };

    std::string year_;
    IPtr<INsrItem> nsr_;
    TSpouse spouse_;
    bool frontPage_ = true;
    std::vector<IPtr<IARU_ZXFJKC_SBZB>> lists_[skKinds];
    std::vector<IPtr<IARU_ZXFJKC_NsrJTItem>> family_;
};

// "0.5" 50, "1" 100, "50" 50, "50%" 50, "0.5%" 0.5; false for no number.
bool RatioText(const std::string& text, std::string& percent);

}  // namespace kv
