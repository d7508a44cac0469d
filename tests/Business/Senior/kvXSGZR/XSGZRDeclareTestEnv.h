// What the XSGZR declaration tests share: the loopback simulator as the tax
// office, agent 7 in income month 202103 with two persons submitted to the
// office (P1, P2), one whose staff status is not normal (P3) and one never
// submitted (P4), one submitted without an archive number (P5), income rows written as the income manager writes them,
// and the stored marks and requests the tests look at.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "NetTestUtil.h"
#include "TaxSimDeclare.h"
#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_ARU_XSGZR_MgrIntf.h"
#include "f_CodeDictIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

using taxsim::json;

// One income row: the figures follow from shares and price unless given.
struct TXsgRow {
    std::string Nsrid = "P1", Xm = "张三", Zzlx = "201", Zzhm = "110101199001011234";
    int Shares = 1000;
    std::string Price = "10.5";
    // explicit figures: income, costs and fees total, taxable income, tax, rate
    const char* Sre = nullptr;
    const char* Yzsfhj = nullptr;
    const char* Ynssde = nullptr;
    const char* Ynse = nullptr;
    const char* Sl = "20";
    std::string Sdxm{};  // the module's income item when empty
};

class XSGZRDeclare : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterDeclareHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        IPtr<IKjywrInfo> agent = hub_->GetKjywrInfo();
        agent->SetKJYWRID(7);
        agent->SetBMBH("");
        agent->SetHYDM("6110");
        agent->SetJJLX("159");
        agent->SetZGSWSKFJ_DM("13302010000");
        Month("202103");
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBZT, NSRSBH, ZRRDJXH, "
            "ZRRDZDAH) VALUES "
            "(7, 'P1', 'G01', '201', '110101199001011234', '张三', '156', 10, 0, 2, 'S1', 'D1', 'A1'),"
            "(7, 'P2', 'G02', '201', '110101199202022345', '李四', '156', 10, 0, 2, 'S2', 'D2', 'A2'),"
            "(7, 'P3', 'G03', '201', '110101199303033456', '王五', '156', 10, 1, 2, 'S3', 'D3', 'A3'),"
            "(7, 'P4', 'G04', '201', '110101199404044567', '赵六', '156', 10, 0, 1, '', '', ''),"
            "(7, 'P5', 'G05', '201', '110101199505055678', '钱七', '156', 10, 0, 2, '', '', '')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        manager_ = GetXSGZRDeclareManager();
        ASSERT_TRUE(manager_);
        manager_->ReSet();
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }

    static void Month(const std::string& month) {
        GetGlobalSystemBusinessInfo()->SetSDYF(month);
        GetGlobalSystemBusinessInfo()->SetKJYF(month);
    }
    static std::string XsgzrCode() { return GetCodeDictService()->GetSDXMCodeDict()->GetXSGZRCode(); }

    void AddRow(const TXsgRow& r, const std::string& sdyf = "202103") {
        Currency price, sre, yzsfhj, ynssde, ynse;
        EXPECT_TRUE(Currency::TryParse(r.Price, price));
        sre = r.Sre ? Money(r.Sre) : price * r.Shares;
        yzsfhj = r.Yzsfhj ? Money(r.Yzsfhj) : Currency::FromDouble(sre.ToDouble() * 0.15);
        ynssde = r.Ynssde ? Money(r.Ynssde) : sre - yzsfhj;
        ynse = r.Ynse ? Money(r.Ynse) : Currency::FromDouble(ynssde.ToDouble() * 0.2);
        const std::string month = sdyf.substr(0, 4) + "-" + sdyf.substr(4, 2);
        install_->Exec(FormatSQL(
            "INSERT INTO ARU_FLSD_XSGZRSDB (KJYWRID, WYID, NSRID, GH, XM, ZZLX, ZZHM, GJ, QSRQ, ZZRQ, SDYF, SDXM, KJYF, "
            "ZQZH, GPMC, GPDM, MGJSJG, ZRGS, XSGYZ, SRE_CJ, SRE, HLSF, YZSFHJ, YNSSDE, SL, YNSE, SJYNSE) VALUES (7, "
            "'W%d', %q, 'G', %q, %q, %q, '156', %q, %q, %q, %q, %q, 'A123456789', '测试&股份', '600000', %s, %d, 0, %s, "
            "%s, 0, %s, %s, %s, %s, %s)",
            {++rows_, r.Nsrid, r.Xm, r.Zzlx, r.Zzhm, month + "-01", month + "-28", sdyf,
             r.Sdxm.empty() ? XsgzrCode() : r.Sdxm, sdyf, r.Price, r.Shares, sre.ToString(4), sre.ToString(4),
             yzsfhj.ToString(4), ynssde.ToString(4), std::string(r.Sl), ynse.ToString(4), ynse.ToString(4)}));
    }
    static Currency Money(const char* text) {
        Currency c;
        EXPECT_TRUE(Currency::TryParse(text, c)) << text;
        return c;
    }

    IPtr<IARU_DeclareInfo> Record() {
        IPtr<IARU_DeclareInfo> r = manager_->GetDeclareInfo();
        EXPECT_TRUE(r) << Error();
        return r;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }
    int ErrorCode() { return manager_->GetLastError()->GetErrorCode(); }
    // A column of the month's current stored row.
    std::string Stored(const char* column, const std::string& sdyf = "202103") {
        return install_->Value(Format("SELECT %s FROM ARU_FLSD_XSGZR_SBZB WHERE KJYWRID = 7 AND SDYF = '%s' ORDER BY "
                                      "SBCS DESC LIMIT 1",
                                      {std::string(column), sdyf}));
    }
    std::string StoredMarks() { return Stored("SBBZ || '/' || SBFKBZ || '/' || KKFKBZ"); }
    static std::string Marks(IARU_DeclareInfo& r) {
        return std::to_string(r.GetSBBZ()) + "/" + std::to_string(r.GetSBFKBZ()) + "/" + std::to_string(r.GetKKFKBZ());
    }
    void Next(json entry) {
        entry["djxh"] = kDjxh;
        std::string error;
        ASSERT_TRUE(taxsim::ScriptNext(sim_, entry, &error)) << error;
    }
    // The bodies of the requests of a business code, in order.
    std::vector<json> Bodies(const std::string& code) {
        std::vector<json> bodies;
        for (const taxsim::TReceived& r : sim_.Received())
            if (r.Path.find(code) != std::string::npos) bodies.push_back(BodyOf(r));
        return bodies;
    }
    json FiledReturn() { return taxsim::Filed(sim_, kDjxh, "skssqq", "2021-03-01"); }

    // The month's return of two rows, filed and accepted by the office with
    // tax to pay.
    IPtr<IARU_DeclareInfo> Accepted() {
        AddRow({});
        AddRow({.Nsrid = "P2", .Xm = "李四", .Zzhm = "110101199202022345", .Shares = 2000});
        IPtr<IARU_DeclareInfo> r = Record();
        if (!r) return r;
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        Next({{"code", "ND003"}, {"result", "accepted"}});
        EXPECT_EQ(manager_->FeedBack(r.get(), nullptr), 0) << Error();
        EXPECT_EQ(Marks(*r), "2/3/0");
        return r;
    }
    // Every row of the table, a line each with its columns joined by "|",
    // the lines sorted: equal texts are the same rows whatever their order.
    std::string Table(const std::string& table, const std::string& where = "1=1") {
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT * FROM " + table + " WHERE " + where)) << table;
        std::vector<std::string> lines;
        for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next()) {
            std::string line;
            for (int c = 0; c < f->Count(); ++c) line += f->GetField(c)->GetAsString() + "|";
            lines.push_back(line);
        }
        q->Close();
        std::sort(lines.begin(), lines.end());
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        return text;
    }
    // The three tables of a month's declaration, as Table reads them.
    std::string Tables() {
        return Table("ARU_FLSD_XSGZRSDB") + "--\n" + Table("ARU_FLSD_XSGZRSDBBG") + "--\n" + Table("ARU_FLSD_XSGZR_SBZB");
    }
    // A column of one stored version of the month.
    std::string StoredOf(const char* column, int sbcs, const std::string& sdyf = "202103") {
        return install_->Value(Format("SELECT %s FROM ARU_FLSD_XSGZR_SBZB WHERE KJYWRID = 7 AND SDYF = '%s' AND SBCS = %d",
                                      {std::string(column), sdyf, sbcs}));
    }
    void Trigger(const std::string& table, const std::string& when = "1") {
        install_->Exec("CREATE TRIGGER FAIL_" + table + " BEFORE INSERT ON " + table + " WHEN " + when +
                       " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    }
    void DropTrigger(const std::string& table) { install_->Exec("DROP TRIGGER FAIL_" + table); }
    int Sent(const std::string& code) { return int(Bodies(code).size()); }

    IPtr<IARU_XSGZR_DeclareManager> manager_;
    int rows_ = 0;
};

}  // namespace kv::test
