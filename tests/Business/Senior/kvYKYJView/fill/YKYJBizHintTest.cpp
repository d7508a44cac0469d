// The wage view's business hints: the JSON of the agent's economic type in
// the event's data file under the platform's folder, another process woken
// by the event, the hide twin, and no hint for the other income items.
#include <sys/wait.h>
#include <unistd.h>

#include <QWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "YKYJFillTestUtil.h"
#include "f_FrmYKYJReportFill.h"
#include "f_NamedEvent.h"
#include "f_YKYJBizHint.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class YKYJBizHintTest : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        GetGlobalKjywrInfo()->SetJJLX("171");
        fs::remove_all(Folder());
    }
    void TearDown() override {
        fs::remove_all(Folder());
        YKYJViewFixture::TearDown();
    }
    static std::string Folder() { return install_->Root() + "Common/Data/"; }
    static std::string DataFile(const char* event) { return Folder() + event + ".dat"; }

    static constexpr const char* kData = R"({"softVer":"2019","menuCode":"300-08-10-01-01","entType":"171"})";
};

TEST_F(YKYJBizHintTest, TheWageViewSignalsItsHintToAnotherProcess) {
    fs::create_directories(Folder());
    TNamedEvent(kShowBizHintEvent, Folder()).Create(false);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        TNamedEvent event(kShowBizHintEvent, Folder());
        const std::string text = event.Wait(30000) ? ReadFile(DataFile(kShowBizHintEvent)) : "timeout";
        if (::write(fds[1], text.data(), text.size()) < 0) _exit(2);
        _exit(0);
    }
    ::close(fds[1]);
    TYKYJBizHint hint;
    EXPECT_EQ(hint.ViewShown("正常工资薪金所得"), 0);
    std::string seen;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) seen.append(buf, size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(seen, kData);
    EXPECT_FALSE(fs::exists(DataFile(kHideBizHintEvent)));
    EXPECT_EQ(hint.ViewHidden("正常工资薪金所得"), 0);
    EXPECT_EQ(ReadFile(DataFile(kHideBizHintEvent)), kData);
}

TEST_F(YKYJBizHintTest, OtherIncomeItemsGiveNoHint) {
    TYKYJBizHint hint;
    for (const char* caption : {"全年一次性奖金收入", "劳务报酬(一般劳务、其他非连续劳务)", "", "正常工资薪金"}) {
        EXPECT_EQ(hint.ViewShown(caption), 1) << caption;
        EXPECT_EQ(hint.ViewHidden(caption), 1) << caption;
    }
    EXPECT_FALSE(fs::exists(Folder())) << "nothing written";
}

TEST_F(YKYJBizHintTest, AWatchedViewHintsAsItShowsAndHides) {
    std::string caption = "正常工资薪金所得";
    {
        QWidget view;
        new TYKYJBizHintWatcher(&view, [&] { return caption; });
        view.show();
        EXPECT_EQ(ReadFile(DataFile(kShowBizHintEvent)), kData);
        EXPECT_FALSE(fs::exists(DataFile(kHideBizHintEvent)));
        caption = "全年一次性奖金收入";
        view.hide();
        EXPECT_EQ(ReadFile(DataFile(kHideBizHintEvent)), kData) << "hidden under the caption it showed with";
    }
    fs::remove_all(Folder());
    QWidget bonus;
    new TYKYJBizHintWatcher(&bonus, [&] { return caption; });
    bonus.show();
    bonus.hide();
    EXPECT_FALSE(fs::exists(Folder())) << "the other items' views write nothing";
}

TEST_F(YKYJBizHintTest, TheWageFillingViewHintsAndTheBonusViewDoesNot) {
    const auto open = [](const char* code, const char* params) {
        std::unique_ptr<TFrm_YKYJView_ReportFill> view(
            qobject_cast<TFrm_YKYJView_ReportFill*>(WidgetOf(InternalViewCenter(nullptr, code, params))));
        if (view) view->setAttribute(Qt::WA_DeleteOnClose, false);
        return view;
    };
    std::unique_ptr<TFrm_YKYJView_ReportFill> wages =
        open("06-02-01-00", "SDXM=0101;NbFuncCode=06-02-01-00;FYKYJMainForm=0;");
    ASSERT_TRUE(wages);
    wages->show();
    EXPECT_EQ(ReadFile(DataFile(kShowBizHintEvent)), kData);
    wages->hide();
    EXPECT_EQ(ReadFile(DataFile(kHideBizHintEvent)), kData);
    wages.reset();
    fs::remove_all(Folder());
    std::unique_ptr<TFrm_YKYJView_ReportFill> bonus =
        open("06-02-01-01", "SDXM=0103;NbFuncCode=06-02-01-01;FYKYJMainForm=0;");
    ASSERT_TRUE(bonus);
    bonus->show();
    bonus->hide();
    EXPECT_FALSE(fs::exists(Folder()));
}

}  // namespace
}  // namespace kv::test
