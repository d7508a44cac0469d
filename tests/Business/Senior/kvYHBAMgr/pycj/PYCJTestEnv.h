// What the tests of the reports on staff dispatched abroad share: valid
// rows of the staff register's persons, heads made through the service,
// and the result files read back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_PYCJMgrIntf.h"

namespace kv::test {

// A row of the person that passes every check for the years 2023 to 2025.
inline IPtr<IARU_YHBA_PYCJDetailItem> PYCJRow(IARU_YHBA_PYCJBGBManager& mgr, IARU_YHBA_PYCJBGBSBInfo& head,
                                             INsrItem* nsr, const char* income = "800") {
    IPtr<IARU_YHBA_PYCJDetailItem> row = mgr.NewDetailItem(&head);
    EXPECT_TRUE(row);
    row->SetNsr(nsr);
    row->SetZW("1");
    row->SetPWJGHDQ("840");
    row->SetJWGZDWMC("某某美国有限公司");
    row->SetJWGZDWDZ("纽约第五大道1号");
    row->SetPQQXQ(TDateTime(EncodeDate(2023, 7, 1)));
    row->SetPQQXZ(TDateTime(EncodeDate(2025, 6, 30)));
    row->SetJNWSR(Amount(income));
    row->SetJSQK("已在当地缴税");
    row->SetBZ("");
    return row;
}

// A head of the year with a row of each staff record.
inline IPtr<IARU_YHBA_PYCJBGBSBInfo> PYCJHead(IARU_YHBA_PYCJBGBManager& mgr, std::initializer_list<INsrItem*> staff,
                                             const char* year = "2024") {
    IPtr<IARU_YHBA_PYCJBGBSBInfo> head = mgr.NewSBInfo(year);
    EXPECT_TRUE(head);
    for (INsrItem* nsr : staff) head->GetDetails()->AddDetailItem(PYCJRow(mgr, *head, nsr).get());
    return head;
}

// The head's filing time as the result lines quote it.
inline std::string PYCJTime(IARU_YHBA_PYCJBGBSBInfo& head) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", head.GetBASJ());
}

// The lines of the result file the error names, read back and removed.
inline std::vector<std::string> PYCJResultLines(IErrorInfo& error) {
    EXPECT_EQ(error.GetErrorCode(), 2) << error.GetErrorMsg();
    const std::string path = error.GetErrorMsg();
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    const std::string text = GbkToUtf8(LoadStringFromFile(path));
    std::filesystem::remove(path);
    std::vector<std::string> lines;
    for (const std::string& line : SplitString(text, '\n'))
        if (!line.empty() && line != "\r") lines.push_back(line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
    return lines;
}

// The installation with the staff register and the report service.
class PYCJTest : public YHBAServiceTest<IARU_YHBA_PYCJBGBManager, &ARU_YHBA_PYCJBGBManager> {
protected:
    std::string Value(const std::string& sql) { return install_->Value(sql); }
    std::string HeadValue(IARU_YHBA_PYCJBGBSBInfo& head, const char* columns) {
        return Value(FormatSQL("SELECT %s FROM ARU_PYCJ_SBB WHERE WYSBH = %q", {std::string(columns), head.GetWYSBH()}));
    }
    std::string RowCount(IARU_YHBA_PYCJBGBSBInfo& head) {
        return Value(FormatSQL("SELECT count(*) FROM ARU_PYCJ_MXB WHERE WYSBH = %q", {head.GetWYSBH()}));
    }
};

}  // namespace kv::test
