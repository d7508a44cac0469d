// The classified-income schedules before the month is filed: 分类所得申报,
// 附表填写, the relief schedule opened from its 填写 on its first tab; where
// the demo month holds a summary with a filled line, its editor, its amount changed and typed
// back, its matter and nature chosen from their drop-down lists, saved
// (保存成功。) and shown so, closed, the summary 已填写; back to the steps;
// the donation schedule opened from its 填写 and searched; where the demo
// holds a person with a filled line, the frame, the line's project typed, saved, back to the
// list, the person 已填写. A month without such lines walks the views only.
#include <QAbstractButton>
#include <QComboBox>
#include <QTimer>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QTest>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <memory>

#include "DeductionSteps.h"
#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

constexpr const char* kEditor = "TfrmFLSDJMSXEdit";
constexpr int kReliefState = 6, kReliefOperation = 7;  // the relief list's 填写状态 and 操作
constexpr int kReliefAmount = 3;                        // the editor's 减免税额
constexpr int kScheduleOperation = 3;                   // the main window's schedule grid's 操作
constexpr int kDonationProject = 2;                     // the frame's 项目名称
constexpr int kDonationRecipient = 3;                   // the frame's 受赠单位名称
constexpr int kReliefMatter = 1;                        // the editor's 减免事项
constexpr int kReliefNature = 2;                        // the editor's 减免性质

bool InFLSD(TWalk& w) { return ViewIs(w, "TFrmFLSDMgr"); }
bool InRelief(TWalk& w) { return ViewIs(w, "TfrmJMSXMgr"); }
bool InDonations(TWalk& w) { return ViewIs(w, "Tfrm_QtfbJZQKFB"); }

QWidget* Editor(TWalk& w) {
    QWidget* dialog = w.ModalDialog();
    return dialog && dialog->objectName() == QLatin1String(kEditor) ? dialog : nullptr;
}

// The first visible grid under root that lists a row (the main tree of a
// kit grid, not its overlay of fixed columns).
QAbstractItemView* FirstGrid(QWidget* root) {
    if (!root) return nullptr;
    for (QAbstractItemView* grid : root->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->objectName() != QLatin1String("vstFixed") && grid->model() &&
            grid->model()->rowCount(grid->rootIndex()) > 0)
            return grid;
    return nullptr;
}

QString Cell(QAbstractItemView* grid, int row, int column) {
    return grid ? grid->model()->index(row, column, grid->rootIndex()).data().toString() : QString();
}

// The schedule's 操作 in the main window's 其他附表.
void OpenSchedule(TWalk& w, const QString& name) {
    int row = -1;
    if (QAbstractItemView* grid = GridWith(w.CurrentView(), name, 0, row)) ClickCell(grid, row, kScheduleOperation);
}

// The donation view's edit frame, while it is shown.
QWidget* Frame(TWalk& w) {
    if (!InDonations(w)) return nullptr;
    auto* pages = qobject_cast<QStackedWidget*>(w.Find(QStringLiteral("pgBase"), w.CurrentView()));
    QWidget* frame = pages && pages->currentWidget() ? w.Find(QStringLiteral("Tfra_JZQKEdit"), pages->currentWidget()) : nullptr;
    return frame && frame->isVisible() ? frame : nullptr;
}

// The donation list's row of the first person and its 填写状态.
QString DonationState(TWalk& w) {
    if (!InDonations(w) || Frame(w)) return {};
    QAbstractItemView* grid = FirstGrid(w.CurrentView());
    if (!grid) return {};
    for (int c = 0; c < grid->model()->columnCount(grid->rootIndex()); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("填写状态")) return Cell(grid, 0, c);
    return {};
}

int DonationOperation(QAbstractItemView* grid) {
    for (int c = 0; grid && c < grid->model()->columnCount(grid->rootIndex()); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("操作")) return c;
    return -1;
}

// The relief view's tab that is not shown; nil with one tab only. The
// first one shown is remembered.
QAbstractButton* OtherTab(TWalk& w) {
    if (!InRelief(w)) return nullptr;
    auto* reductions = qobject_cast<QAbstractButton*>(w.Find(QStringLiteral("btnJSSX"), w.CurrentView()));
    auto* exemptions = qobject_cast<QAbstractButton*>(w.Find(QStringLiteral("btnMSSX"), w.CurrentView()));
    if (!reductions || !exemptions || !reductions->isVisible()) return nullptr;
    std::string& first = w.Value("flsd-relief-first-tab");
    if (first.empty()) first = reductions->isChecked() ? "btnJSSX" : "btnMSSX";
    return reductions->isChecked() ? exemptions : reductions;
}

bool FirstTabShown(TWalk& w) {
    auto* tab = qobject_cast<QAbstractButton*>(w.Find(QString::fromStdString(w.Value("flsd-relief-first-tab")), w.CurrentView()));
    return tab && tab->isChecked();
}

// Whether the view's list shows a row; what the steps after it do.
constexpr const char* kReliefListed = "flsd-relief-listed";
constexpr const char* kDonationListed = "flsd-donation-listed";
// Whether the first summary's line is filled in, so that an edit of it saves.
constexpr const char* kReliefFilled = "flsd-relief-filled";
constexpr const char* kDonationFilled = "flsd-donation-filled";

// The step, where the list it works on shows a row; else nothing to do.
TStep WhenListed(const char* key, TStep s) {
    auto act = s.Act;
    auto check = s.Check;
    s.Act = [key, act](TWalk& w) {
        if (w.Value(key) == "1" && act) act(w);
    };
    s.Check = [key, check](TWalk& w, std::string& why) {
        return w.Value(key) == "1" ? check(w, why) : TCheck::Done;
    };
    return s;
}

// The list of the view shows its first load: the rows it has, or none
// after the view's timer ran; the answer kept under key.
std::function<TCheck(TWalk&, std::string&)> Listed(bool (*in)(TWalk&), const char* key) {
    auto since = std::make_shared<QElapsedTimer>();
    return [in, key, since](TWalk& w, std::string&) {
        if (!in(w)) return TCheck::Wait;
        if (FirstGrid(w.CurrentView())) {
            w.Value(key) = "1";
            return TCheck::Done;
        }
        if (!since->isValid()) since->start();
        if (since->elapsed() < 1500) return TCheck::Wait;
        w.Value(key) = "0";
        return TCheck::Done;
    };
}

// The editor's first amount typed through its cell editor, the edit ended
// with Enter once the text is in, until the cell shows it.
TStep TypeAmount(std::string id, std::string caption, std::function<QString(TWalk&)> amount) {
    auto phase = std::make_shared<int>(0);  // 0 the editor awaited, 1 typed, 2 ended
    return Do(
        std::move(id), std::move(caption),
        [phase](TWalk& w) {
            *phase = 0;
            ClickCell(FirstGrid(Editor(w)), 0, kReliefAmount);
        },
        [phase, amount](TWalk& w, std::string&) {
            QAbstractItemView* lines = FirstGrid(Editor(w));
            if (!lines) return TCheck::Wait;
            QLineEdit* edit = nullptr;
            for (QLineEdit* e : lines->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) edit = e;
            const QString value = amount(w);
            if (*phase == 0 && edit) {
                TypeInto(edit, value);
                *phase = 1;
            } else if (*phase == 1 && edit && edit->text() == value) {
                QTest::keyClick(edit, Qt::Key_Return);
                *phase = 2;
            } else if (*phase >= 1 && !edit && Cell(lines, 0, kReliefAmount).remove(',') == value) {
                return TCheck::Done;  // the typing ended the edit itself, or Enter did
            }
            return TCheck::Wait;
        });
}

// 保存 in the editor, until its box shows (the next step answers it).
TStep SaveUntilBox() {
    TStep s = Do("flsd-relief-save-click", "保存", [](TWalk& w) { w.Click(w.Button(QStringLiteral("保存"), Editor(w))); },
                 [](TWalk& w, std::string&) { return w.Box() ? TCheck::Done : TCheck::Wait; });
    s.BoxesAllowed = true;
    return s;
}

// The line's matter or nature chosen through its cell's drop-down list:
// the one the line named when the editor opened (kept under key), until
// the list closed and the cell shows it. A new matter clears the nature,
// so the nature is chosen after it.
TStep PickFromList(std::string id, std::string caption, int column, const char* key) {
    auto picked = std::make_shared<bool>(false);
    return Do(
        std::move(id), std::move(caption),
        [picked, column](TWalk& w) {
            *picked = false;
            ClickCell(FirstGrid(Editor(w)), 0, column);
        },
        [picked, column, key](TWalk& w, std::string& why) {
            QAbstractItemView* lines = FirstGrid(Editor(w));
            if (!lines) return TCheck::Wait;
            QComboBox* combo = nullptr;
            for (QComboBox* c : lines->viewport()->findChildren<QComboBox*>())
                if (c->isVisible()) combo = c;
            const QString name = QString::fromStdString(w.Value(key));
            if (!*picked) {
                if (!combo) return TCheck::Wait;
                const int at = combo->findText(name);
                if (at < 0) {
                    QStringList items;
                    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
                    why = "下拉列表中没有[" + name.toStdString() + "]：" + items.join("、").toStdString();
                    return TCheck::Failed;
                }
                *picked = true;
                QTimer::singleShot(0, combo, [combo, at] {
                    combo->setCurrentIndex(at);
                    emit combo->activated(at);
                    QTest::keyClick(combo, Qt::Key_Return);
                });
                return TCheck::Wait;
            }
            if (combo) return TCheck::Wait;
            return Cell(lines, 0, column) == name ? TCheck::Done : TCheck::Wait;
        });
}

}  // namespace

KV_WALK_ROAD(71, "分类所得附表填写") {
    return {
        Do("flsd-sched-open", "分类所得申报", [](TWalk& w) { w.Menu(QStringLiteral("分类所得申报")); },
           Until([](TWalk& w) { return InFLSD(w) && StepButton(w, "TXFB"); })),
        Do("flsd-sched-step2", "附表填写：其他附表", [](TWalk& w) { Press(StepButton(w, "TXFB")); },
           Until([](TWalk& w) {
               int row = -1;
               return InFLSD(w) && GridWith(w.CurrentView(), QStringLiteral("减免事项附报表"), 0, row);
           })),
        Do("flsd-relief", "填写：减免事项附表",
           [](TWalk& w) { OpenSchedule(w, QStringLiteral("减免事项附报表")); }, Listed(InRelief, kReliefListed)),
        Do("flsd-relief-tab", "另一页签", [](TWalk& w) { Press(OtherTab(w)); },
           [](TWalk& w, std::string&) {
               if (!OtherTab(w)) return TCheck::Done;  // one tab only
               return FirstTabShown(w) ? TCheck::Wait : TCheck::Done;
           }),
        Do("flsd-relief-tab-back", "回到首个页签", [](TWalk& w) { Press(OtherTab(w)); },
           [](TWalk& w, std::string&) {
               if (!OtherTab(w)) return TCheck::Done;
               return FirstTabShown(w) ? TCheck::Done : TCheck::Wait;
           }),
        WhenListed(kReliefListed,
                   Do("flsd-relief-editor", "填写：减免事项附表填写",
                      [](TWalk& w) { ClickCell(FirstGrid(w.CurrentView()), 0, kReliefOperation); },
                      [](TWalk& w, std::string& why) {
                          QWidget* editor = Editor(w);
                          if (!editor || !FirstGrid(editor)) return TCheck::Wait;
                          QAbstractButton* save = w.Button(QStringLiteral("保存"), editor);
                          if (!save || !save->isEnabled()) {
                              why = "减免事项附表填写不可编辑";
                              return TCheck::Failed;
                          }
                          auto* total = qobject_cast<QLabel*>(w.Find(QStringLiteral("lblTotal"), editor));
                          w.Value("relief-amount") = total ? total->text().toStdString() : std::string();
                          // A summary whose line names its matter is edited and saved; one
                          // the demo left without a line is only looked at.
                          w.Value(kReliefFilled) = Cell(FirstGrid(editor), 0, kReliefMatter).isEmpty() ? "0" : "1";
                          w.Value("relief-matter") = Cell(FirstGrid(editor), 0, kReliefMatter).toStdString();
                          w.Value("relief-nature") = Cell(FirstGrid(editor), 0, kReliefNature).toStdString();
                          return TCheck::Done;
                      })),
        WhenListed(kReliefFilled, TypeAmount("flsd-relief-amount-other", "减免税额：改为0.01",
                                             [](TWalk&) { return QStringLiteral("0.01"); })),
        WhenListed(kReliefFilled,
                   TypeAmount("flsd-relief-amount", "减免税额：填回应减免的金额",
                              [](TWalk& w) { return QString::fromStdString(w.Value("relief-amount")).remove(','); })),
        WhenListed(kReliefFilled, PickFromList("flsd-relief-matter", "减免事项：从下拉列表选择", kReliefMatter,
                                               "relief-matter")),
        WhenListed(kReliefFilled, PickFromList("flsd-relief-nature", "减免性质：从下拉列表选择", kReliefNature,
                                               "relief-nature")),
        WhenListed(kReliefFilled, SaveUntilBox()),
        WhenListed(kReliefFilled, Answer("flsd-relief-save", "保存：保存成功。", QStringLiteral("保存成功。"))),
        WhenListed(kReliefFilled,
                   Do("flsd-relief-saved-lines", "保存后：事项与性质",
                      [](TWalk&) {},
                      [](TWalk& w, std::string& why) {
                          QAbstractItemView* lines = FirstGrid(Editor(w));
                          if (!lines || w.Box()) return TCheck::Wait;
                          const QString matter = Cell(lines, 0, kReliefMatter), nature = Cell(lines, 0, kReliefNature);
                          if (matter == QString::fromStdString(w.Value("relief-matter")) &&
                              nature == QString::fromStdString(w.Value("relief-nature")))
                              return TCheck::Done;
                          why = "保存后的减免事项为[" + matter.toStdString() + "]，减免性质为[" + nature.toStdString() + "]";
                          return TCheck::Failed;
                      })),
        WhenListed(kReliefListed,
                   Do("flsd-relief-close", "关闭：已填写",
                      [](TWalk& w) { w.Click(w.Button(QStringLiteral("关闭"), Editor(w))); },
                      [](TWalk& w, std::string& why) {
                          if (w.ModalDialog()) return TCheck::Wait;
                          if (w.Value(kReliefFilled) != "1") return TCheck::Done;
                          const QString state = Cell(FirstGrid(w.CurrentView()), 0, kReliefState);
                          if (state == QStringLiteral("已填写")) return TCheck::Done;
                          why = "减免事项的填写状态为：" + state.toStdString();
                          return TCheck::Failed;
                      })),
        Do("flsd-relief-back", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) { return InFLSD(w); })),
        Do("flsd-sched-step2-again", "附表填写：其他附表",
           [](TWalk& w) {
               QWidget* schedules = w.Find(QStringLiteral("pnlFLSDFB"), w.CurrentView());
               if (!schedules || !schedules->isVisible()) Press(StepButton(w, "TXFB"));
           },
           Until([](TWalk& w) {
               int row = -1;
               return InFLSD(w) && GridWith(w.CurrentView(), QStringLiteral("捐赠情况附表"), 0, row);
           })),
        Do("flsd-donations", "填写：捐赠情况附表",
           [](TWalk& w) { OpenSchedule(w, QStringLiteral("捐赠情况附表")); }, Listed(InDonations, kDonationListed)),
        Do("flsd-donation-search", "展开查询条件，查询",
           [](TWalk& w) {
               w.Click(w.Button(QStringLiteral("展开查询条件"), w.CurrentView()));
               w.Click(w.Button(QStringLiteral("查询"), w.CurrentView()));
           },
           [](TWalk& w, std::string& why) {
               if (w.ModalDialog()) {
                   why = "查询打开了对话框";
                   return TCheck::Failed;
               }
               QWidget* panel = w.Find(QStringLiteral("pnlSearch"), w.CurrentView());
               return panel && panel->isVisible() ? TCheck::Done : TCheck::Wait;
           }),
        WhenListed(kDonationListed,
                   Do("flsd-donation-frame", "填写：捐赠情况",
                      [](TWalk& w) {
                          QAbstractItemView* grid = FirstGrid(w.CurrentView());
                          ClickCell(grid, 0, DonationOperation(grid));
                      },
                      [](TWalk& w, std::string& why) {
                          QWidget* frame = Frame(w);
                          if (!frame || !FirstGrid(frame)) return TCheck::Wait;
                          if (w.Button(QStringLiteral("保存"), frame)->isEnabled()) {
                              w.Value(kDonationFilled) = Cell(FirstGrid(frame), 0, kDonationRecipient).isEmpty() ? "0" : "1";
                              return TCheck::Done;
                          }
                          why = "捐赠情况不可编辑";
                          return TCheck::Failed;
                      })),
        WhenListed(kDonationFilled, EditCell("flsd-donation-project", "项目名称：助学捐赠",
                                             [](TWalk& w) { return FirstGrid(Frame(w)); }, 0, kDonationProject,
                                             TCellInput::Typed, QStringLiteral("助学捐赠"))),
        WhenListed(kDonationFilled,
                   Do("flsd-donation-save", "保存", [](TWalk& w) { w.Click(w.Button(QStringLiteral("保存"), Frame(w))); },
                      [](TWalk& w, std::string& why) {
                          if (w.Box()) {
                              why = "保存被拒：" + w.Box()->text().toStdString();
                              return TCheck::Failed;
                          }
                          return Frame(w) ? TCheck::Done : TCheck::Wait;
                      })),
        WhenListed(kDonationListed,
                   Do("flsd-donation-back", "返回：已填写",
                      [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), Frame(w))); },
                      [](TWalk& w, std::string& why) {
                          if (w.Box()) {
                              why = "返回时提问：" + w.Box()->text().toStdString();
                              return TCheck::Failed;
                          }
                          const QString state = DonationState(w);
                          if (state.isEmpty()) return TCheck::Wait;
                          if (w.Value(kDonationFilled) != "1") return TCheck::Done;
                          if (state == QStringLiteral("已填写")) return TCheck::Done;
                          why = "捐赠情况的填写状态为：" + state.toStdString();
                          return TCheck::Failed;
                      })),
    };
}

}  // namespace kvwalk
