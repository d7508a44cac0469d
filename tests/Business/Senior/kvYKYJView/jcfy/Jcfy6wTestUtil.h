// What the basic-deduction tests share: a 60,000-yuan manager whose every
// operation answers from fields and writes down what it was asked, the
// staff of the list, a fixed clock and the fixture in the income month
// 202201 of agent 7.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "YKYJViewTestUtil.h"
#include "f_ARU_YKYJ_TaxCalcJcfy6wImpl.h"
#include "f_Jcfy6wCommon.h"
#include "f_TaxNsrIntf.h"
#include "f_UserConfigIntf.h"

namespace kv::test {

// NSRID -> SFKC of a scripted list.
using TJcfyRows = std::vector<std::pair<std::string, int>>;

class TScriptedJcfy6wManager : public TARU_YKYJ_Jcfy6wManager {
public:
    TJcfyRows StoredRows, LocalRows, NetRows, NoKczzRows, NeedRows, ImportRows;
    // An operation named here answers its value; the others answer 0.
    std::map<std::string, int> Results;
    std::string ErrorText = "税务局端服务忙";
    // The persons SaveDatas hands back as refused.
    std::set<std::string> Refused;
    int ArchiveFlag = 0;
    bool PreYearFound = true;
    std::vector<std::string> Calls;
    std::vector<TJcfyRows> Saved;
    std::string ExportedFile, TemplateFile;
    int ExportedRows = 0;

    IPtr<IErrorInfo> GetLastError() override { return error_; }
    int LoadData(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView*) override {
        return Answer("LoadData", items, StoredRows);
    }
    int LocalDownLoad(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView*) override {
        return Answer("LocalDownLoad", items, LocalRows);
    }
    int NetDownLoad(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView*) override {
        const int r = Answer("NetDownLoad", items, NetRows);
        if (r == 0) StoredRows = NetRows;  // the authority's list is stored locally
        return r;
    }
    int DownloadNoKczz(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView*) override {
        return Answer("DownloadNoKczz", items, NoKczzRows);
    }
    int DownloadNeedConfirmed(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView*) override {
        return Answer("DownloadNeedConfirmed", items, NeedRows);
    }
    int ImportExcelObjects(IPtr<IARU_YKYJ_Jcfy6wItems>& items, const std::string& file, IProgressView*) override {
        Calls.push_back("ImportExcelObjects:" + file);
        Fill(items, ImportRows);
        return Result("ImportExcelObjects");
    }
    int SaveDatas(IARU_YKYJ_Jcfy6wItems* items, IPtr<IARU_YKYJ_Jcfy6wItems>& errors, IProgressView*) override {
        Calls.push_back("SaveDatas");
        TJcfyRows rows;
        for (int i = 0; i < items->GetCount(); ++i)
            rows.push_back({items->GetJcfy6wItem(i)->GetNSRID(), items->GetJcfy6wItem(i)->GetSFKC()});
        Saved.push_back(rows);
        if (const int r = Result("SaveDatas")) return r;
        if (!errors) errors = NewJcfy6wItems();
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_YKYJ_Jcfy6wItem> item = items->GetJcfy6wItem(i);
            if (Refused.count(item->GetNSRID())) errors->Add(item->Clone().get());
            else Store(item->GetNSRID(), item->GetSFKC());
        }
        return 0;
    }
    int PreYearHasMatchedData(bool& flag, IProgressView*) override {
        Calls.push_back("PreYearHasMatchedData");
        flag = PreYearFound;
        return Result("PreYearHasMatchedData");
    }
    int QueryArchiveFlag(const std::string&, IProgressView*) override {
        Calls.push_back("QueryArchiveFlag");
        if (ArchiveFlag == -1) error_->SetError(1, ErrorText);
        return ArchiveFlag;
    }
    int ExportFile(IARU_YKYJ_Jcfy6wItems* items, const std::string& file, IProgressView*) override {
        Calls.push_back("ExportFile");
        ExportedFile = file;
        ExportedRows = items->GetCount();
        return Result("ExportFile");
    }
    int ExportTemplate(const std::string& file, IProgressView*) override {
        Calls.push_back("ExportTemplate");
        TemplateFile = file;
        return Result("ExportTemplate");
    }

    // The items of rows, made by this manager.
    IPtr<IARU_YKYJ_Jcfy6wItems> Items(const TJcfyRows& rows) {
        IPtr<IARU_YKYJ_Jcfy6wItems> items;
        Fill(items, rows);
        return items;
    }

private:
    int Result(const std::string& op) {
        auto it = Results.find(op);
        const int r = it == Results.end() ? 0 : it->second;
        error_->SetError(r == 0 ? 0 : 1, r == 0 ? "" : ErrorText);
        return r;
    }
    int Answer(const std::string& op, IPtr<IARU_YKYJ_Jcfy6wItems>& items, const TJcfyRows& rows) {
        Calls.push_back(op);
        const int r = Result(op);
        if (r == 0) Fill(items, rows);
        return r;
    }
    void Fill(IPtr<IARU_YKYJ_Jcfy6wItems>& items, const TJcfyRows& rows) {
        if (!items) items = NewJcfy6wItems();
        items->Clear();
        for (const auto& [nsrid, sfkc] : rows) {
            IPtr<IARU_YKYJ_Jcfy6wItem> item = NewJcfy6wItem();
            item->SetNSRID(nsrid);
            item->SetSFKC(sfkc);
            items->Add(item.get());
        }
    }
    void Store(const std::string& nsrid, int sfkc) {
        for (auto& row : StoredRows)
            if (row.first == nsrid) {
                row.second = sfkc;
                return;
            }
        StoredRows.push_back({nsrid, sfkc});
    }

    IPtr<IErrorInfo> error_ = New<TErrorInfo>();
};

// A fixed day "yyyy-mm-dd".
inline TJcfyClock FixedClock(const std::string& day) {
    TDateTime d;
    TryStrToDateTime(day, d, TFormatSettings{});
    return [d] { return d; };
}

// Agent 7 in the income month 202201 with five persons: 张三 P1, 李四 P2,
// 王五 P3, 赵六 P4 and 孙七 P5, all employed since 2015.
class Jcfy6wFixture : public YKYJViewFixture {
protected:
    static void SetUpTestSuite() {
        YKYJViewFixture::SetUpTestSuite();
        install_->Exec("DELETE FROM ARU_NSRJCXXZB");
        const char* names[] = {"张三", "李四", "王五", "赵六", "孙七"};
        for (int i = 1; i <= 5; ++i)
            AddPerson(Format("P%d", {i}), names[i - 1], Format("11010519491231%.4d", {i}), "2015-01-01", "");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    }
    void SetUp() override {
        YKYJViewFixture::SetUp();
        GetGlobalSystemBusinessInfo()->SetSDYF("202201");
        GetGlobalSystemBusinessInfo()->SetKJYF("202202");
        manager_ = New<TScriptedJcfy6wManager>();
    }
    void TearDown() override {
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202104");
        YKYJViewFixture::TearDown();
    }
    // A resident of agent 7; a leaving date is optional.
    static void AddPerson(const std::string& nsrid, const std::string& xm, const std::string& zzhm,
                          const std::string& employed, const std::string& left, int sfkcjcfy = 1, int rzsglx = 10) {
        install_->Exec(Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, "
                              "RZSGRQ, LZRQ, SBZT, SFKCJCFY) VALUES (7, '%s', '201', '%s', '%s', '%s', '156', %d, 0, "
                              "'%s', '%s', 2, %d)",
                              {nsrid, zzhm, xm, nsrid, rzsglx, employed, left, sfkcjcfy}));
    }

    IPtr<TScriptedJcfy6wManager> manager_;
};

}  // namespace kv::test
