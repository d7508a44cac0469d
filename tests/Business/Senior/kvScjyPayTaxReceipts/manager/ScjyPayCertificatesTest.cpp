// Tax payment certificates against the strict peer: asked only for the
// payments of returns the client holds, reused from ARU_SCJY_WSZMXX, and
// written out as PNG files that stay in the chosen folder.
#include <filesystem>
#include <fstream>

#include "ScjyPayEnv.h"
#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_Base64.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class ScjyPayCertificates : public ScjyPayTest {
protected:
    // Investors 1..n in the register, filed for 2023Q1, with the peer's
    // investors and a paid ticket "P<i>" of each (images certificates).
    void Paid(int n, int images = 1) {
        Staff(1, n);
        json investors = json::array(), payments = json::array();
        for (int i = 1; i <= n; ++i) {
            Filed(i);
            investors.push_back(Investor(i, json::array()));
            payments.push_back({{"zrrdah", ArchiveNo(i)}, {"ddbh", "P" + IntToStr(i)}, {"images", images},
                                {"skssqq", "2023-01-01"}, {"skssqz", "2023-03-31"}, {"bblxDm", "1"}});
        }
        Peer(investors);
        int status = 0;
        sim_.Control("scjypay", {{"djxh", kDjxh}, {"payments", payments}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    IPtr<ISCJYJKJLCXItem> Record(int i, const std::string& sbxh = "") {
        IPtr<ISCJYJKJLCXItem> r = New<TSCJYJKJLCXItem>();
        r->SetNSRID(InvestorId(i));
        r->SetXM(InvestorName(i));
        r->SetSBXH(sbxh.empty() ? Serial(i) : sbxh);
        r->SetDZSPHM("P" + IntToStr(i));
        r->SetSKSSQQ("2023-01-01");
        r->SetSKSSQZ("2023-03-31");
        r->SetBBLB(1);
        return r;
    }
    IPtr<ISCJYJKJLCXItems> List(std::initializer_list<IPtr<ISCJYJKJLCXItem>> records) {
        IPtr<ISCJYJKJLCXItems> list = manager_->NewJKJLCXItems();
        for (const auto& r : records) list->Add(r.get());
        return list;
    }
    static std::string Label(int i) { return InvestorName(i) + "[居民身份证：" + IdNumber(i) + "]"; }
    fs::path Folder() {
        const fs::path folder = fs::path(install_->Root()) / "certificates";
        fs::create_directories(folder);
        return folder;
    }
    int Export(ISCJYJKJLCXItems* list, const fs::path& folder) {
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetFileName(folder.string());
        info->SetItems(list);
        return manager_->ExportWSZM(info.get(), nullptr);
    }
};

TEST_F(ScjyPayCertificates, StoredOnesAreReusedOthersAskedAndThoseWithoutALocalReturnRefused) {
    Paid(3);
    install_->Exec(FormatSQL("INSERT INTO ARU_SCJY_WSZMXX (KJYWRID, DZSPHM, SBXH, WSZMXX) VALUES (%d, 'P1', %q, %q)",
                             {kPayAgent, Serial(1), std::string(R"([{"imgBase64List":["AAAA"]}])")}));
    IPtr<ISCJYJKJLCXItems> list = List({Record(1), Record(2), Record(3, "SB-OTHER")});
    EXPECT_EQ(manager_->WSZMOpening(list.get(), nullptr), 0) << Error();
    EXPECT_EQ(Error(), "本次共开具3条申报记录的完税证明，其中开具成功2条，开具失败1条。具体记录如下："
                       "\r\n" + Label(1) + "开具成功。"
                       "\r\n" + InvestorName(3) + "[居民身份证:" + IdNumber(3) +
                           "]开具失败：本地扣缴端不存在2023年03月属期的申报记录，无法开具完税证明。"
                       "\r\n\r\n" + Label(2) + " 开具成功。");
    const std::vector<json> sent = Sent("/dkdj/NM009");
    ASSERT_EQ(sent.size(), 1u) << "the stored one and the undeclared one are not asked";
    EXPECT_EQ(sent[0], json({{"nsrdah", ArchiveNo(2)}, {"dzsphm", "P2"}, {"jyqdDm", "13"}, {"nsrlxDm", "0"}, {"suffix", "png"}}));
    const std::string stored = install_->Value("SELECT WSZMXX FROM ARU_SCJY_WSZMXX WHERE DZSPHM='P2'");
    EXPECT_EQ(json::parse(stored)[0]["imgBase64List"].size(), 1u);
    EXPECT_EQ(list->GetItems(1)->GetWSZMXX(), stored);

    // Asked again: now both come from the table.
    EXPECT_EQ(manager_->WSZMOpening(List({Record(1), Record(2)}).get(), nullptr), 0);
    EXPECT_EQ(Sent("/dkdj/NM009").size(), 1u);
}

TEST_F(ScjyPayCertificates, WithoutAnyLocalReturnNothingIsAsked) {
    Paid(2);
    IPtr<ISCJYJKJLCXItem> nobody = Record(2);
    nobody->SetNSRID("");
    nobody->SetXM("路人");
    EXPECT_EQ(manager_->WSZMOpening(List({Record(1, "SB-X"), nobody}).get(), nullptr), -1);
    EXPECT_TRUE(Sent("/dkdj/NM009").empty());
    EXPECT_NE(Error().find("开具成功0条，开具失败2条。"), std::string::npos) << Error();
    EXPECT_NE(Error().find("\r\n路人开具失败：本地扣缴端不存在2023年03月属期的申报记录，无法开具完税证明。"), std::string::npos)
        << Error();
    EXPECT_EQ(manager_->WSZMOpening(manager_->NewJKJLCXItems().get(), nullptr), -1);
}

TEST_F(ScjyPayCertificates, ARefusedTicketGivesItsReason) {
    Paid(1);
    IPtr<ISCJYJKJLCXItem> r = Record(1);
    r->SetDZSPHM("P404");
    EXPECT_EQ(manager_->WSZMOpening(List({r}).get(), nullptr), -1);
    EXPECT_NE(Error().find(Label(1) + " 获取完税证明失败，失败原因为[电子税票号P404不是该投资者已缴款的税票。]。"),
              std::string::npos)
        << Error();
}

TEST_F(ScjyPayCertificates, ImagesGoIntoNumberedFilesInsideTheFolder) {
    Paid(1, 2);
    IPtr<ISCJYJKJLCXItems> list = List({Record(1)});
    ASSERT_EQ(manager_->WSZMOpening(list.get(), nullptr), 0) << Error();
    const fs::path folder = Folder();
    const std::string stem = "202303_" + InvestorName(1) + "_" + IdNumber(1) + "_完税证明_";
    std::ofstream(folder / fs::path(stem + "1.png")) << "earlier";
    ASSERT_EQ(Export(list.get(), folder), 0) << Error();
    std::string png;
    ASSERT_TRUE(DecodeBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==", png));
    for (const char* n : {"2", "3"}) {
        std::ifstream in(folder / fs::path(stem + n + ".png"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), png) << n;
    }
    EXPECT_FALSE(fs::exists(folder / fs::path(stem + "4.png")));

    // A name that would climb out of the folder stays inside it.
    install_->Exec(FormatSQL("UPDATE ARU_NSRJCXXZB SET XM='A/../B?' WHERE NSRID=%q", {InvestorId(1)}));
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    const fs::path other = folder / "other";
    fs::create_directories(other);
    ASSERT_EQ(Export(list.get(), other), 0) << Error();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(other)) names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) {
        EXPECT_NE(name.find("A_") , std::string::npos) << name;
        EXPECT_NE(name.find("B？"), std::string::npos) << name;
    }

    // Nobody to name the files after: the payment's number stands in.
    IPtr<ISCJYJKJLCXItem> nameless = Record(1);
    nameless->SetNSRID("");
    nameless->SetWSZMXX(list->GetItems(0)->GetWSZMXX());
    const fs::path third = folder / "nameless";
    fs::create_directories(third);
    ASSERT_EQ(Export(List({nameless}).get(), third), 0) << Error();
    EXPECT_TRUE(fs::exists(third / fs::path("202303_P1__完税证明_1.png")));

    IPtr<IExportInfo> wrong = CreateExportInfo();
    wrong->SetItems(manager_->NewTaxPayItems().get());
    EXPECT_EQ(manager_->ExportWSZM(wrong.get(), nullptr), -1);
    EXPECT_EQ(Error(), "数据集对象不正确。");
}

}  // namespace
}  // namespace kv::test
