// The next month: picked on the home page, its wages imported from a
// workbook written by openpyxl (one row refused with its reason, the good
// rows saved, the other employees given zero wages), the tax calculated
// and the return filed.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "IncomeRowSteps.h"
#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

// Two employees of the demo company (hired at the start of the filed
// month), and the walk's new employee with a negative wage, which the
// import refuses.
struct TWageRow {
    const char* Name;
    std::string Number;
    int Income;
};
const TWageRow kRows[] = {{"刘伟", ResidentNumber("33020319730404103"), 20000},
                          {"陈伟", ResidentNumber("33020319740505104"), 18000},
                          {"钱多多", ResidentNumber("33020319880512201"), -500}};

const char* kWriteWorkbook = R"(
import sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["工号", "*姓名", "*证件类型", "*证件号码", "*收入"])
for name, number, income in zip(sys.argv[2::3], sys.argv[3::3], sys.argv[4::3]):
    ws.append([None, name, "居民身份证", number, int(income)])
wb.save(sys.argv[1])
)";

QString WorkbookPath() { return QDir::temp().filePath(QString("kv-walk-wages-%1.xlsx").arg(QApplication::applicationPid())); }

bool WriteWorkbook(std::string& why) {
    QStringList args{"-c", QString::fromUtf8(kWriteWorkbook), WorkbookPath()};
    for (const TWageRow& r : kRows)
        args << QString::fromUtf8(r.Name) << QString::fromStdString(r.Number) << QString::number(r.Income);
    QProcess python;
    python.start("/usr/bin/python3", args);
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        why = "openpyxl 没有写出工资表：" + python.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

QWidget* Home(TWalk& w) {
    QWidget* view = w.CurrentView();
    return view && view->objectName() == QLatin1String("Tfrm_ARUHomePage") ? view : nullptr;
}
QWidget* Modal(TWalk& w, const char* name) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String(name) ? modal : nullptr;
}
QWidget* Result(TWalk& w) { return w.Find("TfrmShowExcelContent"); }
QString TextOf(TWalk& w, const char* name, QWidget* root) {
    auto* label = qobject_cast<QLabel*>(w.Find(name, root));
    return label ? label->text() : QString();
}
// The special-deduction reminder of the filling view, when it shows, confirmed.
void ConfirmDeductionHintOf(TWalk& w) {
    if (QWidget* hint = Modal(w, "Tfrm_ZxfjkcHint")) w.Click(w.Button(QStringLiteral("确定"), hint));
}
// Answers the questions on the way: yes, or 确定.
void AnswerYes(TWalk& w, QMessageBox& box) {
    QAbstractButton* yes = w.Button(QStringLiteral("是"), &box);
    w.Click(yes ? yes : w.Button(QStringLiteral("确定"), &box));
}

// A month of the home page's picker ("2026年11月").
struct TMonth {
    int Year = 0, Month = 0;
    bool Valid() const { return Year > 0 && Month >= 1 && Month <= 12; }
    QString Text() const { return QString("%1年%2月").arg(Year).arg(Month, 2, 10, QLatin1Char('0')); }
};

// The month after the one the home page shows: the walk files whatever
// month the demo installation was made for, so the next one may open a year.
TMonth MonthAfter(const QString& shown) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d{4})年(\\d{2})月$")).match(shown);
    if (!m.hasMatch()) return {};
    TMonth next{m.captured(1).toInt(), m.captured(2).toInt() + 1};
    if (next.Month > 12) next = {next.Year + 1, 1};
    return next;
}

// The picker opens on the current year: its year buttons step to the
// month's year, then the month is clicked.
void PickMonth(TWalk& w, const TMonth& month) {
    auto* year = qobject_cast<QLabel*>(w.Find("lblNF"));
    if (!year || !month.Valid()) return;
    const int steps = month.Year - year->text().toInt();
    for (int i = 0; i < std::abs(steps); ++i) Press(w.Find(steps > 0 ? "btnPageNext" : "btnPagePre"));
    Press(w.Find(month.Month <= 10 ? QString("lbl%1YF").arg(month.Month) : QString("lblYF%1").arg(month.Month)));
}

// A January opens the basic-deduction year: the wage view's start tells of
// the 60,000-yuan list (提示, 立即确认) and shows the list, which the clerk
// confirms as it stands. True while the notice or the list is up.
bool ConfirmsTheYearsList(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    if (!modal) return false;
    if (modal->objectName().startsWith(QLatin1String("Tfrm_Jcfy6wTip"))) {
        w.Click(w.Button(QStringLiteral("立即确认"), modal));
        return true;
    }
    if (modal->objectName() == QLatin1String("Tfrm_Jcfy6wkcqr")) {
        w.Click(w.Button(QStringLiteral("确认"), modal));
        return true;
    }
    return false;
}

// The step, which may meet the year's notice on the way.
TStep PastTheYearsList(TStep s) {
    s.Check = [check = std::move(s.Check)](TWalk& w, std::string& why) {
        return ConfirmsTheYearsList(w) ? TCheck::Wait : check(w, why);
    };
    return s;
}

// Home, the month after the one it shows picked, the return's view.
std::vector<TStep> ToTheNextMonthsReturn() {
    auto next = std::make_shared<TMonth>();
    return {
        Do("home", "首页", [](TWalk& w) {
               auto* window = qobject_cast<QMainWindow*>(w.MainWindow());
               if (window)
                   for (QAction* a : window->menuBar()->actions())
                       if (a->objectName() == QLatin1String("actHome")) a->trigger();
           },
           Until([](TWalk& w) { return Home(w) != nullptr; })),
        Do("month-picker", "税款所属月份：打开月份选择",
           [next](TWalk& w) {
               *next = MonthAfter(TextOf(w, "dtSDYF", Home(w)));
               QMetaObject::invokeMethod(Home(w), "OpenMonthPicker", Qt::QueuedConnection);
           },
           Until([next](TWalk& w) { return next->Valid() && w.Find("lblNF") != nullptr; })),
        AnswersBoxes(Do("month-next", "选择次月", [next](TWalk& w) { PickMonth(w, *next); },
                        [next](TWalk& w, std::string&) {
                            if (QMessageBox* box = w.Box()) AnswerYes(w, *box);
                            return Home(w) && TextOf(w, "dtSDYF", Home(w)) == next->Text() && !w.Box()
                                       ? TCheck::Done
                                       : TCheck::Wait;
                        })),
        Do("return", "综合所得申报", [](TWalk& w) { w.Menu(QStringLiteral("综合所得申报")); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main"); })),
    };
}

// The month has no wages yet: opening them offers the automatic import,
// which the clerk takes, on to the import wizard.
TCheck OffersTheImportWizard(TWalk& w, std::string& why) {
    if (QMessageBox* box = w.Box()) {
        if (!box->text().contains(QStringLiteral("自动导入"))) {
            why = "打开工资时的提示：" + box->text().toStdString();
            return TCheck::Failed;
        }
        AnswerYes(w, *box);
        return TCheck::Wait;
    }
    if (QWidget* hint = Modal(w, "Tfrm_ZxfjkcHint")) w.Click(w.Button(QStringLiteral("确定"), hint));
    return Modal(w, "TFrm_ImportConfig") ? TCheck::Done : TCheck::Wait;
}

// The workbook written, the standard template's option taken.
void ImportTheStandardTemplate(TWalk& w) {
    std::string why;
    if (!WriteWorkbook(why)) std::fprintf(stderr, "走查：%s\n", why.c_str());
    QWidget* dialog = Modal(w, "TFrm_ImportConfig");
    for (QRadioButton* option : dialog->findChildren<QRadioButton*>())
        if (option->text().contains(QStringLiteral("标准模板导入"))) option->click();
    w.Click(w.Button(QStringLiteral("导入"), dialog));
}

// The file's name typed in full, then 打开.
void OpenTheWorkbook(TWalk& w) {
    auto* files = qobject_cast<QFileDialog*>(w.ModalDialog());
    auto* name = files ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    auto* buttons = files ? files->findChild<QDialogButtonBox*>() : nullptr;
    if (!name || !buttons) return;
    name->setText(WorkbookPath());
    if (QPushButton* open = buttons->button(QDialogButtonBox::Open)) w.Click(open);
}

TCheck ShowsTheImportsResult(TWalk& w, std::string& why) {
    if (QMessageBox* box = w.Box()) {
        why = "导入时的提示：" + box->text().toStdString();
        return TCheck::Failed;
    }
    // Not the system's template: the columns are matched by their captions.
    if (QWidget* modal = w.ModalDialog())
        if (QAbstractButton* next = w.Button(QStringLiteral("下一步"), modal)) w.Click(next);
    return Result(w) && !w.ModalDialog() ? TCheck::Done : TCheck::Wait;
}

// The mouse over the refused income shows why.
void PointAtTheRefusedIncome(TWalk& w) {
    auto* tree = w.Find("pnlFail", Result(w))->findChild<QTreeView*>();
    for (int c = 0; tree && c < tree->model()->columnCount(); ++c)
        if (tree->model()->headerData(c, Qt::Horizontal).toString().remove('*').trimmed() == QStringLiteral("收入")) {
            const QPoint at = tree->visualRect(tree->model()->index(0, c)).center();
            QMouseEvent move(QEvent::MouseMove, at, tree->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(tree->viewport(), &move);
        }
}

TCheck TellsWhyTheRowIsRefused(TWalk& w, std::string& why) {
    const QString title = TextOf(w, "lblTitle", Result(w));
    if (!title.contains(QStringLiteral("共读取【3】条信息,其中【2】信息正确,【1】条信息有误"))) {
        why = "导入结果写的是：" + title.toStdString();
        return title.isEmpty() ? TCheck::Wait : TCheck::Failed;
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->accessibleDescription().contains(QStringLiteral("收入不能小于零")))
            return TCheck::Done;
    return TCheck::Wait;
}

TCheck SavesTheTwoGoodRows(TWalk& w, std::string& why) {
    if (QMessageBox* box = w.Box()) {
        if (box->text().contains(QStringLiteral("失败"))) {
            why = "保存结果：" + box->text().toStdString();
            return TCheck::Failed;
        }
        w.Click(w.Button(QStringLiteral("关闭"), box) ? w.Button(QStringLiteral("关闭"), box)
                                                      : w.Button(QStringLiteral("确定"), box));
        return TCheck::Wait;
    }
    const QString over = TextOf(w, "lblOver", Result(w));
    if (over.isEmpty()) return TCheck::Wait;
    if (!over.contains(QStringLiteral("共保存【2】条信息，涉及【2】名人员")) ||
        !over.contains(QStringLiteral("另有【1】条信息有误"))) {
        why = "提交后的页面写的是：" + over.toStdString();
        return TCheck::Failed;
    }
    return TCheck::Done;
}

// Back from the import's result to the filling view, which shows the saved
// wages.
bool ShowsTheSavedWages(TWalk& w) {
    int row = -1;
    const QString saved = QString::fromUtf8(kRows[0].Name);
    return !Result(w) && ViewIs(w, "TFrm_YKYJView_ReportFill") &&
           (GridWith(w.CurrentView(), saved, 2, row) || GridWith(w.CurrentView(), saved, 1, row));
}

// The wage item opened on the import wizard, the workbook imported: one
// row refused with its reason, the two good rows saved.
std::vector<TStep> ImportTheWages() {
    return {
        AnswersBoxes(Do("wage-item", "正常工资薪金所得：本月还没有数据，使用导入向导",
                        [](TWalk& w) {
                            int row = -1;
                            if (QAbstractItemView* grid = GridWith(w.CurrentView(), QStringLiteral("正常工资薪金所得"), 0, row))
                                ClickCell(grid, row, 0);
                        },
                        OffersTheImportWizard)),
        Do("import-option", "标准模板导入", ImportTheStandardTemplate,
           Until([](TWalk& w) { return qobject_cast<QFileDialog*>(w.ModalDialog()) != nullptr; })),
        AnswersBoxes(Do("import-file", "选择 openpyxl 写的工资表", OpenTheWorkbook, ShowsTheImportsResult)),
        Do("import-refused", "信息有误：负数工资被拒绝，写明原因", PointAtTheRefusedIncome, TellsWhyTheRowIsRefused),
        Do("import-correct", "信息正确", [](TWalk& w) { Press(w.Find("btnSucc", Result(w))); },
           Until([](TWalk& w) { return w.Find("btnSaveData", Result(w)) != nullptr; })),
        AnswersBoxes(Do("import-saved", "提交数据：两人的工资保存",
                        [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnSaveData", Result(w)))); },
                        SavesTheTwoGoodRows)),
        Do("import-done", "完成：回到有误的一行，取消", [](TWalk& w) {
               QFile::remove(WorkbookPath());  // imported and saved: the scratch workbook goes
               w.Click(qobject_cast<QAbstractButton*>(w.Find("btnFinish", Result(w))));
               QTimer::singleShot(200, qApp, [&w] {
                   if (QWidget* result = Result(w))
                       w.Click(qobject_cast<QAbstractButton*>(w.Find("btnCancel", result)));
               });
           },
           Until(ShowsTheSavedWages)),
    };
}

// The button's menu: its item 导入数据.
bool OpensTheImportOfData(TWalk& w) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
            for (QAction* item : menu->actions())
                if (item->text().contains(QStringLiteral("导入数据"))) {
                    QMetaObject::invokeMethod(item, "trigger", Qt::QueuedConnection);
                    QMetaObject::invokeMethod(menu, "close", Qt::QueuedConnection);
                }
    return Modal(w, "TFrm_ImportConfig") != nullptr;
}

TCheck MadeZeroWages(TWalk& w, std::string& why) {
    if (QMessageBox* box = w.Box()) {
        if (!box->text().contains(QStringLiteral("已根据人员登记信息生成"))) {
            why = "生成零工资时的提示：" + box->text().toStdString();
            return TCheck::Failed;
        }
        w.Click(w.Button(QStringLiteral("确定"), box));
        w.Value("zero-made") = "1";
        return TCheck::Wait;
    }
    ConfirmDeductionHintOf(w);
    return w.Value("zero-made") == "1" && !w.ModalDialog() ? TCheck::Done : TCheck::Wait;
}

// The other employees given zero wages, then back to the return.
std::vector<TStep> ZeroWagesForTheOthers() {
    return {
        Do("zero-wages", "导入 → 导入数据：其余人员",
           [](TWalk& w) { w.Click(w.Button(QStringLiteral("导入"), w.CurrentView())); }, Until(OpensTheImportOfData)),
        AnswersBoxes(Do("zero-wages-made", "生成零工资记录：每位雇员都有本月工资",
                        [](TWalk& w) {
                            QWidget* dialog = Modal(w, "TFrm_ImportConfig");
                            for (QRadioButton* option : dialog->findChildren<QRadioButton*>())
                                if (option->text().contains(QStringLiteral("生成零工资记录"))) option->click();
                            w.Click(w.Button(QStringLiteral("立即生成数据"), dialog));
                        },
                        MadeZeroWages)),
        Do("back-to-return", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main") && StepButton(w, "SKJS"); })),
    };
}

}  // namespace

KV_WALK_ROAD(90, "次月工资表导入与申报") {
    std::vector<TStep> steps = ToTheNextMonthsReturn();
    // From the return's view on, the steps may meet the year's notice.
    const size_t firstInTheReturn = steps.size();
    steps = Steps({std::move(steps), ImportTheWages(), ZeroWagesForTheOthers(), {Calculate("month2-calculate")},
                   FileAndFetchFeedback("month2", 3)});
    // The year's notice comes when the wage view's start finds the year
    // open, which it asks the tax office: on any later step of the month.
    for (size_t k = firstInTheReturn; k < steps.size(); ++k) steps[k] = PastTheYearsList(std::move(steps[k]));
    return steps;
}

}  // namespace kvwalk
