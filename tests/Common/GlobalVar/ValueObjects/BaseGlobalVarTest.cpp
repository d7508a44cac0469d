// The settings-object base: listeners hear of changes before they are written.
#include <gtest/gtest.h>

#include "HostApi.h"
#include "f_BaseGlobalVarImpl.h"

using namespace kv;

namespace {

class TMonths : public TBaseGlobalVar {
    KV_BUSINESS_CLASS(TMonths, TBaseGlobalVar)
public:
    int Init() override { return 0; }
    std::string GetSDYF() const { return FSDYF; }
    void SetSDYF(const std::string& v) { Store(FSDYF, v, "SDYF"); }
    std::string GetKJYF() const { return FKJYF; }
    void SetKJYF(const std::string& v) { Store(FKJYF, v, "KJYF"); }
    bool GetOpen() const { return FOpen; }
    void SetOpen(const bool& v) { Store(FOpen, v, "Open"); }
    int32_t GetCount() const { return FCount; }
    void SetCount(const int32_t& v) { Store(FCount, v, "Count"); }

private:
    std::string FSDYF = "201901", FKJYF = "201902";
    bool FOpen = false;
    int32_t FCount = 0;
};
KV_PUBLISH(TMonths) {
    p.Prop("SDYF", &TMonths::GetSDYF, &TMonths::SetSDYF);
    p.Prop("KJYF", &TMonths::GetKJYF, &TMonths::SetKJYF);
    p.Prop("Open", &TMonths::GetOpen, &TMonths::SetOpen);
    p.Prop("Count", &TMonths::GetCount, &TMonths::SetCount);
}

// Writes down each call: the changes as name=new<old, and what the object
// held at that moment.
struct TListener {
    TMonths* months = nullptr;
    std::vector<std::string> calls;
    void OnChange(INamedList* changes) {
        std::string s;
        for (int i = 0; i < changes->Count(); ++i) {
            auto v = Supports<IChangedValue>(changes->GetItem(i));
            s += changes->GetName(i) + "=" + v->GetNewValue() + "<" + v->GetOldValue() + " ";
        }
        calls.push_back(s + "| " + months->GetSDYF() + " " + months->GetKJYF());
    }
    TChangeNotifyEvent Event() { return MakeChangeNotify<TListener, &TListener::OnChange>(this); }
};

class BaseGlobalVar : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        listener_.months = months_.get();
        months_->RegisterNotify("test", listener_.Event());
    }
    IPtr<TMonths> months_ = New<TMonths>();
    TListener listener_;
};

TEST_F(BaseGlobalVar, ASingleChangeIsAnnouncedBeforeItIsWritten) {
    months_->SetSDYF("201903");
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"SDYF=201903<201901 | 201901 201902"}));
    EXPECT_EQ(months_->GetSDYF(), "201903");
}

TEST_F(BaseGlobalVar, AnUpdateBracketAnnouncesAllChangesInOneCall) {
    months_->BeginUpdate();
    months_->SetSDYF("201905");
    months_->SetKJYF("201906");
    EXPECT_TRUE(listener_.calls.empty());
    EXPECT_EQ(months_->GetSDYF(), "201901");
    months_->EndUpdate();
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"SDYF=201905<201901 KJYF=201906<201902 | 201901 201902"}));
    EXPECT_EQ(months_->GetSDYF(), "201905");
    EXPECT_EQ(months_->GetKJYF(), "201906");

    listener_.calls.clear();
    months_->EndUpdate();
    EXPECT_TRUE(listener_.calls.empty()) << "EndUpdate outside a bracket does nothing";
}

TEST_F(BaseGlobalVar, ACancelledBracketChangesNothing) {
    months_->BeginUpdate();
    months_->SetSDYF("201905");
    months_->SetOpen(true);
    months_->CancelUpdate();
    EXPECT_TRUE(listener_.calls.empty());
    EXPECT_EQ(months_->GetSDYF(), "201901");
    EXPECT_FALSE(months_->GetOpen());

    months_->SetKJYF("201907");
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"KJYF=201907<201902 | 201901 201902"}))
        << "the cancelled changes are gone";
}

TEST_F(BaseGlobalVar, ValuesAreAnnouncedAsText) {
    months_->SetOpen(true);
    months_->SetCount(12);
    months_->SetPropAsTextByName("Count", "13");
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"Open=1<0 | 201901 201902", "Count=12<0 | 201901 201902",
                                                         "Count=13<12 | 201901 201902"}));
    EXPECT_TRUE(months_->GetOpen());
    EXPECT_EQ(months_->GetCount(), 13);
}

TEST_F(BaseGlobalVar, ListenersAreKeptByName) {
    TListener other;
    other.months = months_.get();
    months_->RegisterNotify(" test ", other.Event());  // replaces the first
    months_->RegisterNotify("  ", listener_.Event());  // ignored
    months_->SetSDYF("201904");
    EXPECT_TRUE(listener_.calls.empty());
    EXPECT_EQ(other.calls.size(), 1u);

    months_->UnregisterNotify("test");
    months_->SetSDYF("201905");
    EXPECT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(months_->GetSDYF(), "201905");
}

TEST_F(BaseGlobalVar, AValueThatDoesNotConvertIsDroppedWithoutNotice) {
    TVariant bad;
    bad.VType = TVariant::Type::Str;
    bad.S = "十二";
    months_->SetValue("Count", bad);
    EXPECT_EQ(months_->GetCount(), 0);
    EXPECT_TRUE(listener_.calls.empty());
    months_->SetCount(3);
    EXPECT_EQ(listener_.calls.size(), 1u) << "no update was left open";
    EXPECT_EQ(months_->GetCount(), 3);
}

}  // namespace
