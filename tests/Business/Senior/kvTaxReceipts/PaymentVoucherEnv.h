// The bank-side payment vouchers against the simulator: the month's filed
// declarations in the voucher list, the reports the print engine made (read
// back with pdftotext) and the print history in YHDJKPZXXB.
#pragma once

#include <string>
#include <vector>

#include "PaymentTaxMLEnv.h"
#include "PdfText.h"
#include "UI/HeadlessUI.h"
#include "f_TaxPayG3Lists.h"

namespace kv::test {

class PaymentVouchers : public PaymentTaxML {
protected:
    void SetUp() override {
        PaymentTaxML::SetUp();
        month_ = hub_->GetSystemBusinessInfo()->GetSDYF();
        kvhost::ClearUIRecords();
    }

    // The voucher list as the payment view loads it.
    IPtr<ITaxPayYHDJKPZItems> Vouchers() {
        IPtr<ITaxPayYHDJKPZItems> list;
        EXPECT_EQ(manager_->LoadTaxPayYHDJKPZObject(manager_->NewPCQueryCondition().get(), list, nullptr), 0)
            << Error();
        return list;
    }
    static IPtr<ITaxPayYHDJKPZItem> Voucher(ITaxPayYHDJKPZItems& list, const std::string& wysbh) {
        for (int i = 0; i < list.GetCount(); ++i) {
            IPtr<ITaxPayYHDJKPZItem> v;
            list.GetItem(i, v);
            if (v && v->GetDeclareInfo()->GetWYSBH() == wysbh) return v;
        }
        return nullptr;
    }
    // A list of the named vouchers of the loaded list, in that order.
    IPtr<ITaxPayYHDJKPZItems> Only(std::initializer_list<const char*> wysbhs) {
        IPtr<ITaxPayYHDJKPZItems> all = Vouchers(), out = manager_->NewYHDJKPZItems();
        for (const char* w : wysbhs) {
            IPtr<ITaxPayYHDJKPZItem> v = Voucher(*all, w);
            EXPECT_TRUE(v) << w;
            if (v) out->Add(v.get());
        }
        return out;
    }
    // The reports printed since the last call, as their text; their files
    // stay in printedFiles_ until the next call.
    std::vector<std::string> Printed() {
        std::vector<std::string> out;
        printedFiles_.clear();
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "Platform.PrintReport") {
                out.push_back(PdfText(r.Text));
                printedFiles_.push_back(r.Text);
            }
        kvhost::ClearUIRecords();
        return out;
    }
    std::string History(const std::string& column, const std::string& wysbh, int agent = kPayAgent) {
        return install_->Value(Format("SELECT %s FROM YHDJKPZXXB WHERE WYSBH='%s' AND KJYWRID=%d ORDER BY DYCS DESC",
                                      {column, wysbh, agent}));
    }
    int HistoryRows(const std::string& where = {}) { return install_->Count("YHDJKPZXXB", where); }
    void StoredIssue(const std::string& wysbh, const std::string& numbers, int dycs, int agent = kPayAgent,
                     const std::string& jkpzxx = "") {
        install_->Exec(Format("INSERT INTO YHDJKPZXXB (KJYWRID, WYSBH, YHDZSPHM, DYCS, DYSJ, SJJE, JKPZXX, KHYHMC, "
                              "FKRZH, FKRMC) VALUES (%d, '%s', '%s', %d, '2023-02-10 09:30:00', 12.30, '%s', "
                              "'工商银行', '6222001', '宁波测试有限公司')",
                              {agent, wysbh, numbers, dycs, jkpzxx}));
        install_->Exec(Format("UPDATE ARU_YKYJ_SBZB SET YHDZSPHM='%s' WHERE WYSBH='%s' AND KJYWRID=%d",
                              {numbers, wysbh, agent}));
    }
    // A filed YKYJ declaration of the month; the count tells apart several
    // of one month.
    void Filed(const std::string& wysbh, int sbcs, int kkfkbz = 0, int sbfkbz = 3, int sybz = 0,
               const std::string& sbxh = "") {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_SBZB (KJYWRID, SDYF, KJYF, SBCS, SBLX, SBBZ, SBFKBZ, KKFKBZ, "
                              "ZFBZ, WYSBH, SYBZ, QDSY, MARK, SBXH, SBRS) VALUES (%d, '%s', '%s', %d, 0, 2, %d, %d, -2, "
                              "'%s', %d, 1, 0, '%s', 3)",
                              {kPayAgent, month_, month_, sbcs, sbfkbz, kkfkbz, wysbh, sybz, sbxh}));
    }
    void FailOnDeclarations() {
        FailOn("ARU_YKYJ_SBZB", "INSERT");
        FailOn("ARU_YKYJ_SBZB", "UPDATE");
    }
    // Statements on the table fail from now on (a full disk, a locked file).
    void FailOn(const std::string& table, const std::string& statement) {
        install_->Exec(Format("CREATE TRIGGER fail_%s_%s BEFORE %s ON %s BEGIN SELECT RAISE(FAIL, 'disk I/O "
                              "error'); END",
                              {table, statement, statement, table}));
    }
    json BankDesk() { return sim_.Control("bankvouchers", {{"djxh", kDjxh}}, false); }
    void BankControl(const json& request) {
        json r = request;
        r["djxh"] = kDjxh;
        int status = 0;
        sim_.Control("bankvouchers", r, true, &status);
        ASSERT_EQ(status, 200);
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    std::string month_;
    std::vector<std::string> printedFiles_;
};

}  // namespace kv::test
