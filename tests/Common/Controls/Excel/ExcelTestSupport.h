// What the import tests share: workbooks written by openpyxl, a scratch
// folder, the installation's match dictionary and the current agent, and
// record lists of the four kinds the result grids read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "PythonPeer.h"
#include "ViewTestSupport.h"
#include "f_ARU_FJM_TaxItemIntf.h"
#include "f_ARU_FLSD_TaxItemIntf.h"
#include "f_ARU_YKYJ_TaxItemIntf.h"
#include "f_CommonIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {

// A sheet's rows of cells; nullptr for an empty cell.
using TSheetRows = std::vector<std::vector<nlohmann::json>>;

// Writes the sheets to a new workbook; sheet names "Sheet1", "Sheet2", ...
inline void WriteSheets(const std::string& file, const std::vector<TSheetRows>& sheets) {
    kvtest::RunPython(R"(
import sys, json, openpyxl
wb = openpyxl.Workbook(); wb.remove(wb.active)
for i, rows in enumerate(json.loads(sys.argv[2])):
    ws = wb.create_sheet("Sheet%d" % (i + 1))
    for r, row in enumerate(rows):
        for c, v in enumerate(row):
            if v is not None: ws.cell(row=r + 1, column=c + 1, value=v)
wb.save(sys.argv[1])
)",
                      {file, nlohmann::json(sheets).dump()});
}

inline constexpr int kTestAgent = 7;

// The installation with the match dictionary of the data set and agent 7.
class ExcelImportTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kTestAgent);
        std::ifstream dict(std::string(KV_SOURCE_DATA) + "/AppModules/ARUKHD/Configs/DKDJInfoDict.xml");
        std::stringstream text;
        text << dict.rdbuf();
        install_->WriteFile("AppModules/ARUKHD/Configs/DKDJInfoDict.xml", text.str());
        dir_ = std::filesystem::temp_directory_path() / ("kv_excel_" + TGUID::NewGUID().ToString());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Book(const std::string& name, const std::vector<TSheetRows>& sheets) {
        WriteSheets(Path(name), sheets);
        return Path(name);
    }
    std::string DictFile() const { return install_->AppFolder() + "Configs/DKDJInfoDict.xml"; }
    static std::string Setting(const std::string& section, const std::string& key) {
        return GetGlobalSubAppInfo()->ReadUserIniValue(section, key, "");
    }

    std::filesystem::path dir_;
};

// A record as the imports leave it: the two JSON texts.
class TResultRecord : public TBusinessObject {
    KV_BUSINESS_CLASS(TResultRecord, TBusinessObject)
public:
    TResultRecord(std::string errors, std::string content, std::string zzhm = {})
        : FErrorMsg(std::move(errors)), FExcelContent(std::move(content)), FZZHM(std::move(zzhm)) {}
    std::string FErrorMsg, FExcelContent, FZZHM;
};

// Lists of the income kinds: the records in order, the typed access unused.
class TFJMList : public TItems, public virtual IARU_FJM_TaxItems {
public:
    KV_INTERFACES(TItems, IARU_FJM_TaxItems)
    IPtr<IARU_FJM_TaxItem> GetTaxItem(int) override { return nullptr; }
    std::span<IARU_FJM_TaxItem* const> TaxItemRange(int, int) override { return {}; }
    std::string GetNote() override { return {}; }
    bool GetIndexed() override { return false; }
    void SetTaxItem(int, IARU_FJM_TaxItem*) override {}
    void SetNote(const std::string&) override {}
    void SetIndexed(bool) override {}
    int IndexOf(IARU_FJM_TaxItem*) override { return -1; }
    int IndexOfKey(const std::string&) override { return -1; }
    int IndexOfNSRID(const std::string&) override { return -1; }
    int FindBySDXM(const std::string&, int) override { return -1; }
    int FindByNSRIDAndSDXM(const std::string&, const std::string&, int) override { return -1; }
    int AddTaxItem(IARU_FJM_TaxItem*) override { return -1; }
    void InsertTaxItem(int, IARU_FJM_TaxItem*) override {}
    int Remove(IARU_FJM_TaxItem*) override { return -1; }
    int SortBy(const std::string&, const std::string&, bool) override { return -1; }
};

class TFLSDList : public TItems, public virtual IARU_FLSD_TaxItems {
public:
    KV_INTERFACES(TItems, IARU_FLSD_TaxItems)
    bool SupportsTaxItems() override { return true; }
    IPtr<IARU_FLSD_TaxItem> GetTaxItem(int) override { return nullptr; }
    std::span<IARU_FLSD_TaxItem* const> TaxItemRange(int, int) override { return {}; }
    Currency GetTotalSRE() override { return {}; }
    Currency GetTotalYBTSE() override { return {}; }
    std::string GetTableName() override { return {}; }
    void SetTaxItem(int, IARU_FLSD_TaxItem*) override {}
    bool TrySetIsUnique(bool, std::string&) override { return true; }
    void SetTableName(const std::string&) override {}
    TItems* GetListObject() override { return this; }
    int IndexOfItem(IARU_FLSD_TaxItem*) override { return -1; }
    int IndexOfWYID(const std::string&) override { return -1; }
    int IndexOfNSRID(const std::string&) override { return -1; }
    int IndexOfSDXM(const std::string&, int) override { return -1; }
    int IndexOfNSRIDAndSDXM(const std::string&, const std::string&, int) override { return -1; }
    int AddTaxItem(IARU_FLSD_TaxItem*) override { return -1; }
    void InsertTaxItem(int, IARU_FLSD_TaxItem*) override {}
    int RemoveTaxItem(IARU_FLSD_TaxItem*) override { return -1; }
    int SortBy(const std::string&, const std::string&, bool, bool) override { return -1; }
};

class TYKYJList : public TItems, public virtual IARU_YKYJ_TaxItems {
public:
    KV_INTERFACES(TItems, IARU_YKYJ_TaxItems)
    IPtr<IARU_YKYJ_TaxItem> GetTaxItem(int) override { return nullptr; }
    int PeekTaxItems(int, int, IARU_YKYJ_TaxItem**) override { return 0; }
    std::string GetText() override { return {}; }
    void SetTaxItem(int, IARU_YKYJ_TaxItem*) override {}
    void SetText(const std::string&) override {}
    int IndexOf(IARU_YKYJ_TaxItem*) override { return -1; }
    int IndexOfKey(const std::string&) override { return -1; }
    int IndexOfNSRID(const std::string&) override { return -1; }
    int IndexOfSDXM(const std::string&, int) override { return -1; }
    int IndexOfNSRIDAndSDXM(const std::string&, const std::string&, int) override { return -1; }
    int AddTaxItem(IARU_YKYJ_TaxItem*) override { return -1; }
    void InsertTaxItem(int, IARU_YKYJ_TaxItem*) override {}
    int Remove(IARU_YKYJ_TaxItem*) override { return -1; }
    int SortBy(const std::string&, const std::string&, bool, bool) override { return -1; }
};

}  // namespace kv::test
