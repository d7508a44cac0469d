// The detail dialogs and the recalculation choice opened offscreen through
// their show routines, over scripted detail services.
#include <QApplication>

#include "YKYJViewTestUtil.h"
#include "f_ARU_YKYJ_TaxCalcMgrIntf.h"
#include "f_CalcDetailServices.h"
#include "f_CodeDictIntf.h"
#include "f_FrmCalcItemDetail.h"
#include "f_FrmReCalcJcfy.h"

namespace kv::test {
namespace {

Currency C(double v) { return Currency::FromDouble(v); }

class TFakeDetailServices : public TCalcDetailServices {
public:
    int Result = 0;
    std::string Answer = "[]", Error;
    TDetailPerson Who{true, "李四", "居民身份证", "110101198001011234"};
    bool PersonFromRegister = true;
    TDetailTexts ItemTexts{"正常工资薪金", "税收递延型商业养老金", "0500", "0600"};
    std::string Table = "ARU_YKYJ_FGZXJB";
    int Queries = 0;
    std::vector<bool> LookUps;

    int QueryDetail(IYKYJCalcItem&, std::string& answer, std::string& error) override {
        ++Queries;
        answer = Answer;
        error = Error;
        return Result;
    }
    TDetailPerson Person(IYKYJCalcItem& r, bool lookUp) override {
        LookUps.push_back(lookUp);
        return r.GetNsrItem() || (lookUp && PersonFromRegister) ? Who : TDetailPerson{};
    }
    TDetailTexts Texts(IYKYJCalcItem&) override { return ItemTexts; }
    std::string LabourTable() override { return Table; }
    IPtr<IDBQuery> Query() override { return GetGlobalDBQuery(); }
    Currency MonthlyDeduction() override { return C(5000); }
};

class CalcDetailDialogs : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        SetCalcDetailServices(fake_);
    }
    void TearDown() override {
        SetKitModalRunner({});
        SetCalcDetailServices(nullptr);
        YKYJViewFixture::TearDown();
    }
    IPtr<IYKYJCalcItem> Record(const std::string& sdxm) {
        IPtr<IYKYJCalcItem> r = YKYJTaxCalcManager()->NewCalcItem(sdxm);
        EXPECT_TRUE(r) << sdxm;
        return r;
    }
    // Runs check on the shown dialog of type D, then closes it.
    template <class D>
    void OnShown(std::function<void(D&)> check) {
        SetKitModalRunner([check](QDialog& d) {
            d.show();
            QApplication::processEvents();
            auto* dialog = dynamic_cast<D*>(&d);
            EXPECT_TRUE(dialog) << d.objectName().toStdString();
            if (dialog) check(*dialog);
            d.reject();
            return d.result();
        });
    }
    static std::string Text(TCalcItemDetailDlg& d, const std::string& box) {
        QLineEdit* e = d.Edit(box);
        return e ? e->text().toStdString() : "<no box " + box + ">";
    }
    std::shared_ptr<TFakeDetailServices> fake_ = std::make_shared<TFakeDetailServices>();
    IPtr<ISDXMCodeDict> dict_ = GetCodeDictService()->GetSDXMCodeDict();
};

TEST_F(CalcDetailDialogs, TheRecalculationChoiceWantsAnOptionAndCancelIsFalse) {
    SetKitModalRunner([](QDialog& d) {
        auto& dialog = static_cast<Tfrm_ReCalcJcfy&>(d);
        EXPECT_FALSE(dialog.rbUse->isChecked() || dialog.rbRemain->isChecked()) << "nothing chosen at first";
        dialog.btnConfirm->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << "the dialog stays";
        dialog.rbRemain->setChecked(true);
        dialog.btnConfirm->click();
        return dialog.result();
    });
    bool update = true;
    EXPECT_TRUE(ShowReCalcJcfy(nullptr, update));
    EXPECT_FALSE(update);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"请选择是否更新累计扣除的减除费用。"});
    for (bool use : {true, false}) {
        SetKitModalRunner([use](QDialog& d) {
            auto& dialog = static_cast<Tfrm_ReCalcJcfy&>(d);
            (use ? dialog.rbUse : dialog.rbRemain)->setChecked(true);
            dialog.btnCancel->click();
            return dialog.result();
        });
        EXPECT_FALSE(ShowReCalcJcfy(nullptr, update)) << use;
        EXPECT_EQ(update, use) << "the option goes back also after cancel";
    }
}

TEST_F(CalcDetailDialogs, TheWageDialogGrowsItsPanelsByItsRows) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0100());
    r->SetYNSSDE(C(12000));
    r->SetSL(C(3));
    std::map<std::string, int> heights;
    for (int rows : {2, 3}) {
        fake_->Answer = rows == 2 ? R"([{"SRE":"1"},{"SRE":"2"}])" : R"([{"SRE":"1"},{"SRE":"2"},{"SRE":"3"}])";
        OnShown<Tfrm_CalcItem_GZXJMX>([&](Tfrm_CalcItem_GZXJMX& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "工资薪金明细查看");
            for (const char* grid : {"VSTMSSR", "VSTZXKC", "VSTZXFJKC", "VSTQTKC"}) {
                ASSERT_TRUE(d.Grid(grid)) << grid;
                EXPECT_EQ(d.Grid(grid)->topLevelItemCount(), rows) << grid;
                if (rows == 3) {
                    EXPECT_EQ(d.GridPanel(grid)->height(), heights[grid] + kDetailRowHeight) << grid;
                }
                heights[grid] = d.GridPanel(grid)->height();
            }
            EXPECT_EQ(d.Grid("VSTMSSR")->topLevelItem(2 % rows)->text(0).toStdString(), "正常工资薪金");
            EXPECT_EQ(Text(d, "YNSSDE"), "12000.00");
            EXPECT_EQ(Text(d, "SL"), "3%");
            EXPECT_EQ(Text(d, "XM"), "李四");
        });
        EXPECT_EQ(ShowYKYJCalcItemMX(r.get()), 0);
    }
    EXPECT_EQ(heights["VSTMSSR"], 3 * kDetailRowHeight + 76);
}

TEST_F(CalcDetailDialogs, AuthorAndRoyaltyDialogsAreTitledByTheirCode) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    for (const auto& [which, title] : {std::pair{0, "稿酬所得明细查看"}, std::pair{1, "特许权使用费明细查看"}}) {
        fake_->ItemTexts.AuthorCode = which == 0 ? r->GetSDXM() : "x";
        fake_->ItemTexts.RoyaltyCode = which == 1 ? r->GetSDXM() : "x";
        std::string seen;
        OnShown<Tfrm_CalcItem_QTMX>([&](Tfrm_CalcItem_QTMX& d) { seen = d.windowTitle().toStdString(); });
        EXPECT_EQ(ShowYKYJCalcItemMX_QT(r.get()), 0);
        EXPECT_EQ(seen, title);
    }
}

TEST_F(CalcDetailDialogs, AFailedQueryIsShownBeforeTheDialogWithZeroAnswers) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    r->SetSRE(C(900));
    fake_->Result = -1;
    fake_->Error = "查询对象没有！";
    fake_->Answer = R"([{"QT":"5"}])";
    OnShown<Tfrm_CalcItem_LWBCMX>([](Tfrm_CalcItem_LWBCMX& d) {
        EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"查询对象没有！"}) << "before the dialog";
        EXPECT_EQ(Text(d, "QT"), "0.00");
        EXPECT_EQ(Text(d, "SYJKBX"), "0.00");
        EXPECT_EQ(Text(d, "SRE"), "900.00") << "the record's own values";
    });
    EXPECT_EQ(ShowYKYJCalcItemMX_LWBC(r.get()), 0);
}

TEST_F(CalcDetailDialogs, ASingleValueDialogShowsTheLastObject) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    fake_->Answer = R"([{"QT":"1","ZYKCDJZE":"10"},{"QT":"2","ZYKCDJZE":"20"}])";
    OnShown<Tfrm_CalcItem_YQFZRSR>([](Tfrm_CalcItem_YQFZRSR& d) {
        EXPECT_EQ(Text(d, "QT"), "2.00");
        EXPECT_EQ(Text(d, "ZYKCDJZE"), "20.00");
        EXPECT_EQ(d.windowTitle().toStdString(), "税收递延型商业养老金明细查看");
    });
    EXPECT_EQ(ShowYKYJCalcItemMX_YQFZRSR(r.get()), 0);
}

TEST_F(CalcDetailDialogs, EquityIncentivesOpenWithoutAQuery) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    r->SetSRE(C(70000));
    fake_->Result = -1;
    fake_->Error = "查询对象没有！";
    OnShown<Tfrm_CalcItem_GQJL>([](Tfrm_CalcItem_GQJL& d) {
        EXPECT_EQ(Text(d, "SRE"), "70000.00");
        EXPECT_FALSE(d.Edit("SL")->isEnabled());
    });
    EXPECT_EQ(ShowYKYJCalcItemMX_GQJL(r.get()), 0);
    EXPECT_EQ(fake_->Queries, 0);
    EXPECT_TRUE(Shown("ShowInfo").empty());
}

TEST_F(CalcDetailDialogs, AnUnknownPersonLeavesEveryBoxAtItsStart) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    r->SetSRE(C(100));
    r->SetSL(C(20));
    fake_->PersonFromRegister = false;
    OnShown<Tfrm_CalcItem_QNJ>([](Tfrm_CalcItem_QNJ& d) {
        EXPECT_EQ(Text(d, "XM"), "");
        EXPECT_EQ(Text(d, "SRE"), "0.00");
        EXPECT_EQ(Text(d, "SL"), "0%");
    });
    EXPECT_EQ(ShowYKYJCalcItemMX_QNJ(r.get()), 0);
    EXPECT_EQ(fake_->LookUps, std::vector<bool>{true}) << "the register is asked";
}

TEST_F(CalcDetailDialogs, InternalRetirementWithoutMonthsAndItsExplanation) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    r->SetSRE(C(100000));
    fake_->Answer = R"([{"FTYFS":"0","QT":"3"}])";
    std::string standard;
    SetKitModalRunner([&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        if (auto* explain = dynamic_cast<TFrm_YKYJJSSM_NTBC*>(&d)) {
            standard = explain->lb6->text().toStdString();
            explain->btnFind->click();
            return d.result();
        }
        auto& ntbc = dynamic_cast<Tfrm_CalcItem_NTBCMX&>(d);
        EXPECT_EQ(Text(ntbc, "YFTSR"), "--");
        EXPECT_EQ(Text(ntbc, "FTYFS"), "0");
        EXPECT_EQ(ntbc.Suffix("FTYFS")->text().toStdString(), "个月");
        EXPECT_EQ(Text(ntbc, "QT"), "3.00");
        EXPECT_TRUE(ntbc.btnJSSM);
        if (ntbc.btnJSSM) ntbc.btnJSSM->click();
        d.reject();
        return d.result();
    });
    EXPECT_EQ(ShowYKYJCalcItemMX_NTBC(r.get()), 0);
    EXPECT_NE(standard.find("扣除标准5000后的余额"), std::string::npos) << standard;
}

TEST_F(CalcDetailDialogs, ContinuousLabourReportsAFailingQueryAndStillFillsTheTaxBlock) {
    install_->Exec("DELETE FROM ARU_YKYJ_FGZXJB");
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0402());
    r->SetKJYWRID(kAgent);
    r->SetSDYF("202103");
    r->SetSDZM("0402");
    r->SetYBTSE(C(33));
    fake_->Table = "NO_SUCH_TABLE";
    fake_->Who.XM = "王五";
    IPtr<INsrItem> person = GetTaxNsrManager()->NewNsrItem();
    r->SetNsrItem(person.get());
    OnShown<Tfrm_CalcItem_AccumulateLWBC>([](Tfrm_CalcItem_AccumulateLWBC& d) {
        EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"查询数据失败，请联系主管税务机关。"});
        EXPECT_EQ(Text(d, "YBTSE"), "33.00");
        EXPECT_EQ(Text(d, "XM"), "王五");
        EXPECT_EQ(d.Grid("VSTMSSR")->topLevelItemCount(), 1);
        EXPECT_EQ(d.Grid("VSTMSSR")->topLevelItem(0)->text(0).toStdString(), "");
        EXPECT_EQ(d.Grid("VSTOther")->topLevelItemCount(), 0);
    });
    EXPECT_EQ(ShowYKYJCalcItemMX_AccumulateLWBC(r.get()), 0);
    EXPECT_EQ(fake_->LookUps, std::vector<bool>{false}) << "only the record's own staff record";

    kvhost::ClearUIRecords();
    fake_->Table = "ARU_YKYJ_FGZXJB";
    for (const char* wyid : {"W1", "W2"})
        install_->Exec(FormatSQL("INSERT INTO ARU_YKYJ_FGZXJB (KJYWRID, SDYF, SDXM, NSRID, WYID, SRE) VALUES "
                                 "(%d, '202103', '0402', %q, %q, 10)",
                                 {kAgent, r->GetNSRID(), wyid}));
    OnShown<Tfrm_CalcItem_AccumulateLWBC>([](Tfrm_CalcItem_AccumulateLWBC& d) {
        EXPECT_TRUE(Shown("ShowInfo").empty());
        EXPECT_EQ(d.Grid("VSTOther")->topLevelItemCount(), 0) << "two rows of the month: no values";
    });
    EXPECT_EQ(ShowYKYJCalcItemMX_AccumulateLWBC(r.get()), 0);
}

TEST_F(CalcDetailDialogs, EachItemOfTheViewOpensItsDialog) {
    IPtr<IYKYJCalcItem> r = Record(dict_->GetDM0401());
    std::string shown;
    SetKitModalRunner([&](QDialog& d) {
        shown = d.objectName().toStdString();
        return int(QDialog::Rejected);
    });
    using K = TCalcTaxKind;
    const std::pair<K, const char*> cases[] = {
        {K::GZXJ, "Tfrm_CalcItem_GZXJMX"},      {K::LWBC, "Tfrm_CalcItem_LWBCMX"},
        {K::AccumulateLWBC, "Tfrm_CalcItem_AccumulateLWBC"}, {K::GCSD, "Tfrm_CalcItem_QTMX"},
        {K::TXQSYFSD, "Tfrm_CalcItem_QTMX"},    {K::QNJ, "Tfrm_CalcItem_QNJ"},
        {K::NJLQ, "Tfrm_CalcItem_NJLQMX"},      {K::TQTX, "Tfrm_CalcItem_TQTXMX"},
        {K::JCLDHTYCXBC, "Tfrm_CalcItem_JCHTMX"}, {K::GQJL, "Tfrm_CalcItem_GQJL"},
        {K::YQFZRSR, "Tfrm_CalcItem_YQFZRSR"},  {K::DWDJXZGSF, "Tfrm_CalcItem_YQFZRSR"},
        {K::SSDYXSYYLJ, "Tfrm_CalcItem_YQFZRSR"}, {K::NTBC, "Tfrm_CalcItem_NTBCMX"},
    };
    for (const auto& [kind, dialog] : cases) {
        shown.clear();
        EXPECT_EQ(ShowCalcItemDetail(kind, r.get()), 0) << dialog;
        EXPECT_EQ(shown, dialog);
    }
}

}  // namespace
}  // namespace kv::test
