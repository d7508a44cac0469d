#include "DeductionSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTreeView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {

const std::string kWalkEmployeeNumber = ResidentNumber("33020319880512201");

namespace {

bool IsClass(const QObject* o, const char* name) { return o && QLatin1String(o->metaObject()->className()) == QLatin1String(name); }

QAbstractItemView* ListGrid(TWalk& w) {
    QWidget* view = w.CurrentView();
    if (!view || !ViewIs(w, "TfrmZXFJKCMgrView")) return nullptr;
    for (QAbstractItemView* grid : view->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->objectName() != QLatin1String("vstFixed") && grid->model() &&
            grid->model()->columnCount() >= 12)
            return grid;
    return nullptr;
}

// Characters handed over one by one as an input method does, then Enter.
void CommitAndEnter(QLineEdit* edit, const QString& text) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(edit, &in);
    edit->selectAll();
    for (const QChar c : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(edit, &commit);
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

// The cell's editor: a visible widget the grid put on its viewport.
QWidget* CellEditor(QAbstractItemView* grid, TCellInput input) {
    if (!grid) return nullptr;
    for (QWidget* child : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible()) continue;
        switch (input) {
            case TCellInput::Typed:
                if (qobject_cast<QLineEdit*>(child)) return child;
                break;
            case TCellInput::Chosen:
                if (qobject_cast<QComboBox*>(child)) return child;
                break;
            case TCellInput::Dated:
                if (!qobject_cast<QLineEdit*>(child) && EditOf(child)) return child;
                break;
            case TCellInput::Searched:
                if (IsClass(child, "kv::TIntelligentSearch")) return child;
                break;
        }
    }
    return nullptr;
}

}  // namespace

QWidget* DeductionEditor(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    if (modal && modal->objectName() == QLatin1String("TfrmZXFJKCEditView")) return modal;
    // Under a message box of its own the editor is still the one worked in.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String("TfrmZXFJKCEditView")) return top;
    return nullptr;
}

QWidget* SearchPopup() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && IsClass(top, "kv::Tfrm_IntelligentSearchPop")) return top;
    return nullptr;
}

QAbstractItemView* RowContaining(QWidget* root, const QString& part, int& row) {
    if (!root) return nullptr;
    QAbstractItemView* found = nullptr;
    for (QAbstractItemView* grid : root->findChildren<QAbstractItemView*>()) {
        if (!grid->isVisible() || !grid->model()) continue;
        QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(grid->rootIndex()); ++r) {
            const QString text = m->index(r, 0, grid->rootIndex()).data().toString();
            // A row that is the text itself goes before one that holds it.
            if (text == part || (!found && text.contains(part))) {
                row = r;
                found = grid;
                if (text == part) return grid;
            }
        }
    }
    return found;
}

QString CellText(QAbstractItemView* grid, int row, int column) {
    if (!grid || !grid->model() || row < 0) return {};
    return grid->model()->index(row, column, grid->rootIndex()).data().toString();
}

QAbstractItemView* ListRowOf(TWalk& w, int& row) {
    QAbstractItemView* grid = ListGrid(w);
    if (!grid) return nullptr;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (CellText(grid, r, 2) == QString::fromUtf8(kWalkEmployee)) {
            row = r;
            return grid;
        }
    return nullptr;
}

TStep OpenDeductionList(std::string id) {
    return AnswersBoxes(Do(std::move(id), "打开专项附加扣除信息采集",
                           [](TWalk& w) { w.Menu(QStringLiteral("专项附加扣除信息采集")); },
                           [](TWalk& w, std::string& why) {
                               if (QMessageBox* box = w.Box()) {
                                   why = "打开列表时的提示：" + box->text().toStdString();
                                   return TCheck::Failed;
                               }
                               QWidget* modal = w.ModalDialog();
                               if (modal && modal->objectName() == QLatin1String("TfrmNDQRTips")) {
                                   w.Click(w.Button(QStringLiteral("稍后迁入"), modal));
                                   return TCheck::Wait;
                               }
                               if (modal) return TCheck::Wait;
                               QAbstractItemView* grid = ListGrid(w);
                               return grid && grid->model()->rowCount() > 0 ? TCheck::Done : TCheck::Wait;
                           }));
}

TStep EditCell(std::string id, std::string caption, std::function<QAbstractItemView*(TWalk&)> grid, int row,
               int column, TCellInput input, QString value, QString shows) {
    return EditCell(std::move(id), std::move(caption), std::move(grid), [row](QAbstractItemView*) { return row; },
                    column, input, std::move(value), std::move(shows));
}

TStep EditCell(std::string id, std::string caption, std::function<QAbstractItemView*(TWalk&)> grid,
               std::function<int(QAbstractItemView*)> rowOf, int column, TCellInput input, QString value,
               QString shows) {
    if (shows.isEmpty()) shows = value;
    // 0 the editor awaited, 1 the value given, 2 the drop-down awaited, 3 typed, 4 picked.
    auto phase = std::make_shared<int>(0);
    auto clock = std::make_shared<QElapsedTimer>(), settling = std::make_shared<QElapsedTimer>();
    return Do(
        std::move(id), std::move(caption),
        [grid, rowOf, column, phase, settling](TWalk& w) {
            *phase = 0;
            settling->invalidate();
            if (QAbstractItemView* g = grid(w)) ClickCell(g, rowOf(g), column);
        },
        [grid, rowOf, column, input, value, shows, phase, clock, settling](TWalk& w, std::string& why) {
            QAbstractItemView* g = grid(w);
            if (!g) return TCheck::Wait;
            const int row = rowOf(g);
            QWidget* editor = CellEditor(g, input);
            if (*phase == 0) {
                if (!editor) return TCheck::Wait;
                *phase = input == TCellInput::Searched ? 2 : 1;
                QPointer<QWidget> target = editor;
                if (input == TCellInput::Chosen) {
                    auto* combo = qobject_cast<QComboBox*>(editor);
                    int at = combo->findText(value);
                    for (int i = 0; at < 0 && i < combo->count(); ++i)
                        if (combo->itemText(i).contains(value)) at = i;
                    if (at < 0) {
                        why = "下拉列表中没有[" + value.toStdString() + "]";
                        return TCheck::Failed;
                    }
                    QTimer::singleShot(0, combo, [combo, at] {
                        combo->setCurrentIndex(at);
                        emit combo->activated(at);
                        QTest::keyClick(combo, Qt::Key_Return);
                    });
                } else if (input == TCellInput::Searched) {
                    Press(editor);
                } else {
                    QTimer::singleShot(0, editor, [target, value] {
                        if (QLineEdit* edit = target ? EditOf(target) : nullptr) CommitAndEnter(edit, value);
                    });
                }
                return TCheck::Wait;
            }
            if (*phase >= 2) {
                QWidget* popup = SearchPopup();
                if (!popup) {
                    if (*phase == 2) return TCheck::Wait;
                } else {
                    // Typed into the drop-down's filter, then the row picked;
                    // both again while the drop-down stays.
                    if (*phase == 2 || clock->elapsed() > 1500) {
                        *phase = 3;
                        clock->restart();
                        TypeInto(popup->findChild<QLineEdit*>(), value);
                        return TCheck::Wait;
                    }
                    int at = -1;
                    QAbstractItemView* list = *phase == 3 && clock->elapsed() > 300 ? RowContaining(popup, value, at) : nullptr;
                    if (list) {
                        *phase = 4;
                        ClickCell(list, at, 0);
                    }
                    return TCheck::Wait;
                }
            }
            if (editor || SearchPopup()) return TCheck::Wait;
            const QString text = CellText(g, row, column);
            if (!text.contains(shows)) {
                // A page may take the value a moment after its editor closed.
                if (!settling->isValid()) settling->start();
                if (settling->elapsed() < 3000) return TCheck::Wait;
                why = "单元格应显示[" + shows.toStdString() + "]：" + text.toStdString();
                return TCheck::Failed;
            }
            return TCheck::Done;
        });
}

int LastRow(QAbstractItemView* grid) {
    return grid && grid->model() ? grid->model()->rowCount(grid->rootIndex()) - 1 : -1;
}

QAbstractItemView* KindPageGrid(TWalk& w, const char* page) {
    QWidget* kind = w.Find(page, DeductionEditor(w));
    if (!kind) return nullptr;
    for (QAbstractItemView* grid : kind->findChildren<QAbstractItemView*>())
        if (grid->isVisible() && grid->model() && grid->model()->columnCount(grid->rootIndex()) > 5) return grid;
    return nullptr;
}

TStep ReadResult(std::string id, std::string caption, QString title, std::string code, QStringList parts) {
    return AnswersBoxes(Do(std::move(id), std::move(caption), nullptr, [title, code, parts](TWalk& w, std::string& why) {
        QMessageBox* box = w.Box();
        if (!box) return TCheck::Wait;
        if (box->windowTitle() != title) {
            why = "提示框[" + box->windowTitle().toStdString() + "]写的是：" + box->text().toStdString();
            return TCheck::Failed;
        }
        for (const QString& part : parts)
            if (!box->text().contains(part)) {
                why = "[" + title.toStdString() + "]应写" + part.toStdString() + "：" + box->text().toStdString();
                return TCheck::Failed;
            }
        if (!code.empty()) {
            bool received = false;
            for (const std::string& path : w.ReceivedPaths()) received = received || path.find(code) != std::string::npos;
            if (!received) {
                why = "模拟税务机关没有收到" + code;
                return TCheck::Failed;
            }
        }
        QAbstractButton* close = w.Button(QStringLiteral("关闭"), box);
        w.Click(close ? close : w.Button(QStringLiteral("确定"), box));
        return TCheck::Done;
    }));
}

void ImportMenu(TWalk& w, const QString& entry) {
    ButtonMenuEntry(qobject_cast<QPushButton*>(w.Find("btnImport", w.CurrentView())), entry);
}

QWidget* FileDialog(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return qobject_cast<QFileDialog*>(modal);
}

bool FileDialogListed(TWalk& w) {
    auto* dialog = qobject_cast<QFileDialog*>(FileDialog(w));
    auto* view = dialog ? dialog->findChild<QTreeView*>("treeView") : nullptr;
    return view && view->model() && view->model()->rowCount(view->rootIndex()) > 0;
}

void ChooseInFileDialog(TWalk& w, const QString& path) {
    QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(FileDialog(w));
    if (!dialog) return;
    QTimer::singleShot(0, dialog, [dialog, path] {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) return;
        name->setFocus();
        name->selectAll();
        name->insert(path);
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole && b->isEnabled()) return b->click();
    });
}

std::vector<TStep> SubmitListedPerson(const std::string& id) {
    auto asked = std::make_shared<bool>(false);
    return {
        Do(id + "-chosen", "勾选新人员",
           [](TWalk& w) {
               int row = -1;
               QAbstractItemView* grid = ListRowOf(w, row);
               if (grid && grid->model()->index(row, 0).data(Qt::CheckStateRole).toInt() != Qt::Checked)
                   ClickCell(grid, row, 0);
           },
           Until([](TWalk& w) {
               int row = -1;
               QAbstractItemView* grid = ListRowOf(w, row);
               return grid && grid->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
           })),
        Do(id + "-submit", "报送",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnBS", w.CurrentView()))); }, nullptr),
        Answer(id + "-submit-confirm", "确认报送一条信息", QStringLiteral("是否对选择的[1]条信息进行报送？"),
               QStringLiteral("是")),
        ReadResult(id + "-submit-result", "报送结果", QStringLiteral("专项附加扣除报送结果"), "ZXFJKC_SUBMIT"),
        AnswersBoxes(Do(id + "-feedback", "获取反馈：报送成功",
                        [asked](TWalk& w) {
                            // With the office's answer already fetched the button hides itself.
                            *asked = false;
                            if (QAbstractButton* b = w.Button(QStringLiteral("获取反馈"), w.CurrentView())) {
                                w.Click(b);
                                *asked = true;
                            }
                        },
                        [asked](TWalk& w, std::string& why) {
                            // The list still reloading after the submission takes no
                            // input: the button is pressed once it can be.
                            if (!*asked && !w.ModalDialog())
                                if (QAbstractButton* b = w.Button(QStringLiteral("获取反馈"), w.CurrentView())) {
                                    w.Click(b);
                                    *asked = true;
                                    return TCheck::Wait;
                                }
                            if (QMessageBox* box = w.Box()) {
                                if (box->windowTitle() != QStringLiteral("专项附加扣除获取反馈结果")) {
                                    why = "获取反馈时的提示：" + box->text().toStdString();
                                    return TCheck::Failed;
                                }
                                w.Click(w.Button(QStringLiteral("关闭"), box));
                                return TCheck::Wait;
                            }
                            if (w.ModalDialog()) return TCheck::Wait;
                            int row = -1;
                            QAbstractItemView* grid = ListRowOf(w, row);
                            const QString state = grid ? CellText(grid, row, kListState) : QString();
                            if (state == QStringLiteral("报送失败")) {
                                why = "模拟税务机关拒绝了报送";
                                return TCheck::Failed;
                            }
                            return state == QStringLiteral("报送成功") ? TCheck::Done : TCheck::Wait;
                        })),
    };
}

}  // namespace kvwalk
