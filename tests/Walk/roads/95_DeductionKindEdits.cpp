// A demo employee's lease and parent through the rent and elderly pages of
// the deduction editor: typed into the grids cell by cell (the house address
// chosen in the address cell's drop-down list, the parent's birth date and
// relationship following the ID number), the person saved, and the
// manager's list counting the new lease.
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "DeductionSteps.h"
#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

constexpr const char* kEmployee = "王伟";  // the first demo employee: no lease yet
constexpr int kNameColumn = 2, kRentCount = 8;  // of the manager's list
constexpr const char* kRentPage = "Tfrm_ZXFJKCZFZJEdit";
constexpr const char* kElderlyPage = "Tfrm_ZXFJKCSYLREdit";

// The employee's row in the manager's list; -1 while it does not show.
int EmployeeRow(TWalk& w, QAbstractItemView*& grid) {
    int row = -1;
    grid = ViewIs(w, "TfrmZXFJKCMgrView") ? GridWith(w.CurrentView(), QString::fromUtf8(kEmployee), kNameColumn, row)
                                          : nullptr;
    return grid ? row : -1;
}

// A top-level pop-up of that class while it shows.
QWidget* Popup(const char* className) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && QLatin1String(top->metaObject()->className()) == QLatin1String(className)) return top;
    return nullptr;
}

// One cell of a page filled as a clerk does it, through the cell's own
// editor: of the first row, or of the row just added (lastRow).
TStep FillCell(std::string id, std::string caption, const char* page, int column, TCellInput input, QString text,
               bool lastRow = false) {
    std::function<int(QAbstractItemView*)> row = lastRow ? std::function<int(QAbstractItemView*)>(LastRow)
                                                         : [](QAbstractItemView*) { return 0; };
    TStep s = EditCell(std::move(id), std::move(caption), [page](TWalk& w) { return KindPageGrid(w, page); },
                       std::move(row), column, input, std::move(text));
    s.TimeoutMs = 20000;
    return s;
}

// The house address cell: its editor's list dropped down and the first
// name of every level clicked, the province first, until the list closes
// on the last level.
TStep ChooseAddress(std::string id, std::string caption, int column) {
    auto clicked = std::make_shared<int>(0);
    TStep s = Do(
        std::move(id), std::move(caption),
        [column](TWalk& w) {
            if (QAbstractItemView* grid = KindPageGrid(w, kRentPage)) ClickCell(grid, 0, column);
        },
        [=](TWalk& w, std::string& why) {
            QAbstractItemView* grid = KindPageGrid(w, kRentPage);
            if (!grid) return TCheck::Wait;
            QWidget* editor = grid->indexWidget(grid->model()->index(0, column, grid->rootIndex()));
            QWidget* popup = Popup("kv::TFrmVertListControl");
            if (*clicked == 0 && !popup) {
                QWidget* list = editor && editor->isVisible() ? editor->findChild<QWidget*>("TVertListControl") : nullptr;
                if (list && list->isVisible()) {
                    Press(list);
                    *clicked = -1;  // dropped down, no row yet
                }
                return TCheck::Wait;
            }
            if (popup) {
                // One column a level, 150 wide, rows 26 high: the first row of
                // the newest column, once it has come.
                const int levels = (popup->width() - 4) / 150;
                const int done = std::max(0, *clicked);
                if (levels > done) {
                    QPointer<QWidget> at = popup;
                    const QPoint row(2 + done * 150 + 40, 2 + 13);
                    QTimer::singleShot(0, at, [at, row] {
                        if (at) QTest::mouseClick(at, Qt::LeftButton, {}, row);
                    });
                    *clicked = done + 1;
                }
                return TCheck::Wait;
            }
            if (editor && editor->isVisible()) return TCheck::Wait;
            if (QMessageBox* box = w.Box()) {
                why = "房屋坐落地址被拒绝：" + box->text().toStdString();
                return TCheck::Failed;
            }
            const QString address = CellText(grid, 0, column);
            if (address.isEmpty()) return TCheck::Wait;
            w.Value("rent-address") = address.toStdString();
            return TCheck::Done;
        });
    s.TimeoutMs = 20000;
    return s;
}

TStep Click(std::string id, std::string caption, std::function<QWidget*(TWalk&)> target,
            std::function<bool(TWalk&)> done) {
    return Do(std::move(id), std::move(caption), [target](TWalk& w) { Press(target(w)); }, Until(std::move(done)));
}

}  // namespace

KV_WALK_ROAD(95, "专项附加扣除：住房租金与赡养老人") {
    // The road comes after the next month's filing: the deduction year is
    // the year of the month after the demo's, the calendar's own. A lease
    // from its January into the next year is deductible to its December.
    const int year = QDate::currentDate().year();
    const QString from = QString("%1-01").arg(year), to = QString("%1-12").arg(year + 1),
                  last = QString("%1-12").arg(year);
    const QString idCard = QStringLiteral("居民身份证");
    const QString lessor = QString::fromStdString(ResidentNumber("33020319600101123"));
    const QString parent = QStringLiteral("110101195001017710");
    return {
        AnswersBoxes(Do("deductions", "打开专项附加扣除信息采集", [](TWalk& w) { w.Menu(QStringLiteral("专项附加扣除信息采集")); },
           [](TWalk& w, std::string& why) {
               // The carry-over's result: read, closed.
               if (QMessageBox* box = w.Box()) {
                   if (!box->text().contains(QStringLiteral("成功迁入"))) {
                       why = "迁入的结果：" + box->text().toStdString();
                       return TCheck::Failed;
                   }
                   w.Click(w.Button(QStringLiteral("确定"), box));
                   return TCheck::Wait;
               }
               // A year's first visit offers to carry last year's records over
               // (a January month): taken, so the employee comes with them.
               if (QWidget* tips = w.ModalDialog(); tips && tips->objectName() == QLatin1String("TfrmNDQRTips")) {
                   w.Click(w.Button(QStringLiteral("马上迁入"), tips));
                   return TCheck::Wait;
               }
               QAbstractItemView* grid = nullptr;
               const int row = EmployeeRow(w, grid);
               if (row < 0) return TCheck::Wait;
               w.Value("rent-before") = CellText(grid, row, kRentCount).toStdString();
               return TCheck::Done;
           })),
        Do("deduction-editor", std::string("双击") + kEmployee + "，打开扣除信息",
           [](TWalk& w) {
               QAbstractItemView* grid = nullptr;
               const int row = EmployeeRow(w, grid);
               if (row < 0) return;
               QPointer<QAbstractItemView> view = grid;
               QTimer::singleShot(0, grid, [view, row] {
                   if (!view) return;
                   const QModelIndex cell = view->model()->index(row, kNameColumn, view->rootIndex());
                   view->scrollTo(cell);
                   const QPoint at = view->visualRect(cell).center();
                   QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
                   QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
               });
           },
           Until([](TWalk& w) {
               QWidget* tab = w.Find("btnZFZJ", DeductionEditor(w));
               return tab && tab->isVisible();
           })),
        Click("rent-page", "住房租金", [](TWalk& w) { return w.Find("btnZFZJ", DeductionEditor(w)); },
              [](TWalk& w) { return KindPageGrid(w, kRentPage) != nullptr; }),
        Click("rent-add", "新增租赁", [](TWalk& w) { return w.Find("btnAdd", w.Find(kRentPage, DeductionEditor(w))); },
              [](TWalk& w) {
                  QAbstractItemView* grid = KindPageGrid(w, kRentPage);
                  return grid && grid->model()->rowCount(grid->rootIndex()) == 1;
              }),
        FillCell("rent-city", "工作城市：宁波", kRentPage, 0, TCellInput::Searched, QStringLiteral("宁波")),
        FillCell("rent-lessor-kind", "出租方类型：个人", kRentPage, 1, TCellInput::Chosen, QStringLiteral("个人")),
        FillCell("rent-lessor", "出租方姓名", kRentPage, 2, TCellInput::Typed, QStringLiteral("周房东")),
        FillCell("rent-lessor-id-type", "出租方证件类型", kRentPage, 3, TCellInput::Chosen, idCard),
        FillCell("rent-lessor-id", "出租方证件号码", kRentPage, 4, TCellInput::Typed, lessor),
        ChooseAddress("rent-address", "房屋坐落地址：在下拉列表中逐级选择省、市、区县、街道", 5),
        FillCell("rent-house", "房屋坐落楼牌号", kRentPage, 6, TCellInput::Typed, QStringLiteral("江厦街8号1201室")),
        FillCell("rent-from", "租赁日期起 " + from.toStdString(), kRentPage, 10, TCellInput::Dated, from),
        FillCell("rent-to", "租赁日期止 " + to.toStdString(), kRentPage, 11, TCellInput::Dated, to),
        FillCell("rent-amount", "租金费用 2500", kRentPage, 12, TCellInput::Typed, QStringLiteral("2500")),
        Do("rent-validity", "扣除有效期随租赁日期：" + from.toStdString() + " 至 " + last.toStdString(), nullptr,
           [from, last](TWalk& w, std::string& why) {
               QAbstractItemView* grid = KindPageGrid(w, kRentPage);
               if (!grid) return TCheck::Wait;
               const QString shownFrom = CellText(grid, 0, 13), shownTo = CellText(grid, 0, 14);
               if (shownFrom.startsWith(from) && shownTo.startsWith(last)) return TCheck::Done;
               why = "扣除有效期写的是：" + shownFrom.toStdString() + " 至 " + shownTo.toStdString();
               return TCheck::Wait;
           }),
        Click("elderly-page", "赡养老人", [](TWalk& w) { return w.Find("btnSYLR", DeductionEditor(w)); },
              [](TWalk& w) { return KindPageGrid(w, kElderlyPage) != nullptr; }),
        Do("elderly-add", "新增被赡养人",
           [](TWalk& w) {
               QAbstractItemView* grid = KindPageGrid(w, kElderlyPage);
               w.Value("elderly-before") = std::to_string(grid ? LastRow(grid) + 1 : 0);
               Press(w.Find("btnAdd", w.Find(kElderlyPage, DeductionEditor(w))));
           },
           Until([](TWalk& w) {
               QAbstractItemView* grid = KindPageGrid(w, kElderlyPage);
               return grid && std::to_string(LastRow(grid)) == w.Value("elderly-before");
           })),
        FillCell("elderly-name", "被赡养人姓名", kElderlyPage, 1, TCellInput::Typed, QStringLiteral("王父"), true),
        FillCell("elderly-id-type", "被赡养人证件类型", kElderlyPage, 2, TCellInput::Chosen, idCard, true),
        FillCell("elderly-id", "被赡养人证件号码", kElderlyPage, 3, TCellInput::Typed, parent, true),
        Do("elderly-follows", "证件号码带出出生日期与关系", nullptr,
           [](TWalk& w, std::string& why) {
               QAbstractItemView* grid = KindPageGrid(w, kElderlyPage);
               if (!grid) return TCheck::Wait;
               const int row = LastRow(grid);
               if (CellText(grid, row, 7) == QStringLiteral("1950-01-01") && !CellText(grid, row, 6).isEmpty())
                   return TCheck::Done;
               why = "出生日期：" + CellText(grid, row, 7).toStdString() + "，关系：" + CellText(grid, row, 6).toStdString();
               return TCheck::Wait;
           }),
        Do("elderly-only-child", "是否独生子女：是，每月扣除3000.00",
           [](TWalk& w) { Press(w.Find("RBtnYes", w.Find(kElderlyPage, DeductionEditor(w)))); },
           Until([](TWalk& w) {
               auto* amount = qobject_cast<QLineEdit*>(w.Find("edtBNDYKCJE", w.Find(kElderlyPage, DeductionEditor(w))));
               return amount && amount->text() == QStringLiteral("3000.00");
           })),
        Do("deduction-save", "保存", [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnSave", DeductionEditor(w)))); },
           nullptr),
        Answer("deduction-saved", "保存成功", QStringLiteral("保存成功")),
        Do("deduction-editor-closed", "关闭扣除信息",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnCancel", DeductionEditor(w)))); },
           Until([](TWalk& w) { return !DeductionEditor(w); })),
        // The list keeps the counts it loaded; the clerk's query reads them again.
        Click("deductions-search", "展开查询条件", [](TWalk& w) { return w.Find("btnSearch", w.CurrentView()); },
              [](TWalk& w) {
                  QWidget* query = w.Find("btnQuery", w.CurrentView());
                  return query && query->isVisible();
              }),
        Do("deductions-listed", "查询：列表中住房租金多一条", [](TWalk& w) { Press(w.Find("btnQuery", w.CurrentView())); },
           [](TWalk& w, std::string& why) {
               QAbstractItemView* grid = nullptr;
               const int row = EmployeeRow(w, grid);
               if (row < 0) return TCheck::Wait;
               const int rent = CellText(grid, row, kRentCount).toInt();
               const int rentBefore = QString::fromStdString(w.Value("rent-before")).toInt();
               if (rent == rentBefore + 1) return TCheck::Done;
               why = "列表中住房租金 " + std::to_string(rent) + " 条（之前 " + std::to_string(rentBefore) + "）";
               return TCheck::Wait;
           }),
    };
}

}  // namespace kvwalk
