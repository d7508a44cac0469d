// The filed month amended: 更正申报 on the declaration view, the new
// employee's wage changed in the record editor, the tax calculated again,
// the amendment filed and accepted, and the return's income and tax
// following the changed wage.
#include <QAbstractButton>
#include <QMessageBox>

#include "AmendmentSteps.h"
#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

// The view's push button of that caption, enabled or not; nil when none.
QAbstractButton* AnyButton(QWidget* root, const QString& caption) {
    for (QAbstractButton* b : root ? root->findChildren<QAbstractButton*>() : QList<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(' ') == caption) return b;
    return nullptr;
}

// The text of the row's cell under the column of that caption.
QString CellUnder(QAbstractItemView* grid, int row, const QString& caption) {
    QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(grid->rootIndex()); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption) return m->index(row, c, grid->rootIndex()).data().toString();
    return {};
}

// A filed month's wages looked at: the rows first, then the notice, the
// changing commands off and the month's basic deduction on the rows.
std::vector<TStep> FiledMonthRows() {
    return {
        Do("filed-fill", "已申报的本月：1 收入及减除填写", [](TWalk& w) { Press(StepButton(w, "TXBB")); },
           Until([](TWalk& w) {
               int row = -1;
               return !w.Find("Tfrm_YKYJReportDeclare") && GridWith(w.CurrentView(), QString::fromUtf8(kWageItem), 0, row);
           })),
        AnswersBoxes(Do("filed-rows", "打开正常工资薪金所得：明细先显示，再提示本月已申报",
                        [](TWalk& w) {
                            int row = -1;
                            if (QAbstractItemView* grid = GridWith(w.CurrentView(), QString::fromUtf8(kWageItem), 0, row))
                                ClickCell(grid, row, 0);
                        },
                        [](TWalk& w, std::string& why) {
                            if (QMessageBox* box = w.Box()) {
                                int row = -1;
                                if (!box->text().contains(QStringLiteral("已经申报，不能修改明细数据"))) {
                                    why = "提示框写的是：" + box->text().toStdString();
                                    return TCheck::Failed;
                                }
                                if (!WageRow(w, row)) {
                                    why = "已申报的提示先于明细显示";
                                    return TCheck::Failed;
                                }
                                w.Value("filed-notice") = "1";
                                w.Click(w.Button(QStringLiteral("确定"), box));
                                return TCheck::Wait;
                            }
                            ConfirmDeductionHint(w);
                            int row = -1;
                            return !w.ModalDialog() && WageRow(w, row) && w.Value("filed-notice") == "1" ? TCheck::Done
                                                                                                          : TCheck::Wait;
                        })),
        Do("filed-locked", "导入、预填专项附加扣除、自动扣除不可用，减除费用为本月的 5000.00",
           [](TWalk& w) {
               int row = -1;
               QAbstractItemView* grid = WageRow(w, row);
               QAbstractItemModel* m = grid ? grid->model() : nullptr;
               for (int c = 0; m && c < m->columnCount(grid->rootIndex()); ++c)
                   if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("减除费用"))
                       grid->scrollTo(m->index(0, c, grid->rootIndex()));
           },
           [](TWalk& w, std::string& why) {
               for (const char* caption : {"导入", "预填专项附加扣除", "自动扣除", "添加"}) {
                   QAbstractButton* b = AnyButton(w.CurrentView(), QString::fromUtf8(caption));
                   if (b && b->isEnabled()) {
                       why = std::string(caption) + "在已申报的月份仍可用";
                       return TCheck::Failed;
                   }
               }
               int row = -1;
               QAbstractItemView* grid = WageRow(w, row);
               if (!grid) return TCheck::Wait;
               // Every row, the demo's and the one the clerk typed.
               for (int r = 0; r < grid->model()->rowCount(grid->rootIndex()); ++r) {
                   const QString deducted = CellUnder(grid, r, QStringLiteral("减除费用"));
                   if (deducted != QStringLiteral("5000.00")) {
                       why = "第" + std::to_string(r + 1) + "行的减除费用显示为：" + deducted.toStdString();
                       return TCheck::Failed;
                   }
               }
               return TCheck::Done;
           }),
        Do("filed-back", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main") && StepButton(w, "SBBBS"); })),
        Do("filed-declare", "4 申报表报送", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJReportDeclare") && w.Button(QStringLiteral("更正申报"), w.CurrentView()); })),
    };
}

}  // namespace

KV_WALK_ROAD(30, "更正申报") {
    std::vector<TStep> steps{
        Do("filed", "已申报的本月：收入与税额", nullptr,
           [](TWalk& w, std::string&) {
               const qint64 income = DeclaredCents(w, kDeclaredIncome), tax = DeclaredCents(w, kDeclaredDue);
               if (income < 0 || tax < 0) return TCheck::Wait;
               w.Value("filed-income") = std::to_string(income);
               w.Value("filed-tax") = std::to_string(tax);
               return TCheck::Done;
           }),
    };
    for (TStep& s : FiledMonthRows()) steps.push_back(std::move(s));
    for (TStep& s : AmendWage("amend", QStringLiteral("13000"))) steps.push_back(std::move(s));
    // The amended month is paid with the rest by agreement: not at once.
    for (TStep& s : FileAndFetchFeedback("amend", 2, TPayNow::Later)) steps.push_back(std::move(s));
    steps.push_back(Do("amend-follows", "更正后的收入多 1000.00，税额多 30.00", nullptr,
                       [](TWalk& w, std::string& why) {
                           const qint64 income = DeclaredCents(w, kDeclaredIncome), tax = DeclaredCents(w, kDeclaredDue);
                           if (income < 0 || tax < 0) return TCheck::Wait;
                           const qint64 filedIncome = std::stoll(w.Value("filed-income"));
                           const qint64 filedTax = std::stoll(w.Value("filed-tax"));
                           // 12000 to 13000 in the 3 % band of a first month's 5000 deduction.
                           if (income - filedIncome != 100000 || tax - filedTax != 3000) {
                               why = "更正后收入差 " + std::to_string(income - filedIncome) + " 分，税额差 " +
                                     std::to_string(tax - filedTax) + " 分";
                               return TCheck::Failed;
                           }
                           return TCheck::Done;
                       }));
    return steps;
}

}  // namespace kvwalk
