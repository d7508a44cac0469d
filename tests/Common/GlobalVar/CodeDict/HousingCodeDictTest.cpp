// Housing dictionaries, the rent deduction per city and the continuing
// education and qualification tables.
#include "CodeDictTestUtil.h"
#include "f_HousingCodeDictImpl.h"
#include "f_JXJYCodeDictImpl.h"

namespace kv::test {
namespace {

class HousingCodeDict : public CodeDictTest {
protected:
    IPtr<TZFZJDKJECodeDict> Rent(int expected = 0) {
        auto d = New<TZFZJDKJECodeDict>();
        EXPECT_EQ(d->UpdateDict(0), expected);
        return d;
    }
};

TEST_F(HousingCodeDict, RentAmountsOfTheNewestYearNotAfterTheTaxYear) {
    WriteConfig("ZFZJDKJE_2021.dat", "杭州市|330100|1500\n舟山市|330900|800\n");
    WriteConfig("ZFZJDKJE_2019.dat", "杭州市|330100|1400\n");
    WriteConfig("ZFZJDKJE_2024.dat", "杭州市|330100|9999\n");
    ctx_->SDNF = "2023";
    auto d = Rent();
    EXPECT_EQ(d->GetAmountByCode("330100"), Currency(1500));
    EXPECT_EQ(d->GetMaxAmount(), Currency(1500));
    EXPECT_EQ(d->GetNameByCode("330900"), TDictText("舟山市"));
    ctx_->SDNF = "2020";
    EXPECT_EQ(Rent()->GetAmountByCode("330100"), Currency(1400));
    ctx_->SDNF = "2019";
    EXPECT_EQ(Rent()->GetAmountByCode("330100"), Currency(1400));
}

TEST_F(HousingCodeDict, NoFileFromTheTaxYearDownTo2019) {
    WriteConfig("ZFZJDKJE_2018.dat", "杭州市|330100|1500\n");
    ctx_->SDNF = "2020";
    auto d = Rent(-1);
    EXPECT_EQ(d->GetMaxAmount(), Currency());
    EXPECT_EQ(d->GetCodeList(), "");
    EXPECT_EQ(d->GetErrorInfo()->GetErrorCode(), 0);
}

TEST_F(HousingCodeDict, LinesOfTheRentFile) {
    WriteConfig("ZFZJDKJE_2020.dat", "甲市|100100|abc\r\n乙市|100100|1100\r\n短行\r\n丙市|100300|800\r\n");
    auto d = Rent();
    EXPECT_EQ(d->GetAmountByCode("100100"), Currency());  // the first of two lines
    EXPECT_EQ(d->GetMaxAmount(), Currency(1100));
    EXPECT_EQ(d->GetCodeList(), "100100\r\n100100\r\n100300\r\n");
    EXPECT_TRUE(d->GetExtraByCode("100300").IsNone());
    EXPECT_EQ(d->GetAmountByCode("999999"), Currency());
}

TEST_F(HousingCodeDict, LoanCertificateAndLessorTypes) {
    auto loans = New<TDKFSCodeDict>();
    ASSERT_EQ(loans->UpdateDict(0), 0);
    loans->SetFundLoanCode("9");
    EXPECT_EQ(loans->GetFundLoanCode(), "9");
    EXPECT_EQ(loans->IndexOfCode("1"), 0);
    ASSERT_EQ(loans->UpdateDict(0), 0);
    EXPECT_EQ(loans->GetFundLoanCode(), "1");
    auto certificates = New<TFWZSLXCodeDict>();
    ASSERT_EQ(certificates->UpdateDict(0), 0);
    EXPECT_EQ(certificates->GetExtraList(), "房屋所有权证\r\n不动产权证\r\n房屋买卖合同\r\n房屋预售合同\r\n");
    auto lessors = New<TCZFLXCodeDict>();
    EXPECT_EQ(lessors->GetPersonLessorCode(), "");
    ASSERT_EQ(lessors->UpdateDict(0), 0);
    EXPECT_EQ(lessors->GetOrganizationLessorCode(), "1");
}

TEST_F(HousingCodeDict, ContinuingEducationAndQualifications) {
    auto kinds = New<TJXJYLXCodeDict>();
    EXPECT_EQ(kinds->GetSkillQualificationCode(), "");
    ASSERT_EQ(kinds->UpdateDict(0), 0);
    EXPECT_EQ(kinds->GetSkillQualificationCode(), "21");
    auto skills = New<TJNRYZYZGCodeDict>();
    ASSERT_EQ(skills->UpdateDict(0), 0);
    EXPECT_EQ(SplitString(skills->GetCodeList(), '\n').size(), 222u);
    EXPECT_EQ(skills->GetNameByCode("21300"), TDictText("电力、热力生产和供应人员"));
    EXPECT_EQ(skills->GetNameByCode("21301"),
              TDictText("锅炉运行值班员、发电集控值班员、变配电运行值班员、继电保护员"));
    EXPECT_TRUE(skills->GetCodeByName("其他").IsNone());
    auto professions = New<TZYJSRYZYZGCodeDict>();
    ASSERT_EQ(professions->UpdateDict(0), 0);
    EXPECT_EQ(SplitString(professions->GetCodeList(), '\n').size(), 80u);
    EXPECT_EQ(professions->GetCodeByName("招标师（2019）"), TDictText("19901"));
}

// The identifier the qualification and rent dictionaries share leads each
// object to its own interface.
TEST_F(HousingCodeDict, TheSharedIdentifierFindsTheObjectsOwnInterface) {
    static_assert(IJNRYZYZGCodeDict::IID == IZFZJDKJECodeDict::IID);
    auto skills = New<TJNRYZYZGCodeDict>();
    auto professions = New<TZYJSRYZYZGCodeDict>();
    auto rent = New<TZFZJDKJECodeDict>();
    EXPECT_EQ(Supports<IJNRYZYZGCodeDict>(skills).get(), static_cast<IJNRYZYZGCodeDict*>(skills.get()));
    EXPECT_EQ(Supports<IZYJSRYZYZGCodeDict>(professions).get(), static_cast<IZYJSRYZYZGCodeDict*>(professions.get()));
    EXPECT_EQ(Supports<IZFZJDKJECodeDict>(rent).get(), static_cast<IZFZJDKJECodeDict*>(rent.get()));
}

}  // namespace
}  // namespace kv::test
