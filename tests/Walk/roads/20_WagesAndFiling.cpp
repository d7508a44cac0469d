// The month's return: from the staff list to the return, a wage typed for
// the new employee in the record editor, the tax calculated, the return
// filed and its feedback fetched.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <vector>

#include "WalkWidgets.h"

namespace kvwalk {
namespace {

constexpr const char* kNewName = "钱多多";  // the employee the staff road added

bool ViewIs(TWalk& w, const char* name) {
    QWidget* view = w.CurrentView();
    return view && (view->objectName() == QLatin1String(name) || view->findChild<QWidget*>(name));
}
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
// Every text the view shows in its labels.
QString Shown(QWidget* root) {
    QString all;
    if (root)
        for (QLabel* l : root->findChildren<QLabel*>())
            if (l->isVisible()) all += l->text() + " ";
    return all;
}
void Press(QWidget* w) {
    if (!w) return;
    QTimer::singleShot(0, w, [w] { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); });
}
// Waits for the dialog of that name and presses its button.
// A step that answers the boxes it meets itself.
TStep Boxed(TStep s, bool) {
    s.BoxesAllowed = true;
    return s;
}
TStep Dismiss(std::string id, std::string caption, const char* dialog, QString button) {
    TStep s = Do(std::move(id), std::move(caption), nullptr, [dialog, button](TWalk& w, std::string&) {
        QWidget* modal = w.ModalDialog();
        if (!modal || modal->objectName() != QLatin1String(dialog)) return TCheck::Wait;
        w.Click(w.Button(button, modal));
        return TCheck::Done;
    });
    s.BoxesAllowed = true;
    return s;
}
// The step button of the return's main view (1 to 4).
QWidget* StepButton(TWalk& w, const char* key) { return w.Find(QString("btn") + key, w.CurrentView()); }

}  // namespace

KV_WALK_ROAD(20, "工资与申报") {
    return {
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
        Dismiss("deduction-hint", "专项附加扣除下载提示：确定", "Tfrm_ZxfjkcHint", QStringLiteral("确定")),
        Do("wage-listed", "列表中有新人员的工资", nullptr,
           Until([](TWalk& w) {
               int row = -1;
               return GridWith(w.CurrentView(), QString::fromUtf8(kNewName), 2, row) ||
                      GridWith(w.CurrentView(), QString::fromUtf8(kNewName), 1, row);
           })),
        Do("back-to-return", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJView_Main") && StepButton(w, "SKJS"); })),
        // A company new to the office has no earlier month there: the
        // calculation says so, and the clerk goes on.
        Boxed(Do("calculate", "2 税款计算：显示应补（退）税额", [](TWalk& w) { Press(StepButton(w, "SKJS")); },
                 [](TWalk& w, std::string& why) {
                     if (QMessageBox* box = w.Box()) {
                         if (!box->text().contains(QStringLiteral("如果是新登记注册单位，可忽略本提示"))) {
                             why = "计算时的提示：" + box->text().toStdString();
                             return TCheck::Failed;
                         }
                         w.Click(w.Button(QStringLiteral("确定"), box));
                         return TCheck::Wait;
                     }
                     if (w.ModalDialog() || !ViewIs(w, "Tfrm_YKYJCalcTax")) return TCheck::Wait;
                     return Shown(w.CurrentView()).contains(QStringLiteral("应补")) ? TCheck::Done : TCheck::Wait;
                 }),
              true),
        Do("declare-view", "4 申报表报送", [](TWalk& w) { Press(StepButton(w, "SBBBS")); },
           Until([](TWalk& w) { return ViewIs(w, "Tfrm_YKYJReportDeclare"); })),
        Boxed(Do("declare", "发送申报",
                 [](TWalk& w) { w.Click(w.Button(QStringLiteral("发送申报"), w.CurrentView())); },
                 [](TWalk& w, std::string& why) {
                     if (QMessageBox* box = w.Box()) {
                         const QString text = box->text();
                         if (text.startsWith(QStringLiteral("申报失败")) || text.contains(QStringLiteral("不能申报"))) {
                             why = "申报被拒绝：" + text.toStdString();
                             return TCheck::Failed;
                         }
                         // The usage report is declined; every other question is answered yes.
                         const bool report = text.contains(QStringLiteral("使用情况报告"));
                         for (const char* caption : report ? std::vector<const char*>{"否", "不同意", "不发送", "取消"}
                                                           : std::vector<const char*>{"是", "确定"})
                             if (QAbstractButton* b = w.Button(QString::fromUtf8(caption), box)) {
                                 w.Click(b);
                                 break;
                             }
                         return TCheck::Wait;
                     }
                     if (w.ModalDialog()) return TCheck::Wait;
                     return Shown(w.CurrentView()).contains(QStringLiteral("申报成功")) ||
                                    w.Button(QStringLiteral("获取反馈"), w.CurrentView())
                                ? TCheck::Done
                                : TCheck::Wait;
                 }),
              true),
        Boxed(Do("feedback", "获取反馈：申报成功",
                 [](TWalk& w) {
                     if (QAbstractButton* b = w.Button(QStringLiteral("获取反馈"), w.CurrentView())) w.Click(b);
                 },
                 [](TWalk& w, std::string&) {
                     if (QMessageBox* box = w.Box()) {
                         w.Click(w.Button(QStringLiteral("确定"), box));
                         return TCheck::Wait;
                     }
                     if (w.ModalDialog() || !Shown(w.CurrentView()).contains(QStringLiteral("申报成功")))
                         return TCheck::Wait;
                     bool filed = false;
                     for (const std::string& path : w.ReceivedPaths()) filed = filed || path.find("ND002") != std::string::npos;
                     return filed ? TCheck::Done : TCheck::Wait;
                 }),
              true),
    };
}

}  // namespace kvwalk
