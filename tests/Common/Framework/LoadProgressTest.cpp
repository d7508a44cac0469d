// A load's progress: the bar and its text on the first of every hundred
// rows and on the last.
#include <gtest/gtest.h>

#include <vector>

#include "f_UIIntf.h"

namespace kv {
namespace {

class TShownProgress : public TDefaultProgressView {
public:
    void SetPosition(int position) override { Positions.push_back(position); }
    void SetText(const std::string& text) override { Texts.push_back(text); }
    std::vector<int> Positions;
    std::vector<std::string> Texts;
};

TEST(LoadProgress, ShowsTheFirstOfEveryHundredRowsAndTheLast) {
    struct TCase {
        int Rows;
        std::vector<int> Shown;  // the rows shown, counted from 1
    };
    for (const TCase& c : {TCase{1, {1}}, TCase{2, {1, 2}}, TCase{100, {1, 100}}, TCase{101, {1, 101}},
                           TCase{250, {1, 101, 201, 250}}, TCase{201, {1, 101, 201}}}) {
        SCOPED_TRACE(c.Rows);
        IPtr<TShownProgress> view = New<TShownProgress>();
        for (int row = 1; row <= c.Rows; ++row) ShowLoadProgress(*view, "工资薪金", row, c.Rows);
        std::vector<int> positions;
        std::vector<std::string> texts;
        for (int row : c.Shown) {
            positions.push_back(row - 1);
            texts.push_back("正在加载[工资薪金]信息[" + std::to_string(row) + "/" + std::to_string(c.Rows) + "]，请稍等");
        }
        EXPECT_EQ(view->Positions, positions);
        EXPECT_EQ(view->Texts, texts);
    }
}

}  // namespace
}  // namespace kv
