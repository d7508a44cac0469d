// A demo employee's lease and parent through the rent and elderly pages of
// the deduction editor: typed into the grids cell by cell (the house address
// chosen in the address cell's drop-down list, the parent's birth date and
// relationship following the ID number), the person saved, and the
// manager's list counting the new lease.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

constexpr const char* kEmployee = "王伟";  // the first demo employee: no lease yet
constexpr int kNameColumn = 2, kRentCount = 8;  // of the manager's list
constexpr const char* kRentPage = "Tfrm_ZXFJKCZFZJEdit";
constexpr const char* kElderlyPage = "Tfrm_ZXFJKCSYLREdit";

QWidget* Editor(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String("TfrmZXFJKCEditView") ? modal : nullptr;
}

QString CellOf(QAbstractItemView* grid, int row, int column) {
    return grid ? grid->model()->index(row, column, grid->rootIndex()).data().toString() : QString();
}

// The employee's row in the manager's list; -1 while it does not show.
int EmployeeRow(TWalk& w, QAbstractItemView*& grid) {
    int row = -1;
    grid = ViewIs(w, "TfrmZXFJKCMgrView") ? GridWith(w.CurrentView(), QString::fromUtf8(kEmployee), kNameColumn, row)
                                          : nullptr;
    return grid ? row : -1;
}

// The grid of a kind page (or of one band of it) in the editor.
QAbstractItemView* PageGrid(TWalk& w, const char* band) {
    QWidget* page = w.Find(band, Editor(w));
    if (!page) return nullptr;
    for (QAbstractItemView* grid : page->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->model() && grid->model()->columnCount(grid->rootIndex()) > 5) return grid;
    return nullptr;
}

// A top-level pop-up of that class while it shows.
QWidget* Popup(const char* className) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && QLatin1String(top->metaObject()->className()) == QLatin1String(className)) return top;
    return nullptr;
}

// Posted: the text typed into an edit through the input method, then Enter.
void TypeAndEnter(QWidget* input, const QString& text) {
    QPointer<QLineEdit> edit = EditOf(input);
    if (!edit) return;
    QTimer::singleShot(0, edit, [edit, text] {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        for (const QChar c : text) {
            if (!edit) return;
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(edit, &commit);
        }
        if (edit) QTest::keyClick(edit, Qt::Key_Return);
    });
}

// Posted: the first entry holding part chosen in a drop-down list, then Enter.
void ChooseAndEnter(QWidget* input, const QString& part) {
    QPointer<QComboBox> combo = qobject_cast<QComboBox*>(input);
    if (!combo) return;
    QTimer::singleShot(0, combo, [combo, part] {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).contains(part)) {
                combo->setCurrentIndex(i);
                emit combo->activated(i);
                break;
            }
        if (combo) QTest::keyClick(combo, Qt::Key_Return);
    });
}

enum class TCellInput { Text, Choice, Search };

// One cell of a page's first row filled as a clerk does it: a click on the
// cell opens its editor, the value goes in, the editor closes, and the cell
// shows the value (shown: a part of the cell's text). The page takes the
// value a moment after the editor closed: what it fills from it is waited for
// by the steps after.
// The last row of a page's grid (the one just added).
int LastRow(QAbstractItemView* grid) { return grid ? grid->model()->rowCount(grid->rootIndex()) - 1 : -1; }

TStep FillCell(std::string id, std::string caption, const char* band, int column, TCellInput input, QString text,
               QString shown, bool lastRow = false) {
    auto phase = std::make_shared<int>(0);
    TStep s = Do(
        std::move(id), std::move(caption),
        [band, column, lastRow](TWalk& w) {
            if (QAbstractItemView* grid = PageGrid(w, band)) ClickCell(grid, lastRow ? LastRow(grid) : 0, column);
        },
        [=](TWalk& w, std::string& why) {
            QAbstractItemView* grid = PageGrid(w, band);
            if (!grid) return TCheck::Wait;
            const int row = lastRow ? LastRow(grid) : 0;
            QWidget* editor = grid->indexWidget(grid->model()->index(row, column, grid->rootIndex()));
            const bool open = editor && editor->isVisible();
            if (*phase == 0) {
                if (!open) return TCheck::Wait;
                if (input == TCellInput::Text) TypeAndEnter(editor, text);
                if (input == TCellInput::Choice) ChooseAndEnter(editor, text);
                if (input == TCellInput::Search) Press(editor);
                *phase = input == TCellInput::Search ? 1 : 3;
                return TCheck::Wait;
            }
            if (*phase == 1) {  // the search box's drop-down: the name typed
                QWidget* popup = Popup("kv::Tfrm_IntelligentSearchPop");
                if (!popup) return TCheck::Wait;
                TypeInto(popup->findChild<QLineEdit*>(), text);
                *phase = 2;
                return TCheck::Wait;
            }
            if (*phase == 2) {  // the first name it offers, clicked
                QWidget* popup = Popup("kv::Tfrm_IntelligentSearchPop");
                if (!popup) return TCheck::Wait;
                for (QAbstractItemView* list : popup->findChildren<QAbstractItemView*>())
                    if (list->isVisible() && list->model() && list->model()->rowCount(list->rootIndex()) > 0) {
                        ClickCell(list, 0, 0);
                        *phase = 3;
                        break;
                    }
                return TCheck::Wait;
            }
            if (open) return TCheck::Wait;
            if (QMessageBox* box = w.Box()) {
                why = "单元格的值被拒绝：" + box->text().toStdString();
                return TCheck::Failed;
            }
            return CellOf(grid, row, column).contains(shown) && !CellOf(grid, row, column).isEmpty() ? TCheck::Done
                                                                                                     : TCheck::Wait;
        });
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
            if (QAbstractItemView* grid = PageGrid(w, kRentPage)) ClickCell(grid, 0, column);
        },
        [=](TWalk& w, std::string& why) {
            QAbstractItemView* grid = PageGrid(w, kRentPage);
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
            const QString address = CellOf(grid, 0, column);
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
    const QString idCard = QStringLiteral("居民身份证");
    const QString lessor = QString::fromStdString(ResidentNumber("33020319600101123"));
    const QString parent = QStringLiteral("110101195001017710");
    return {
        Do("deductions", "打开专项附加扣除信息采集", [](TWalk& w) { w.Menu(QStringLiteral("专项附加扣除信息采集")); },
           [](TWalk& w, std::string&) {
               // The year's carry-over offer, when the office has one: later.
               if (QWidget* tips = w.ModalDialog(); tips && tips->objectName() == QLatin1String("TfrmNDQRTips")) {
                   w.Click(w.Button(QStringLiteral("稍后迁入"), tips));
                   return TCheck::Wait;
               }
               QAbstractItemView* grid = nullptr;
               const int row = EmployeeRow(w, grid);
               if (row < 0) return TCheck::Wait;
               w.Value("rent-before") = CellOf(grid, row, kRentCount).toStdString();
               return TCheck::Done;
           }),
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
               QWidget* tab = w.Find("btnZFZJ", Editor(w));
               return tab && tab->isVisible();
           })),
        Click("rent-page", "住房租金", [](TWalk& w) { return w.Find("btnZFZJ", Editor(w)); },
              [](TWalk& w) { return PageGrid(w, kRentPage) != nullptr; }),
        Click("rent-add", "新增租赁", [](TWalk& w) { return w.Find("btnAdd", w.Find(kRentPage, Editor(w))); },
              [](TWalk& w) {
                  QAbstractItemView* grid = PageGrid(w, kRentPage);
                  return grid && grid->model()->rowCount(grid->rootIndex()) == 1;
              }),
        FillCell("rent-city", "工作城市：宁波", kRentPage, 0, TCellInput::Search, QStringLiteral("宁波"), QStringLiteral("宁波")),
        FillCell("rent-lessor-kind", "出租方类型：个人", kRentPage, 1, TCellInput::Choice, QStringLiteral("个人"),
                 QStringLiteral("个人")),
        FillCell("rent-lessor", "出租方姓名", kRentPage, 2, TCellInput::Text, QStringLiteral("周房东"), QStringLiteral("周房东")),
        FillCell("rent-lessor-id-type", "出租方证件类型", kRentPage, 3, TCellInput::Choice, idCard, idCard),
        FillCell("rent-lessor-id", "出租方证件号码", kRentPage, 4, TCellInput::Text, lessor, lessor),
        ChooseAddress("rent-address", "房屋坐落地址：在下拉列表中逐级选择省、市、区县、街道", 5),
        FillCell("rent-house", "房屋坐落楼牌号", kRentPage, 6, TCellInput::Text, QStringLiteral("江厦街8号1201室"),
                 QStringLiteral("江厦街8号1201室")),
        FillCell("rent-from", "租赁日期起 2026-01", kRentPage, 10, TCellInput::Text, QStringLiteral("2026-01"),
                 QStringLiteral("2026-01")),
        FillCell("rent-to", "租赁日期止 2027-12", kRentPage, 11, TCellInput::Text, QStringLiteral("2027-12"),
                 QStringLiteral("2027-12")),
        FillCell("rent-amount", "租金费用 2500", kRentPage, 12, TCellInput::Text, QStringLiteral("2500"),
                 QStringLiteral("2500")),
        Do("rent-validity", "扣除有效期随租赁日期：2026-01 至 2026-12", nullptr,
           [](TWalk& w, std::string& why) {
               QAbstractItemView* grid = PageGrid(w, kRentPage);
               if (!grid) return TCheck::Wait;
               const QString from = CellOf(grid, 0, 13), to = CellOf(grid, 0, 14);
               if (from.startsWith(QStringLiteral("2026-01")) && to.startsWith(QStringLiteral("2026-12"))) return TCheck::Done;
               why = "扣除有效期写的是：" + from.toStdString() + " 至 " + to.toStdString();
               return TCheck::Wait;
           }),
        Click("elderly-page", "赡养老人", [](TWalk& w) { return w.Find("btnSYLR", Editor(w)); },
              [](TWalk& w) { return PageGrid(w, kElderlyPage) != nullptr; }),
        Do("elderly-add", "新增被赡养人",
           [](TWalk& w) {
               QAbstractItemView* grid = PageGrid(w, kElderlyPage);
               w.Value("elderly-before") = std::to_string(grid ? LastRow(grid) + 1 : 0);
               Press(w.Find("btnAdd", w.Find(kElderlyPage, Editor(w))));
           },
           Until([](TWalk& w) {
               QAbstractItemView* grid = PageGrid(w, kElderlyPage);
               return grid && std::to_string(LastRow(grid)) == w.Value("elderly-before");
           })),
        FillCell("elderly-name", "被赡养人姓名", kElderlyPage, 1, TCellInput::Text, QStringLiteral("王父"),
                 QStringLiteral("王父"), true),
        FillCell("elderly-id-type", "被赡养人证件类型", kElderlyPage, 2, TCellInput::Choice, idCard, idCard, true),
        FillCell("elderly-id", "被赡养人证件号码", kElderlyPage, 3, TCellInput::Text, parent, parent, true),
        Do("elderly-follows", "证件号码带出出生日期与关系", nullptr,
           [](TWalk& w, std::string& why) {
               QAbstractItemView* grid = PageGrid(w, kElderlyPage);
               if (!grid) return TCheck::Wait;
               const int row = LastRow(grid);
               if (CellOf(grid, row, 7) == QStringLiteral("1950-01-01") && !CellOf(grid, row, 6).isEmpty())
                   return TCheck::Done;
               why = "出生日期：" + CellOf(grid, row, 7).toStdString() + "，关系：" + CellOf(grid, row, 6).toStdString();
               return TCheck::Wait;
           }),
        Do("elderly-only-child", "是否独生子女：是，每月扣除3000.00",
           [](TWalk& w) { Press(w.Find("RBtnYes", w.Find(kElderlyPage, Editor(w)))); },
           Until([](TWalk& w) {
               auto* amount = qobject_cast<QLineEdit*>(w.Find("edtBNDYKCJE", w.Find(kElderlyPage, Editor(w))));
               return amount && amount->text() == QStringLiteral("3000.00");
           })),
        Do("deduction-save", "保存", [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnSave", Editor(w)))); },
           nullptr),
        Answer("deduction-saved", "保存成功", QStringLiteral("保存成功")),
        Do("deduction-editor-closed", "关闭扣除信息",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnCancel", Editor(w)))); },
           Until([](TWalk& w) { return !Editor(w); })),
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
               const int rent = CellOf(grid, row, kRentCount).toInt();
               const int rentBefore = QString::fromStdString(w.Value("rent-before")).toInt();
               if (rent == rentBefore + 1) return TCheck::Done;
               why = "列表中住房租金 " + std::to_string(rent) + " 条（之前 " + std::to_string(rentBefore) + "）";
               return TCheck::Wait;
           }),
    };
}

}  // namespace kvwalk
