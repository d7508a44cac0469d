// Bank-side payment vouchers over the TaxML file channel: the voucher list,
// the query file SKCX.xml, the issue by "6060" printed per voucher and kept
// in the print history, the answers without their voucher file, and the
// cancellation by "J015" with the deletion of the history.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "PaymentVoucherEnv.h"
#include "f_Base64.h"
#include "f_TaxPayG3Records.h"

namespace kv::test {
namespace {

class FileVouchers : public PaymentVouchers {
protected:
    // F-1 owes 100.00 and 20.00 of wages on its first voucher and 1,234.50
    // of a levied item whose name holds ":" on its second.
    void TwoVoucherReturn() {
        FileDeclaration("F-1", month_);
        SeedReturns(json::array({Return("F-1", month_, "YZ-1",
                                        json::array({{{"ybtse", "100.00"}},
                                                     {{"ybtse", "20.00"}},
                                                     {{"ybtse", "1234.50"}, {"pzxh", "2"}, {"zsxmMc", "个税:补缴"},
                                                      {"zspmMc", "利息"}}}))}));
    }
    std::vector<std::string> Numbers() {
        std::vector<std::string> out;
        const json desk = BankDesk();
        for (const json& v : desk["vouchers"])
            if (!v["cancelled"].get<bool>()) out.push_back(v["dzsphm"]);
        return out;
    }
    std::string AnswerFile(const std::string& elements) {
        return Document("JKXX.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><jkxxGrid>" + elements +
                                        "</jkxxGrid></taxML>");
    }
};

TEST_F(FileVouchers, EmptyListsFailWithAnEmptyErrorText) {
    IPtr<ITaxPayYHDJKPZItems> empty = manager_->NewYHDJKPZItems();
    IPtr<ITaxPayG3PCItems> batches = manager_->NewPCItems();
    manager_->GetLastError()->SetError(7, "旧的错误");
    EXPECT_EQ(manager_->PrintYHJKPZ(empty.get(), nullptr), -1);
    EXPECT_EQ(Error(), "");
    manager_->GetLastError()->SetError(7, "旧的错误");
    EXPECT_EQ(manager_->CancelYHJKPZ(empty.get(), nullptr), -1);
    EXPECT_EQ(Error(), "");
    manager_->GetLastError()->SetError(7, "旧的错误");
    EXPECT_EQ(manager_->PrintYHJKPZ_Cloud(empty.get(), batches.get(), nullptr), -1);
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(manager_->PrintYHJKPZ(nullptr, nullptr), -1);
    EXPECT_EQ(manager_->CancelYHJKPZ_Cloud(nullptr, nullptr), -1);
    EXPECT_EQ(Error(), "");
    EXPECT_TRUE(sim_.Received().empty());
}

TEST_F(FileVouchers, TheListHoldsTheMonthsFiledUnpaidDeclarationWithItsLastIssue) {
    FileDeclaration("OLD", GetBaseFuncs()->PriorPeriod(month_), 0);
    // Each state in turn as the month's declaration (the latest of the month counts).
    const struct {
        int Kkfkbz, Sbfkbz;
        bool Listed;
    } states[] = {{0, 3, true}, {2, 3, true}, {1, 3, false}, {3, 3, false}, {0, 1, false}, {2, 2, false}};
    int sbcs = 0;
    for (const auto& state : states) {
        const std::string wysbh = "S-" + std::to_string(++sbcs);
        Filed(wysbh, sbcs, state.Kkfkbz, state.Sbfkbz);
        IPtr<ITaxPayYHDJKPZItems> list = Vouchers();
        ASSERT_EQ(list->GetCount(), state.Listed ? 1 : 0) << wysbh;
        if (!state.Listed) continue;
        IPtr<ITaxPayYHDJKPZItem> v = Voucher(*list, wysbh);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->GetYHDZSPHM(), "");
        EXPECT_EQ(v->GetDYCS(), 0);
        EXPECT_EQ(v->GetDYSJ().Value, kEmptyDate);
        EXPECT_FALSE(v->GetYHXX());
    }
    Filed("A", ++sbcs);
    StoredIssue("A", "N1", 1);
    StoredIssue("A", "N2,N3", 2);
    StoredIssue("A", "OTHER", 5, kOtherAgent);  // another agent's history counts for nothing here
    IPtr<ITaxPayYHDJKPZItems> list = Vouchers();
    ASSERT_EQ(list->GetCount(), 1);
    IPtr<ITaxPayYHDJKPZItem> a = Voucher(*list, "A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetYHDZSPHM(), "N2,N3");
    EXPECT_EQ(a->GetDYCS(), 2);
    EXPECT_EQ(a->GetWYSBH(), "A");
    EXPECT_EQ(a->GetSJJE(), Currency::FromDouble(12.30));
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", a->GetDYSJ()), "2023-02-10 09:30:00");
    ASSERT_TRUE(a->GetYHXX());
    EXPECT_EQ(a->GetYHXX()->GetKHYHMC(), "工商银行");
    EXPECT_EQ(a->GetYHXX()->GetFKRZH(), "6222001");
}

TEST_F(FileVouchers, TheQueryFileIsOneValidTaxMLDocumentWithEscapedValues) {
    FileDeclaration("W&1<2>", month_);
    IPtr<ITaxPayYHDJKPZItem> v = Voucher(*Vouchers(), "W&1<2>");
    ASSERT_TRUE(v);
    std::string file;
    ASSERT_EQ(manager_->BuildYHJKPZFile(v.get(), file), 0) << Error();
    EXPECT_EQ(file, (std::filesystem::path(hub_->GetSubAppInfo()->GetTempPath()) / "SKCX.xml").string());
    ASSERT_EQ(std::system(("xmllint --noout '" + file + "' 2>/dev/null").c_str()), 0);
    const std::string xml = LoadStringFromFile(file);
    for (const char* part :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "xsi:type=\"HXZGZS10007Request\"",
          "xsi:schemaLocation=\"http://www.chinatax.gov.cn/dataspec/ TaxMLBw_HXZG_ZS_10007_Request_V1.0.xsd\"",
          "xmlns=\"http://www.chinatax.gov.cn/dataspec/\"", "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
          "<djxh>10113302000012345678</djxh><swjgdm>13302000000</swjgdm><nsrsbh>330201000001</nsrsbh>"
          "<wysbh>W&amp;1&lt;2&gt;</wysbh></taxML>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
}

TEST_F(FileVouchers, TwoVoucherElementsPrintTwiceAndStoreOneRowOfBothNumbers) {
    TwoVoucherReturn();
    IPtr<ITaxPayYHDJKPZItems> list = Only({"F-1"});
    ASSERT_EQ(manager_->PrintYHJKPZ(list.get(), nullptr), 0) << Error();
    const std::vector<std::string> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 2u);
    std::vector<std::string> pages = Printed();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Has(pages[0], numbers[0])) << pages[0];
    EXPECT_TRUE(Has(pages[1], numbers[1])) << pages[1];
    for (const std::string& page : pages) {
        EXPECT_TRUE(Has(page, "第 1 次打印")) << page;
        EXPECT_TRUE(Has(page, "宁波测试有限公司")) << page;
    }
    // Each voucher's QR code is drawn on its page.
    ASSERT_EQ(printedFiles_.size(), 2u);
    for (const std::string& file : printedFiles_) EXPECT_EQ(PdfImageCount(file), 1) << file;
    // The items of one name sum into one row; a name with ":" splits at the first.
    EXPECT_TRUE(Has(pages[0], "120.00")) << pages[0];
    EXPECT_FALSE(Has(pages[0], "100.00")) << pages[0];
    EXPECT_TRUE(Has(pages[0], "壹佰贰拾元整")) << pages[0];
    EXPECT_TRUE(Has(pages[0], "￥120.00")) << pages[0];
    EXPECT_TRUE(Has(pages[1], "补缴:利息")) << pages[1];
    EXPECT_TRUE(Has(pages[1], "￥1,234.50")) << pages[1];

    const std::string joined = numbers[0] + "," + numbers[1];
    EXPECT_EQ(HistoryRows(), 1);
    EXPECT_EQ(History("YHDZSPHM", "F-1"), joined);
    EXPECT_EQ(History("SJJE", "F-1"), "1354.5");
    EXPECT_EQ(History("DYCS", "F-1"), "1");
    EXPECT_EQ(History("JKPZXX", "F-1"), "");
    EXPECT_EQ(Declared("YHDZSPHM", "F-1"), joined);

    // Printed again with the same numbers: the same count each time, nothing stored.
    for (int round = 0; round < 2; ++round) {
        IPtr<ITaxPayYHDJKPZItems> again = Only({"F-1"});
        ASSERT_EQ(manager_->PrintYHJKPZ(again.get(), nullptr), 0) << Error();
        pages = Printed();
        ASSERT_EQ(pages.size(), 2u);
        for (const std::string& page : pages) EXPECT_TRUE(Has(page, "第 2 次打印")) << page;
        EXPECT_EQ(HistoryRows(), 1);
        EXPECT_EQ(History("DYCS", "F-1"), "1");
    }
}

TEST_F(FileVouchers, AnAnswerWithoutItsVoucherFileOrItsHeadFailsAndStoresNothing) {
    TwoVoucherReturn();
    for (const char* next : {"headonly", "nohead"}) {
        BankControl({{"next", next}});
        IPtr<ITaxPayYHDJKPZItems> list = Only({"F-1"});
        EXPECT_EQ(manager_->PrintYHJKPZ(list.get(), nullptr), -1) << next;
        EXPECT_EQ(ErrorCode(), 2006006) << next;
        EXPECT_EQ(Error(), "获取扣款反馈文件失败！") << next;
    }
    // An answer without any file: the office has no voucher to give.
    BankControl({{"next", "nobody"}});
    IPtr<ITaxPayYHDJKPZItems> list = Only({"F-1"});
    EXPECT_EQ(manager_->PrintYHJKPZ(list.get(), nullptr), -1);
    EXPECT_EQ(ErrorCode(), 2006006);
    EXPECT_EQ(Error(), "下载【银行端查询缴款凭证】失败，可能已通过其他渠道进行了申报作废、银行端缴税凭证打印或缴款操作，请确认。");
    EXPECT_TRUE(Printed().empty());
    EXPECT_EQ(HistoryRows(), 0);
    EXPECT_EQ(Declared("YHDZSPHM", "F-1"), "");
}

TEST_F(FileVouchers, TheOfficeRefusesAReturnItDoesNotKnow) {
    FileDeclaration("F-9", month_);
    IPtr<ITaxPayYHDJKPZItems> list = Only({"F-9"});
    EXPECT_EQ(manager_->PrintYHJKPZ(list.get(), nullptr), -1);
    EXPECT_TRUE(Has(Error(), "F-9")) << Error();
    EXPECT_EQ(BankDesk()["requests"].size(), 1u);
    EXPECT_EQ(HistoryRows(), 0);
}

TEST_F(FileVouchers, TheQRCodePictureIsTheBitmapOrElseTheTemporaryFolder) {
    FileDeclaration("F-1", month_);
    IPtr<ITaxPayYHDJKPZItem> v = Voucher(*Vouchers(), "F-1");
    const std::string temp = hub_->GetSubAppInfo()->GetTempPath();
    const std::string bitmap = "BM" + std::string(60, '\x01');
    const std::pair<std::string, std::string> cases[] = {
        {"<jkxxGridlb/>", temp},
        {"<jkxxGridlb><qrCode>  </qrCode></jkxxGridlb>", temp},
        {"<jkxxGridlb><qrCode>不是Base64</qrCode></jkxxGridlb>", temp},
        {"<jkxxGridlb><qrCode>" + EncodeBase64("GIF89a not a bitmap") + "</qrCode></jkxxGridlb>", temp},
        {"<jkxxGridlb><qrCode>\n" + EncodeBase64(bitmap) + "\n</qrCode></jkxxGridlb>", temp + "F-1.bmp"},
    };
    for (const auto& [element, expected] : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(element.c_str()));
        IPtr<IStringList> pictures = GetListService()->NewStringList();
        EXPECT_EQ(manager_->InitYHJKPZPrintQRCode(pictures.get(), doc.document_element(), v.get()),
                  expected == temp ? -1 : 0)
            << element;
        EXPECT_EQ(pictures->GetValue("BmpQRCode"), expected) << element;
    }
    EXPECT_EQ(LoadStringFromFile(temp + "F-1.bmp"), bitmap);

    // Without a picture the voucher still prints.
    const std::string answer = AnswerFile("<jkxxGridlb><dzsphm>N-1</dzsphm><yjse> 5 </yjse></jkxxGridlb>");
    ASSERT_EQ(manager_->DoPrintYHJKPZ(answer, v.get()), 0) << Error();
    const std::vector<std::string> pages = Printed();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Has(pages[0], "N-1")) << pages[0];
    EXPECT_TRUE(Has(pages[0], "￥5.00")) << pages[0];
    EXPECT_EQ(PdfImageCount(printedFiles_[0]), 0);
}

TEST_F(FileVouchers, ThePrintTableSumsItemsOfOneNameInTheOrderTheyFirstCome) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<jkxxGridlb><szxxGrid>"
        "<szxxGridlb><zsxmMc>个人所得税</zsxmMc><zspmMc>工资薪金所得</zspmMc><sjje> 100.10 </sjje></szxxGridlb>"
        "<szxxGridlb><zsxmMc>A:B</zsxmMc><zspmMc>C</zspmMc><sjje>1000</sjje></szxxGridlb>"
        "<szxxGridlb><zsxmMc>个人所得税</zsxmMc><zspmMc>工资薪金所得</zspmMc><sjje>0.90</sjje></szxxGridlb>"
        "<szxxGridlb><zspmMc>无项目</zspmMc><sjje>不是数字</sjje></szxxGridlb>"
        "</szxxGrid></jkxxGridlb>"));
    IPtr<IMemTable> table = GetBaseFuncs()->NewMemTable();
    ASSERT_EQ(manager_->InitYHJKPZPrintDataSet(table.get(), doc.document_element()), 0) << Error();
    const std::vector<std::array<std::string, 3>> rows = {
        {"个人所得税", "工资薪金所得", "101.00"}, {"A", "B:C", "1,000.00"}, {"", "无项目", "0.00"}};
    ASSERT_EQ(table->RecordCount(), int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        EXPECT_EQ(table->FieldText(i, "ZSXMMC"), rows[i][0]);
        EXPECT_EQ(table->FieldText(i, "ZSPMMC"), rows[i][1]);
        EXPECT_EQ(table->FieldText(i, "YJSE"), rows[i][2]);
    }
}

TEST_F(FileVouchers, AnIssueWhoseDeclarationCannotBeStoredLeavesNoRow) {
    FileDeclaration("F-1", month_);
    IPtr<ITaxPayYHDJKPZItem> v = Voucher(*Vouchers(), "F-1");
    FailOnDeclarations();
    const std::string answer = AnswerFile("<jkxxGridlb><dzsphm>N-1</dzsphm><yjse>5.00</yjse></jkxxGridlb>");
    EXPECT_EQ(manager_->DoSaveYHDZSPHM(answer, v.get()), -1);
    EXPECT_EQ(ErrorCode(), 1000002);
    EXPECT_EQ(Error(), "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_EQ(HistoryRows(), 0);
    EXPECT_EQ(v->GetDeclareInfo()->GetYHDZSPHM(), "");
    EXPECT_EQ(v->GetYHDZSPHM(), "");
    EXPECT_EQ(v->GetDYCS(), 0);
}

TEST_F(FileVouchers, AnAnswerWithoutVoucherElementsNeitherPrintsNorStores) {
    FileDeclaration("F-1", month_);
    IPtr<ITaxPayYHDJKPZItem> v = Voucher(*Vouchers(), "F-1");
    const std::string empty = AnswerFile("");
    EXPECT_EQ(manager_->DoPrintYHJKPZ(empty, v.get()), -1);
    EXPECT_EQ(ErrorCode(), 2006010);
    EXPECT_EQ(manager_->DoSaveYHDZSPHM(empty, v.get()), -1);
    EXPECT_EQ(Error(), "银行端缴款凭证解析出错");
    const std::string unnumbered = AnswerFile("<jkxxGridlb><yjse>5.00</yjse></jkxxGridlb>");
    EXPECT_EQ(manager_->DoSaveYHDZSPHM(unnumbered, v.get()), -1);
    EXPECT_EQ(Error(), "银行端缴款凭证解析出错");
    const std::string noGrid = Document("X.xml", "<taxML/>");
    EXPECT_EQ(manager_->DoSaveYHDZSPHM(noGrid, v.get()), -1);
    EXPECT_EQ(ErrorCode(), 1000001);
    EXPECT_EQ(manager_->DoPrintYHJKPZ(work_.string() + "/none.xml", v.get()), -1);
    EXPECT_EQ(Error(), "获取银行端缴款凭证信息失败。");
    EXPECT_EQ(HistoryRows(), 0);
    EXPECT_TRUE(Printed().empty());
}

// ---- cancellation ----

class FileVoucherCancel : public FileVouchers {
protected:
    // F-1 of the month with two vouchers and F-2 of the month before with
    // one, all printed; issued_ holds their records.
    void Issued() {
        TwoVoucherReturn();
        const std::string prior = GetBaseFuncs()->PriorPeriod(month_);
        FileDeclaration("F-2", prior);
        SeedReturns(json::array({Return("F-2", prior, "YZ-2", json::array({{{"ybtse", "8.00"}}}))}));
        issued_ = manager_->NewYHDJKPZItems();
        issued_->Add(Voucher(*Vouchers(), "F-1").get());
        issued_->Add(Record("F-2").get());
        ASSERT_EQ(manager_->PrintYHJKPZ(issued_.get(), nullptr), 0) << Error();
        Printed();
    }
    // A voucher record of any declaration, as the list would make it.
    IPtr<ITaxPayYHDJKPZItem> Record(const std::string& wysbh) {
        IPtr<IARU_DeclareInfos> infos;
        EXPECT_EQ(manager_->LoadDeclareInfos(nullptr, infos), 0) << Error();
        IPtr<ITaxPayYHDJKPZItem> v(New<TTaxPayYHDJKPZItem>());
        v->SetDeclareInfo(infos->GetDeclareInfo(infos->IndexOfWYSBH(wysbh)).get());
        v->SetDYSJ(TDateTime(kEmptyDate));
        return v;
    }
    IPtr<ITaxPayYHDJKPZItems> Of(std::initializer_list<int> indexes) {
        IPtr<ITaxPayYHDJKPZItems> out = manager_->NewYHDJKPZItems();
        for (int i : indexes) out->Add(issued_->GetItem(i).get());
        return out;
    }

    IPtr<ITaxPayYHDJKPZItems> issued_;
};

TEST_F(FileVoucherCancel, BothNumbersOfOneRecordCancelledDeleteItsRowOnce) {
    Issued();
    StoredIssue("F-1", History("YHDZSPHM", "F-1"), 9, kOtherAgent);  // another agent's row of the same numbers
    const int before = HistoryRows();
    IPtr<ITaxPayYHDJKPZItems> list = Of({0});
    ASSERT_EQ(manager_->CancelYHJKPZ(list.get(), nullptr), 0) << Error();
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(HistoryRows(), before - 1);
    EXPECT_EQ(History("YHDZSPHM", "F-1"), "");
    EXPECT_NE(History("YHDZSPHM", "F-1", kOtherAgent), "");
    EXPECT_EQ(Declared("YHDZSPHM", "F-1"), "");
    const std::vector<json> sent = Sent("/dkdj/service/J015");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]["pzzfxxGrid"].size(), 2u);
    EXPECT_EQ(sent[0]["pzzfxxGrid"][0]["swjg"], "13302000000");
    EXPECT_EQ(Numbers().size(), 1u);  // F-2's voucher alone is left
}

TEST_F(FileVoucherCancel, ARefusedNumberKeepsItsRecordAndSaysWhy) {
    Issued();
    IPtr<ITaxPayYHDJKPZItems> list = Of({0, 1});
    const std::string f2 = History("YHDZSPHM", "F-2");
    BankControl({{"paid", f2}});
    ASSERT_EQ(manager_->CancelYHJKPZ(list.get(), nullptr), 1);
    EXPECT_EQ(ErrorCode(), 1);
    EXPECT_EQ(Error(), "\r\n" + GetReportName(kReportCodeYKYJ) + "作废失败：电子税票号码【" + f2 + "】已缴款，不能作废。");
    EXPECT_EQ(History("YHDZSPHM", "F-1"), "");
    EXPECT_EQ(History("YHDZSPHM", "F-2"), f2);
    EXPECT_EQ(Declared("YHDZSPHM", "F-2"), f2);

    // Nothing left that can be cancelled.
    IPtr<ITaxPayYHDJKPZItems> rest = Of({1});
    EXPECT_EQ(manager_->CancelYHJKPZ(rest.get(), nullptr), -1);
    EXPECT_EQ(History("YHDZSPHM", "F-2"), f2);
}

TEST_F(FileVoucherCancel, ADeleteThatFailsKeepsTheRowAndTheDeclarationsNumbers) {
    Issued();
    IPtr<ITaxPayYHDJKPZItem> v;
    issued_->GetItem(1, v);
    const std::string numbers = v->GetYHDZSPHM();
    ASSERT_FALSE(numbers.empty());
    FailOn("YHDJKPZXXB", "DELETE");
    EXPECT_EQ(manager_->DoDeleteYHJKPZ(v.get()), -1);
    EXPECT_EQ(ErrorCode(), 1000002);
    EXPECT_EQ(History("YHDZSPHM", "F-2"), numbers);
    EXPECT_EQ(Declared("YHDZSPHM", "F-2"), numbers);
    EXPECT_EQ(v->GetDeclareInfo()->GetYHDZSPHM(), numbers);

    install_->Exec("DROP TRIGGER fail_YHDJKPZXXB_DELETE");
    FailOnDeclarations();
    EXPECT_EQ(manager_->DoDeleteYHJKPZ(v.get()), -1);
    EXPECT_EQ(ErrorCode(), 1000002);
    EXPECT_EQ(History("YHDZSPHM", "F-2"), numbers);  // rolled back with the declaration
    EXPECT_EQ(v->GetDeclareInfo()->GetYHDZSPHM(), numbers);
}

}  // namespace
}  // namespace kv::test
