// Rounds of a job timed one after the other with its floor, and what the
// floors share: the rows a job stored written again at the engine's limit
// (TStoredRows), and for the jobs whose essential work is a workbook the
// rows read on the raw engine and their texts written as cells by the Excel
// service's bare write (no styles, no templates), or openpyxl's write-only
// write, or the statement's rows as a sheet's cells deflated by zlib.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include "FloorSupport.h"
#include "PythonPeer.h"
#include "f_ExcelServiceIntf.h"
#include "f_VarConstIntf.h"

namespace kv::bench {

// Rounds of job and of floor one after the other, each timed alone. job
// returns its failure, or nothing; prepare (untimed) makes each round's
// job start from the same place. job_s, floor_s and ratio on the line.
template <class Job, class Floor, class Prepare>
void TimeBesideFloor(benchmark::State& state, Job&& job, Floor&& floor, Prepare&& prepare) {
    TRounds rounds;
    for (auto _ : state) {
        prepare();
        std::string why;
        rounds.Job.push_back(Seconds([&] { why = job(); }));
        if (!why.empty()) return state.SkipWithError(why.c_str());
        rounds.Floor.push_back(Seconds(floor));
    }
    rounds.Report(state);
}

template <class Job, class Floor>
void TimeBesideFloor(benchmark::State& state, Job&& job, Floor&& floor) {
    TimeBesideFloor(state, job, floor, [] {});
}

// Every row of sql read on the raw engine, its columns' texts (numbers as
// numbers) written into blank workbooks of rowsPerBook rows, each saved in
// folder; the number of rows, 0 when a workbook was not saved.
inline size_t RowsIntoWorkbooks(TRawDB& raw, const std::string& sql, int rowsPerBook, const std::string& folder) {
    IPtr<IExcelService> excel = GetGlobalExcelService();
    std::filesystem::create_directories(folder);
    TRawDB::TStatement st = raw.Prepare(sql);
    if (!st) return 0;
    const int columns = sqlite3_column_count(*st);
    size_t rows = 0;
    int book = 0, row = 0;
    IPtr<IExcelCells> sheet;
    const auto save = [&] {
        const bool saved = excel->SaveAs(folder + "/floor" + std::to_string(book++) + ".xlsx");
        excel->Close();
        sheet = nullptr;
        row = 0;
        return saved;
    };
    while (sqlite3_step(*st) == SQLITE_ROW) {
        if (!sheet) {
            excel->Close();
            sheet = excel->GetWorkbook()->GetCells();
        }
        ++row;
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(*st, c);
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
                sheet->SetCellNumber(c + 1, row, sqlite3_column_double(*st, c));
            else if (const unsigned char* text = sqlite3_column_text(*st, c))
                sheet->SetCellText(c + 1, row, std::string(reinterpret_cast<const char*>(text),
                                                           size_t(sqlite3_column_bytes(*st, c))));
        }
        ++rows;
        if (row == rowsPerBook && !save()) return 0;
    }
    if (sheet && !save()) return 0;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return rows;
}

// A hall export's rounds beside its floor: the layout's rows (sql) read on
// the raw engine and written into blank workbooks of rowsPerBook rows, as
// many as the export writes; the rows and the zip's size counted.
template <class Exporter, class Record>
void HallExportBesideFloor(benchmark::State& state, TRawDB& raw, Record* record, const std::string& zip,
                           const std::string& sql, int rowsPerBook, size_t rows) {
    if (!raw) return state.SkipWithError(raw.Error().c_str());
    const std::string folder = (std::filesystem::path(zip).parent_path() / "blank").string();
    size_t floorRows = 0;
    TimeBesideFloor(
        state,
        [&]() -> std::string {
            Exporter exporter;
            if (exporter.ExportExcel(record, zip, nullptr, "") != 0) return exporter.GetLastError()->GetErrorMsg();
            return {};
        },
        [&] { floorRows = RowsIntoWorkbooks(raw, sql, rowsPerBook, folder); });
    if (floorRows != rows) return state.SkipWithError("the floor did not write the rows");
    state.counters["rows"] = double(rows);
    state.counters["zip_MB"] = double(std::filesystem::file_size(zip)) / (1024.0 * 1024.0);
}

// Every row of sql read on the raw engine and written as the rows of a
// worksheet's XML (each text an inline string, as a workbook writer keeps
// them), deflated by zlib at its default level, as a workbook holds its
// sheet, into file by fwrite; the number of rows, 0 when the file was not
// written. (Used with zlib linked: the header does not bring it in.)
inline size_t RowsIntoDeflatedSheet(TRawDB& raw, const std::string& sql, const std::string& file) {
    TRawDB::TStatement st = raw.Prepare(sql);
    std::FILE* out = st ? std::fopen(file.c_str(), "wb") : nullptr;
    if (!out) return 0;
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string xml;
    std::vector<unsigned char> packed(1 << 16);
    bool ok = true;
    const auto pack = [&](int flush) {
        z.next_in = reinterpret_cast<Bytef*>(xml.data());
        z.avail_in = uInt(xml.size());
        do {
            z.next_out = packed.data();
            z.avail_out = uInt(packed.size());
            deflate(&z, flush);
            const size_t n = packed.size() - z.avail_out;
            ok = ok && std::fwrite(packed.data(), 1, n, out) == n;
        } while (z.avail_out == 0);
        xml.clear();
    };
    const int columns = sqlite3_column_count(*st);
    size_t rows = 0;
    while (sqlite3_step(*st) == SQLITE_ROW) {
        xml += "<row>";
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(*st, c);
            const int bytes = sqlite3_column_bytes(*st, c);
            if (!text || bytes == 0) continue;
            xml += "<c t=\"inlineStr\"><is><t>";
            xml.append(reinterpret_cast<const char*>(text), size_t(bytes));
            xml += "</t></is></c>";
        }
        xml += "</row>";
        ++rows;
        if (xml.size() > (1 << 20)) pack(Z_NO_FLUSH);
    }
    pack(Z_FINISH);
    deflateEnd(&z);
    return std::fclose(out) == 0 && ok ? rows : 0;
}

// openpyxl's write-only workbook of rows rows of the texts of row (a
// Python expression of i, the row's number) in its own process; its
// seconds, 0 when it could not run.
inline double OpenpyxlWriteOnly(int rows, const std::string& row) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("kv-floor-openpyxl-" + std::to_string(::getpid()) + ".xlsx")).string();
    const std::string out = kvtest::RunPython(R"(
import sys, time, json, openpyxl
t = time.time()
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet()
make = eval("lambda i: " + sys.argv[3])
for i in range(1, int(sys.argv[2]) + 1):
    ws.append(make(i))
wb.save(sys.argv[1])
print(json.dumps({"seconds": time.time() - t}))
)",
                                              {file, std::to_string(rows), row});
    std::error_code ec;
    std::filesystem::remove(file, ec);
    const nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    return j.is_discarded() || !j.contains("seconds") ? 0 : j["seconds"].get<double>();
}

// The stored rows a job wrote or changed, held as the engine's own values
// (read untimed), so that a floor can write them again at the engine's
// limit: inserted as copies with one column set apart, updated in place
// by rowid, or the copies deleted.
class TStoredRows {
public:
    // The rows of table that where picks; ok() says whether they were read.
    TStoredRows(TRawDB& raw, std::string table, const std::string& where) : raw_(raw), table_(std::move(table)) {
        // cid, name, type, notnull, default, pk (its place in the key)
        TRawDB::TStatement info = raw_.Prepare("PRAGMA table_info(" + table_ + ")");
        std::string alias;
        int keyColumns = 0;
        while (info && sqlite3_step(*info) == SQLITE_ROW) {
            const unsigned char* type = sqlite3_column_text(*info, 2);
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(*info, 1));
            keyColumns += sqlite3_column_int(*info, 5) > 0;
            if (sqlite3_column_int(*info, 5) == 1 && type && std::string(reinterpret_cast<const char*>(type)) == "INTEGER")
                alias = name;
            columns_.push_back(name);
        }
        // The rowid's alias, a key of one INTEGER column, is the engine's
        // to give; the first column of a longer key is the row's own.
        if (keyColumns == 1 && !alias.empty()) columns_.erase(std::find(columns_.begin(), columns_.end(), alias));
        std::string list = "rowid";
        for (const std::string& c : columns_) list += ", " + c;
        TRawDB::TStatement st = raw_.Prepare("SELECT " + list + " FROM " + table_ + " WHERE " + where);
        ok_ = bool(st);
        if (!ok_) std::fprintf(stderr, "the floor's rows of %s: %s\n", table_.c_str(), raw_.Error().c_str());
        while (st && sqlite3_step(*st) == SQLITE_ROW) {
            rowids_.push_back(sqlite3_column_int64(*st, 0));
            for (size_t c = 0; c < columns_.size(); ++c) values_.push_back(sqlite3_value_dup(sqlite3_column_value(*st, int(c) + 1)));
        }
    }
    ~TStoredRows() {
        for (sqlite3_value* v : values_) sqlite3_value_free(v);
    }
    TStoredRows(const TStoredRows&) = delete;
    TStoredRows& operator=(const TStoredRows&) = delete;

    bool ok() const { return ok_ && !rowids_.empty(); }
    size_t size() const { return rowids_.size(); }
    const std::string& Table() const { return table_; }

    // Every row inserted again by one prepared INSERT in one transaction
    // (or in the caller's, when own is false), mark set before the texts of
    // the columns apart (so that no key meets the originals'); whether all
    // went in.
    bool InsertCopies(const std::vector<std::string>& apart, const std::string& mark, bool own = true) {
        return Write(InsertSQL(), apart, mark, own);
    }

    // The text of a row's column ("" for none).
    std::string Text(size_t row, const std::string& column) const {
        const auto c = std::find(columns_.begin(), columns_.end(), column);
        if (c == columns_.end() || row >= rowids_.size()) return {};
        const unsigned char* t = sqlite3_value_text(values_[row * columns_.size() + size_t(c - columns_.begin())]);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

    // The INSERT of a copy (or another verb's, "INSERT OR REPLACE"), for
    // InsertCopy.
    std::string InsertSQL(const std::string& verb = "INSERT") const {
        std::string names, marks;
        for (size_t c = 0; c < columns_.size(); ++c) {
            names += (c ? ", " : "") + columns_[c];
            marks += c ? ", ?" : "?";
        }
        return verb + " INTO " + table_ + " (" + names + ") VALUES (" + marks + ")";
    }

    // Which columns take the mark of a copy.
    std::vector<bool> Marked(const std::vector<std::string>& apart) const {
        std::vector<bool> marked(columns_.size());
        for (size_t c = 0; c < columns_.size(); ++c)
            marked[c] = std::find(apart.begin(), apart.end(), columns_[c]) != apart.end();
        return marked;
    }

    // One row inserted again by st (prepared from InsertSQL()), mark set
    // before the texts of the marked columns; whether it went in.
    bool InsertCopy(sqlite3_stmt* st, size_t row, const std::vector<bool>& marked, const std::string& mark) {
        std::string text;
        for (size_t c = 0; c < columns_.size(); ++c) {
            sqlite3_value* v = values_[row * columns_.size() + c];
            if (marked[c]) {
                const unsigned char* t = sqlite3_value_text(v);
                text = mark + (t ? reinterpret_cast<const char*>(t) : "");
                sqlite3_bind_text(st, int(c) + 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_value(st, int(c) + 1, v);
            }
        }
        return sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }

    // Every row's columns that no index holds (its figures and texts, not
    // its keys) written again in place by one prepared UPDATE by rowid in
    // one transaction.
    bool UpdateInPlace() {
        const std::vector<std::string> indexed = IndexedColumns();
        std::string sets;
        std::vector<size_t> set;
        for (size_t c = 0; c < columns_.size(); ++c)
            if (std::find(indexed.begin(), indexed.end(), columns_[c]) == indexed.end()) {
                sets += (sets.empty() ? "" : ", ") + columns_[c] + " = ?";
                set.push_back(c);
            }
        if (!raw_.Exec("BEGIN")) return false;
        TRawDB::TStatement st = raw_.Prepare("UPDATE " + table_ + " SET " + sets + " WHERE rowid = ?");
        bool ok = bool(st);
        for (size_t r = 0; ok && r < rowids_.size(); ++r) {
            for (size_t k = 0; k < set.size(); ++k) sqlite3_bind_value(*st, int(k) + 1, values_[r * columns_.size() + set[k]]);
            sqlite3_bind_int64(*st, int(set.size()) + 1, rowids_[r]);
            ok = sqlite3_step(*st) == SQLITE_DONE && sqlite3_reset(*st) == SQLITE_OK;
        }
        if (!ok) std::fprintf(stderr, "the floor's updates of %s: %s\n", table_.c_str(), raw_.Error().c_str());
        return raw_.Exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    }

    // The rows where picks (the copies InsertCopies made) deleted by one
    // DELETE.
    bool Delete(const std::string& where) { return raw_.Exec("DELETE FROM " + table_ + " WHERE " + where); }

private:
    std::vector<std::string> IndexedColumns() const {
        std::vector<std::string> names, indexes;
        TRawDB::TStatement list = raw_.Prepare("PRAGMA index_list(" + table_ + ")");
        while (list && sqlite3_step(*list) == SQLITE_ROW)
            indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(*list, 1)));
        for (const std::string& index : indexes) {
            TRawDB::TStatement info = raw_.Prepare("PRAGMA index_info(" + index + ")");
            while (info && sqlite3_step(*info) == SQLITE_ROW)
                if (const unsigned char* name = sqlite3_column_text(*info, 2))
                    names.emplace_back(reinterpret_cast<const char*>(name));
        }
        return names;
    }

    bool Write(const std::string& sql, const std::vector<std::string>& apart, const std::string& mark, bool own = true) {
        const std::vector<bool> marked = Marked(apart);
        if (own && !raw_.Exec("BEGIN")) {
            std::fprintf(stderr, "the floor's transaction on %s: %s\n", table_.c_str(), raw_.Error().c_str());
            return false;
        }
        TRawDB::TStatement st = raw_.Prepare(sql);
        bool ok = bool(st);
        for (size_t r = 0; ok && r < rowids_.size(); ++r) ok = InsertCopy(*st, r, marked, mark);
        if (!ok) std::fprintf(stderr, "the floor's writes to %s: %s\n", table_.c_str(), raw_.Error().c_str());
        if (!own) return ok;
        return raw_.Exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    }

    TRawDB& raw_;
    std::string table_;
    std::vector<std::string> columns_;
    std::vector<sqlite3_int64> rowids_;
    std::vector<sqlite3_value*> values_;
    bool ok_ = false;
};

}  // namespace kv::bench
