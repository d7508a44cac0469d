// The month's return: from the staff list to the return, a wage typed for
// the new employee in the record editor, the tax calculated, the return
// filed and its feedback fetched. Asked to pay at once, the clerk says yes:
// the payment platform's view lists the month's return as owed, and the
// clerk goes back to the return (it is paid by agreement later).
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

constexpr const char* kNewName = "钱多多";  // the employee the staff road added

QWidget* Editor(TWalk& w) {
    QWidget* modal = w.ModalDialog();
    return modal && modal->objectName() == QLatin1String("TFrm_YJYKReportEdit") ? modal : nullptr;
}
// The drop-down of a search box, while it shows.
QWidget* SearchPopup() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && QLatin1String(top->metaObject()->className()) == QLatin1String("kv::Tfrm_IntelligentSearchPop"))
            return top;
    return nullptr;
}
}  // namespace

KV_WALK_ROAD(20, "工资与申报") {
    std::vector<TStep> steps{
        Do("next-step", "下一步，报表填写",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnSBBBS"))); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main"); })),
        Do("wage-item", "打开正常工资薪金所得",
           [](TWalk& w) {
               int row = -1;
               if (QAbstractItemView* grid = GridWith(w.CurrentView(), QStringLiteral("正常工资薪金所得"), 0, row))
                   ClickCell(grid, row, 0);
           },
           Until([](TWalk& w) {
               return ViewIs(w, "TFrm_YKYJView_ReportFill") && w.Button(QStringLiteral("添加"), w.CurrentView());
           })),
        // The months before are filed: the wizard offers to copy November's wages.
        Do("copy-offered", "导入 › 导入数据：可复制上月当期数据",
           [](TWalk& w) {
               ButtonMenuEntry(qobject_cast<QPushButton*>(w.Find("pc_Import", w.CurrentView())), QStringLiteral("导入数据"));
           },
           [](TWalk& w, std::string& why) {
               QWidget* modal = w.ModalDialog();
               if (!modal || modal->objectName() != QLatin1String("TFrm_ImportConfig")) return TCheck::Wait;
               for (QRadioButton* option : modal->findChildren<QRadioButton*>())
                   if (option->text().contains(QStringLiteral("复制上月当期数据")) && !option->isEnabled()) {
                       why = "复制上月不可用";
                       return TCheck::Failed;
                   }
               for (QLabel* tip : modal->findChildren<QLabel*>())
                   if (tip->isVisible() && tip->text().contains(QStringLiteral("暂无上月数据"))) {
                       why = "提示：" + tip->text().toStdString();
                       return TCheck::Failed;
                   }
               return TCheck::Done;
           }),
        Do("copy-closed", "取消", [](TWalk& w) { w.Click(w.Button(QStringLiteral("取消"), w.ModalDialog())); },
           Until([](TWalk& w) {
               // The view's reminder of the deductions comes with its reload.
               QWidget* modal = w.ModalDialog();
               if (modal && modal->objectName() == QLatin1String("Tfrm_ZxfjkcHint")) w.Click(w.Button(QStringLiteral("确定"), modal));
               return !modal && ViewIs(w, "TFrm_YKYJView_ReportFill");
           })),
        Do("wage-editor", "添加", [](TWalk& w) { w.Click(w.Button(QStringLiteral("添加"), w.CurrentView())); },
           Until([](TWalk& w) { return Editor(w) != nullptr; })),
        Do("person-search", "选择人员：输入姓名",
           [](TWalk& w) { Press(w.Find("edtXM", Editor(w))); },
           Until([](TWalk& w) { return SearchPopup() != nullptr; })),
        Do("person-typed", "姓名", [](TWalk&) { TypeInto(SearchPopup()->findChild<QLineEdit*>(), QString::fromUtf8(kNewName)); },
           Until([](TWalk&) {
               QWidget* popup = SearchPopup();
               int row = -1;
               return popup && GridWith(popup, QString::fromUtf8(kNewName), 0, row);
           })),
        Do("person-chosen", "选中人员",
           [](TWalk&) {
               int row = -1;
               if (QAbstractItemView* list = GridWith(SearchPopup(), QString::fromUtf8(kNewName), 0, row))
                   ClickCell(list, row, 0);
           },
           Until([](TWalk& w) { return !SearchPopup() && Editor(w); })),
        Do("wage-typed", "本期收入 12000",
           [](TWalk& w) { TypeInto(w.Find("edtSRE_GZXJ", Editor(w)), QStringLiteral("12000")); },
           Until([](TWalk& w) {
               QLineEdit* income = EditOf(w.Find("edtSRE_GZXJ", Editor(w)));
               return income && income->text().startsWith(QStringLiteral("12000"));
           })),
        Do("wage-save", "保存", [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnSave", Editor(w)))); },
           nullptr),
        Answer("wage-saved", "新增成功", QStringLiteral("新增成功")),
        Do("wage-editor-closed", "关闭编辑窗口",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnCancel", Editor(w)))); },
           Until([](TWalk& w) { return !Editor(w); })),
        Do("wage-listed", "列表中有新人员的工资", nullptr,
           Until([](TWalk& w) {
               // The reminder of the deductions, when the reload brings it again.
               QWidget* modal = w.ModalDialog();
               if (modal && modal->objectName() == QLatin1String("Tfrm_ZxfjkcHint")) {
                   w.Click(w.Button(QStringLiteral("确定"), modal));
                   return false;
               }
               int row = -1;
               return GridWith(w.CurrentView(), QString::fromUtf8(kNewName), 2, row) ||
                      GridWith(w.CurrentView(), QString::fromUtf8(kNewName), 1, row);
           })),
        Do("back-to-return", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main") && StepButton(w, "SKJS"); })),
        Calculate("calculate"),
    };
    for (TStep& s : FileAndFetchFeedback("month", 1, TPayNow::AtOnce)) steps.push_back(std::move(s));
    return steps;
}

}  // namespace kvwalk
