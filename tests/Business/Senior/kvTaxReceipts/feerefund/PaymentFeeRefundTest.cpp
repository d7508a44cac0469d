// The withholding fee refund against the simulator's statements: the
// download with its bank tree, the statement and application-form rows of
// the chosen reconciliation rows with the fee, and the confirmation and its
// withdrawal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "PaymentCloudEnv.h"
#include "PythonPeer.h"
#include "f_HdTfSxfImpl.h"

namespace kv::test {
namespace {

// 2023-01-01 00:00 and 2023-12-31 00:00 in Asia/Shanghai.
constexpr int64_t kJan1 = 1672502400000LL;
constexpr int64_t kDec31 = 1703952000000LL;

json Row(const std::string& kind, const std::string& voucher, const std::string& item, const std::string& sjtje,
         const std::string& office = "13302000000", const std::string& skssqz = "2023-03-31") {
    return {{"ypzzlDm", kind},        {"ypzzlmc", "税收缴款书" + kind}, {"hideDzsphm", voucher},
            {"dzsphm", voucher},      {"zsxmDm", "10106"},              {"zsxmmc", "个人所得税"},
            {"zspmmc", item},         {"sjtje", sjtje},                 {"skssswjgDm", office},
            {"skssswjgmc", "测试局"}, {"skssqz", skssqz},               {"rtkrq", kJan1},
            {"tf", true}};
}
json Account(const std::string& bank, const std::string& account, const std::string& branch,
             const std::string& branchName, const std::string& name) {
    return {{"yhhbDm", bank}, {"yhMc", "银行" + bank}, {"yhzh", account}, {"yhyywdDm", branch},
            {"yhyywdMc", branchName}, {"yhzhmc", name}};
}

class PaymentFeeRefund : public PaymentCloud {
protected:
    void SetUp() override {
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
        PaymentCloud::SetUp();
        refund_ = New<THdTfSxfManager>();
    }
    void TearDown() override {
        refund_ = nullptr;
        PaymentCloud::TearDown();
    }
    std::string Message() { return refund_->GetLastError()->GetErrorMsg(); }
    void Seed(const json& request) {
        json r = request;
        r["djxh"] = kDjxh;
        int status = 200;
        const json answer = sim_.Control("feerefund", r, true, &status);
        ASSERT_EQ(status, 200) << answer.dump();
    }
    static json Statement(const std::string& bh, const std::string& qrbz, json rows) {
        return {{"bh", bh},           {"qrbz", qrbz},          {"sqztDm", "01"},           {"jbrqq", kJan1},
                {"jbrqz", kDec31},    {"skssswjgDm", "13302000000"}, {"sxftsxh", "SX-" + bh}, {"fhhdDTOList", rows}};
    }
    void Downloaded(const std::string& qrbz = "N") {
        Seed({{"statements", json::array({Statement("JB-1", qrbz,
                                                    json::array({Row("A", "V1", "工资", "600.00"),
                                                                 Row("A", "V2", "劳务", "400.00")}))})},
              {"qyYhzhxxList", json::array({Account("102", "6222-1", "W1", "北门支行", "宁波测试"),
                                            Account("102", "6222-1", "W2", "", "宁波测试"),
                                            Account("102", "6222-2", "W3", "null", "宁波测试二"),
                                            Account("103", "6228-1", "W4", "东门支行", "宁波测试")})}});
        ASSERT_EQ(refund_->DownLoad(0, nullptr), 0) << Message();
    }
    static std::string Lines(std::initializer_list<const char*> lines) {
        std::string out;
        for (const char* l : lines) out += std::string(l) + "\r\n";
        return out;
    }

    // The workbook saved in the installation's folder, read back by openpyxl
    // (zero-based cells "col,row").
    json Exported(int kind, const std::string& name) {
        const std::string file = (std::filesystem::path(install_->Root()) / name).string();
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetFileName(file);
        info->SetExportKind(kind);
        EXPECT_EQ(refund_->ExportExcel(info.get(), nullptr), 0) << Message();
        EXPECT_EQ(Message(), "导出成功！");
        const std::string out = kvtest::RunPython(R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
book = {}
for ws in wb.worksheets:
    cells = {"%d,%d" % (c.column - 1, c.row - 1): c.value for row in ws.iter_rows() for c in row if c.value is not None}
    book[ws.title] = {"cells": cells, "merged": sorted(str(m) for m in ws.merged_cells.ranges)}
print(json.dumps(book, ensure_ascii=False))
)",
                                                  {file});
        json book = json::parse(out, nullptr, false);
        if (book.is_discarded()) ADD_FAILURE() << out;
        return book;
    }
    static std::string At(const json& sheet, int col, int row) {
        const std::string key = std::to_string(col) + "," + std::to_string(row);
        return sheet["cells"].contains(key) ? sheet["cells"][key].get<std::string>() : std::string();
    }
    static bool Merged(const json& sheet, const std::string& range) {
        for (const json& m : sheet["merged"])
            if (m == range) return true;
        return false;
    }

    IPtr<THdTfSxfManager> refund_;
};

TEST_F(PaymentFeeRefund, ADownloadStillInProcessOrEmptyKeepsNothing) {
    Seed({{"processing", true}});
    EXPECT_EQ(refund_->DownLoad(0, nullptr), -1);
    EXPECT_EQ(Message(), "您的请求已接收成功，正在处理中，请稍候获取反馈。");
    EXPECT_EQ(refund_->GetCurrentBH(), kNoStatementNumber);
    EXPECT_TRUE(refund_->GetStatementNumbers().empty());
    EXPECT_EQ(Sent("/dkdj/NM011").at(0), (json{{"nsrlxDm", "1"}, {"nsrdah", kDjxh}, {"nd", ""}}));

    Seed({{"processing", false}});
    EXPECT_EQ(refund_->DownLoad(0, nullptr), -1);
    EXPECT_EQ(Message(), "未查询到上一年的扣缴税款信息");
}

TEST_F(PaymentFeeRefund, TheBankTreeNarrowsStepByStep) {
    Downloaded();
    EXPECT_EQ(refund_->GetCurrentBH(), "JB-1");
    EXPECT_EQ(refund_->GetStatementNumbers(), Lines({"JB-1"}));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", refund_->GetJBRQQ()), "2023-01-01 00:00");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", refund_->GetJBRQZ()), "2023-12-31");
    EXPECT_FALSE(refund_->IsConfirmed());
    EXPECT_EQ(refund_->GetDetails().size(), 2u);
    EXPECT_EQ(refund_->GetBankCodes(), Lines({"102", "103"}));
    EXPECT_EQ(refund_->GetBankNames(), Lines({"银行102", "银行103"}));
    EXPECT_EQ(refund_->GetBankAccountRows().size(), 4u);

    refund_->SetYHDM("102");
    EXPECT_EQ(refund_->GetAccounts(), Lines({"6222-1", "6222-2"}));
    refund_->SetYHZH("6222-1");
    EXPECT_EQ(refund_->GetBranchCodes(), Lines({"W1", "W2"}));
    EXPECT_EQ(refund_->GetBranchNames(), Lines({"北门支行", "银行网点名称未知"}));
    refund_->SetKHYHWD("W2");
    EXPECT_EQ(refund_->GetAccountNames(), Lines({"宁波测试"}));
    refund_->SetYHZH("6222-2");
    EXPECT_EQ(refund_->GetBranchNames(), Lines({"银行网点名称未知"})) << "a \"null\" name too";
    EXPECT_EQ(refund_->GetKHYHWD(), "");
    EXPECT_TRUE(refund_->GetAccountNames().empty());
    refund_->SetYHDM("103");
    EXPECT_EQ(refund_->GetAccounts(), Lines({"6228-1"}));
    EXPECT_EQ(refund_->GetYHZH(), "");
}

TEST_F(PaymentFeeRefund, ChoosingAStatementWithoutACurrentOneChangesNothing) {
    refund_->SetChosenBH("JB-1");
    EXPECT_EQ(refund_->GetCurrentBH(), kNoStatementNumber);
    EXPECT_TRUE(refund_->GetDetails().empty());

    Seed({{"statements", json::array({Statement("JB-1", "Y", json::array({Row("A", "V1", "工资", "1.00")})),
                                      Statement("JB-2", "Y", json::array({Row("A", "V9", "工资", "7.50"),
                                                                          Row("B", "V8", "工资", "2.50")}))})}});
    ASSERT_EQ(refund_->DownLoad(0, nullptr), 0) << Message();
    EXPECT_TRUE(refund_->IsConfirmed());
    EXPECT_EQ(refund_->GetRefundTotal(), Currency(1));
    refund_->SetChosenBH("JB-2");
    EXPECT_EQ(refund_->GetCurrentBH(), "JB-2");
    EXPECT_EQ(refund_->GetRefundTotal(), Currency(10));
}

TEST_F(PaymentFeeRefund, TheChosenRowsGiveStatementRowsSummaryRowsAndTheFee) {
    EXPECT_EQ(refund_->GetJBDResult(nullptr), -1);
    EXPECT_EQ(Message(), "选择的单户清册信息为空！");
    refund_->SetSelectedRows(json::parse("null"));
    EXPECT_EQ(refund_->GetJBDResult(nullptr), -1);
    EXPECT_EQ(Message(), "选择的单户清册信息为空！");

    refund_->SetSelectedRows(json::array({Row("A", "V1", "工资", "300.00"), Row("A", "V1", "劳务", "200.00"),
                                          Row("A", "V2", "工资", "100.005"), Row("B", "V3", "稿酬", "399.995")}));
    ASSERT_EQ(refund_->GetJBDResult(nullptr), 0) << Message();
    const json statement = refund_->GetJBDData();
    ASSERT_EQ(statement.size(), 2u);
    EXPECT_EQ(statement[0]["pzzlDm"], "A");
    EXPECT_EQ(statement[0]["bqtysl"], 2) << "two distinct vouchers";
    EXPECT_EQ(statement[0]["se"], "600.01");
    EXPECT_EQ(statement[1]["bqtysl"], 1);
    const json summary = refund_->GetHZQCData();
    ASSERT_EQ(summary.size(), 3u);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(summary[0]["zsNd"], std::to_string(local.tm_year + 1900 - 1) + "年");
    EXPECT_EQ(summary[0]["dzsphm"], "--");
    EXPECT_EQ(summary[0]["sjtje"], "400.01");
    EXPECT_EQ(refund_->GetVoucherCount(), 3);
    EXPECT_EQ(refund_->GetSelectedAmount(), Currency(1000));
    EXPECT_EQ(refund_->GetFeeAmount(), Currency(20));

    refund_->SetSelectedRows(json::array({Row("A", "V1", "工资", "-50.00")}));
    ASSERT_EQ(refund_->GetJBDResult(nullptr), 0);
    EXPECT_EQ(refund_->GetFeeAmount(), Currency()) << "never below nothing";

    json noItem = Row("A", "V2", "", "5.00");
    json noVoucher = Row("A", "null", "工资", "5.00");
    refund_->SetSelectedRows(json::array({Row("A", "V1", "工资", "1.00"), noItem, noVoucher}));
    EXPECT_EQ(refund_->GetJBDResult(nullptr), -1);
    EXPECT_EQ(Message(), "您勾选的数据中存在电子税票号码\r\n，征收品目\r\n为空的信息，请重新选择或者您也可以去办税服务厅处理！");
    EXPECT_EQ(refund_->GetJBDData().size(), 1u) << "the rows collected so far stay";
}

// A voucher kind and a voucher are one whatever their case, the first
// spelling named; a sub-item is its own in each spelling.
TEST_F(PaymentFeeRefund, KindsAndVouchersAreOneInAnyCaseSubItemsAreNot) {
    refund_->SetSelectedRows(json::array({Row("a", "v1", "Pay", "1.00"), Row("A", "V1", "pay", "2.00"),
                                          Row("A", "V2", "Pay", "3.00"), Row("b", "V1", "Pay", "4.00")}));
    ASSERT_EQ(refund_->GetJBDResult(nullptr), 0) << Message();
    const json statement = refund_->GetJBDData();
    ASSERT_EQ(statement.size(), 2u);
    EXPECT_EQ(statement[0]["pzzlDm"], "a");
    EXPECT_EQ(statement[0]["pzzlmc"], "税收缴款书a");
    EXPECT_EQ(statement[0]["bqtysl"], 2);
    EXPECT_EQ(statement[0]["se"], "6.00");
    EXPECT_EQ(statement[1]["bqtysl"], 1) << "a voucher counts again under another kind";
    const json summary = refund_->GetHZQCData();
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[0]["zspmmc"], "Pay");
    EXPECT_EQ(summary[0]["sjtje"], "8.00");
    EXPECT_EQ(summary[1]["sjtje"], "2.00");
    EXPECT_EQ(refund_->GetVoucherCount(), 3);
}

TEST_F(PaymentFeeRefund, TheConfirmationSendsTheChoicesAndTheLatestOffice) {
    Downloaded();
    refund_->SetYHDM("102");
    refund_->SetYHZH("6222-1");
    refund_->SetKHYHWD("W1");
    refund_->SetSelectedRows(json::array({Row("A", "V1", "工资", "600.00", "13302000001", "2023-03-31"),
                                          Row("A", "V2", "劳务", "400.00", "13302000002", "2023-09-30"),
                                          Row("A", "V1", "劳务", "1.00", "13302000003", "2023-01-31")}));
    ASSERT_EQ(refund_->Confirm(0, nullptr), 0) << Message();
    EXPECT_EQ(Message(), "提交成功，终审通过的将进入手续费退费流程，请后续关注手续费是否到账。");
    json sent = Sent("/dkdj/NM012").at(0);
    EXPECT_EQ(sent["skssswjgDm"], "13302000002") << "the office of the latest period";
    EXPECT_EQ(sent["dzsphms"], json::array({"V1", "V2"}));
    EXPECT_EQ(sent["nd"], "2023");
    EXPECT_EQ(sent["bh"], "JB-1");
    EXPECT_EQ(sent["yhzh"], "6222-1");

    EXPECT_EQ(refund_->Confirm(0, nullptr), -1);
    EXPECT_EQ(Message(), "提交失败，纳税人的结报单已确认，无需再次获取，未终审通过前若要再次确认的您可撤销已确认的结报单。\r\n");

    ASSERT_EQ(refund_->Cancel(0, nullptr), 0) << Message();
    EXPECT_EQ(Message(), "撤销成功，如需退付，请在期限内重新申请。");
    EXPECT_EQ(refund_->Cancel(0, nullptr), -1);
    EXPECT_EQ(Message(), "撤销失败，手续费退税已经撤销确认，不能重复操作。\r\n");
}

TEST_F(PaymentFeeRefund, ARefusalOrAMissingOfficeSaysWhy) {
    json refunded = Statement("JB-1", "Y", json::array({Row("A", "V1", "工资", "1.00")}));
    refunded["cancel"] = "LC_SXFTS_DATA_YTF";
    json noOffice = Statement("JB-2", "N", json::array({Row("A", "V1", "工资", "1.00")}));
    noOffice["skssswjgDm"] = "";
    Seed({{"statements", json::array({refunded, noOffice})}});
    ASSERT_EQ(refund_->DownLoad(0, nullptr), 0) << Message();
    EXPECT_EQ(refund_->Cancel(0, nullptr), -1);
    EXPECT_EQ(Message(), "撤销失败，手续费退税已经退付不能进行操作。\r\n"
                         "撤销失败，手续费退税序号或者结报单编号或者税款所属税务机关代码不能为空\r\n");
    refund_->SetSelectedRows(json::array({Row("A", "V1", "工资", "1.00")}));
    EXPECT_EQ(refund_->Confirm(0, nullptr), -1);
    EXPECT_NE(Message().find("提交失败，税款所属税务机关代码不能为空"), std::string::npos) << Message();
}

TEST_F(PaymentFeeRefund, TheStatementWorkbookGrowsWithItsRows) {
    Downloaded();
    hub_->GetKjywrInfo()->SetKJYWRMC("宁波测试有限公司");
    json rows = json::array();
    for (int k = 0; k < 12; ++k) rows.push_back(Row("K" + std::to_string(k), "V" + std::to_string(k), "工资", "10.00"));
    json untaxed = Row("K0", "V99", "工资", "5.50");
    untaxed["tf"] = false;
    untaxed["zgswskfjmc"] = "null";
    rows.push_back(untaxed);
    refund_->SetSelectedRows(rows);
    ASSERT_EQ(refund_->GetJBDResult(nullptr), 0) << Message();
    const json book = Exported(0, "结报单.xlsx");
    const json& statement = book["结报单"];
    EXPECT_EQ(At(statement, 1, 3), "2023年01月01日  至  2023年12月31日");
    EXPECT_EQ(At(statement, 10, 1), "JB-1");
    EXPECT_EQ(At(statement, 10, 2), " 13 份（枚）");
    EXPECT_EQ(At(statement, 10, 3), " 125.50元");
    EXPECT_EQ(At(statement, 1, 4), "宁波测试有限公司");
    EXPECT_EQ(At(statement, 0, 7), "税收缴款书K0");
    EXPECT_EQ(At(statement, 5, 7), "2");
    EXPECT_EQ(At(statement, 8, 7), "15.50");
    EXPECT_EQ(At(statement, 0, 18), "税收缴款书K11");
    EXPECT_EQ(At(statement, 0, 19), "合计") << "three rows put in at row 7 move the totals to row 19";
    EXPECT_EQ(At(statement, 5, 19), "13");
    EXPECT_EQ(At(statement, 3, 19), "0");
    EXPECT_EQ(At(statement, 8, 19), "125.50");
    const json& list = book["单户核对清册"];
    EXPECT_EQ(At(list, 0, 2), "1");
    EXPECT_EQ(At(list, 7, 2), "2023-01-01");
    EXPECT_EQ(At(list, 12, 2), "是");
    EXPECT_EQ(At(list, 0, 14), "13");
    EXPECT_EQ(At(list, 6, 14), "5.50");
    EXPECT_EQ(At(list, 10, 14), "") << "a \"null\" text stays empty";
    EXPECT_EQ(At(list, 12, 14), "否");
}

TEST_F(PaymentFeeRefund, TheApplicationFormMergesItsNewRows) {
    Downloaded();
    IPtr<IExportInfo> info = CreateExportInfo();
    info->SetExportKind(1);
    EXPECT_EQ(refund_->ExportExcel(info.get(), nullptr), -1);
    EXPECT_EQ(Message(), "选择保存目录！");
    EXPECT_EQ(refund_->ExportExcel(nullptr, nullptr), -1);
    EXPECT_EQ(Message(), "导出信息不正确！");
    info->SetFileName((std::filesystem::path(install_->Root()) / "none.xlsx").string());
    EXPECT_EQ(refund_->ExportExcel(info.get(), nullptr), -1);
    EXPECT_EQ(Message(), "没有需要导出的数据！");

    json rows = json::array();
    for (int k = 0; k < 11; ++k) rows.push_back(Row("A", "V" + std::to_string(k), "品目" + std::to_string(k), "100.00"));
    refund_->SetSelectedRows(rows);
    ASSERT_EQ(refund_->GetJBDResult(nullptr), 0) << Message();
    const json form = Exported(1, "申请表.xlsx")["代扣代缴手续费申请表"];
    EXPECT_TRUE(Merged(form, "C6:D6") && Merged(form, "C7:D7")) << form["merged"].dump();
    EXPECT_EQ(At(form, 1, 5), "品目0");
    EXPECT_EQ(At(form, 4, 5), "--");
    EXPECT_EQ(At(form, 5, 15), "100.00");
    EXPECT_EQ(At(form, 5, 16), "1100.00") << "the total row follows the rows";
    EXPECT_EQ(At(form, 2, 17), "22.00");
}

TEST_F(PaymentFeeRefund, ConfirmedStatementsListTheirOwnSubItems) {
    Downloaded("Y");
    const json form = Exported(1, "申请表.xlsx")["代扣代缴手续费申请表"];
    EXPECT_EQ(At(form, 1, 5), "工资");
    EXPECT_EQ(At(form, 5, 5), "600.00");
    EXPECT_EQ(At(form, 1, 6), "劳务");
    EXPECT_EQ(At(form, 5, 14), "1000.00");
}

}  // namespace
}  // namespace kv::test
