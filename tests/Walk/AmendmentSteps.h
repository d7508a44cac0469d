// What the roads that amend the filed month and pay it share: the
// return's amounts as the declaration view shows them, the amendment of the
// new employee's wage (更正申报, the wage changed in the record editor, the
// tax calculated again), and the payment by agreement on 三方协议缴税.
#pragma once

#include <QAbstractItemView>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "Walk.h"

namespace kvwalk {

// The employee the staff road added, paid 12000 on road 20.
inline constexpr const char* kNewEmployee = "钱多多";

// The wage item's line of the filling view.
inline constexpr const char* kWageItem = "正常工资薪金所得";
// The wage row of the new employee in the filling view: its grid and row;
// nil while it does not show.
QAbstractItemView* WageRow(TWalk& w, int& row);
// The special-deduction reminder of the filling view, when it shows, confirmed.
void ConfirmDeductionHint(TWalk& w);

// The amount, in cents, of the return's line of the declaration view under
// the column of that caption; -1 while it does not show.
qint64 DeclaredCents(TWalk& w, const QString& caption);
inline const QString kDeclaredIncome = QStringLiteral("本期收入"), kDeclaredPaid = QStringLiteral("已缴税额"),
                     kDeclaredDue = QStringLiteral("应补（退）税额");

// 更正申报 on the declaration view (its questions answered yes), the new
// employee's wage set to wage in the wage list's record editor, back to the
// main view, and the tax calculated again (owes: something is left to pay);
// the step ids start with id.
std::vector<TStep> AmendWage(const std::string& id, const QString& wage, bool owes = true);

// 三方协议缴税 from the menu: the month's arrears listed and ticked, 立即缴款
// with the company's agreement offering what is ticked, 确认扣款 until the
// arrears are gone and the result box read 缴款成功. due, when given, is
// the cents the ticked arrears must come to. The ticked amount is kept in
// TWalk::Value(id + "-due").
std::vector<TStep> PayByAgreement(const std::string& id, std::function<qint64(TWalk&)> due = nullptr);

}  // namespace kvwalk
