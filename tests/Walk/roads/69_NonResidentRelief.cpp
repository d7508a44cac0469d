// The non-residents' schedules as the demo left them filled in:
// 非居民所得申报, 附表填写, the relief schedule opened from its 填写, the
// treaty tab with the dividend's record, the treaty record opened and read
// field by field, closed with 取消 and nothing changed, and back to the
// return's steps; then the equity-transfer list from its 填写, the
// seller's record opened in the editor by a double click on its row, read,
// and back through the list to the return's steps.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

constexpr const char* kTreatyDialog = "TfrmFJMSSXDMXEdit";
// The schedules' lines of 附表填写.
constexpr const char* kRelief = "减免事项附报表";
constexpr const char* kEquity = "个人股东股权转让信息表";
constexpr int kStateColumn = 9;  // the treaty grid's 填写状态

bool InFJM(TWalk& w) { return ViewIs(w, "TFrmFJMMgr"); }
bool InRelief(TWalk& w) { return ViewIs(w, "TfrmFJMJMSXMgr"); }
bool InEquityList(TWalk& w) { return ViewIs(w, "Tfrm_GQZRFBMain"); }
bool InEquityEditor(TWalk& w) { return ViewIs(w, "Tfrm_GQZRFBEditor"); }

// The demo's share sale: its seller's row in the list, the company he sold
// shares in.
constexpr const char* kSeller = "John Smith";
constexpr const char* kSoldCompany = "宁波甬江精密机械有限公司";
constexpr int kSellerColumn = 1;  // the list's 姓名

// The schedule's line of 附表填写 reads 已填写; the state it reads else.
TCheck ScheduleFilled(TWalk& w, const char* schedule, std::string& why) {
    int row = -1;
    QAbstractItemView* grid = InFJM(w) ? GridWith(w.CurrentView(), QString::fromUtf8(schedule), 0, row) : nullptr;
    if (!grid) return TCheck::Wait;
    const QString state = grid->model()->index(row, 1, grid->rootIndex()).data().toString();
    if (state == QStringLiteral("已填写")) return TCheck::Done;
    why = std::string(schedule) + "的填写状态为：" + state.toStdString();
    return TCheck::Failed;
}

// Posted: the schedule opened from its line's 填写.
void OpenSchedule(TWalk& w, const char* schedule) {
    int row = -1;
    if (QAbstractItemView* grid = GridWith(w.CurrentView(), QString::fromUtf8(schedule), 0, row)) ClickCell(grid, row, 3);
}

QAbstractItemView* SellerRow(TWalk& w, int& row) {
    return InEquityList(w) ? GridWith(w.CurrentView(), QString::fromUtf8(kSeller), kSellerColumn, row) : nullptr;
}

QWidget* TreatyDialog(TWalk& w) {
    QWidget* dialog = w.ModalDialog();
    return dialog && dialog->objectName() == QLatin1String(kTreatyDialog) ? dialog : nullptr;
}

// The text a control of the dialog shows: an edit's, a list's chosen
// line, a label's, or what the kit's search box and address picker paint
// (their "text" and "shownText").
QString TextOf(QWidget* dialog, const char* name) {
    QWidget* w = dialog ? dialog->findChild<QWidget*>(name) : nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (!w) return {};
    const QVariant shown = w->property("shownText");
    return shown.isValid() ? shown.toString() : w->property("text").toString();
}

// The dividend's treaty record in the treaty grid; its row in row.
QAbstractItemView* TreatyRow(TWalk& w, int& row) {
    return InRelief(w) ? GridWith(w.CurrentView(), QStringLiteral("Anna Berg"), 1, row) : nullptr;
}

// The record reads as the demo filled it; the first field off is the reason.
TCheck TreatyFields(TWalk& w, std::string& why) {
    QWidget* dialog = TreatyDialog(w);
    if (!dialog) return TCheck::Wait;
    // The province list comes from a worker; till then the dialog cannot close.
    QAbstractButton* cancel = w.Button(QStringLiteral("取消"), dialog);
    if (!cancel) return TCheck::Wait;
    const std::pair<const char*, QString> fields[] = {
        {"lblXM", QStringLiteral("Anna Berg")},
        {"edtXMZW", QStringLiteral("安娜·伯格")},
        {"edtLXDH", QStringLiteral("0574-87654321")},
        {"vlcEdtLXDZ_SHENG", QStringLiteral("浙江省/宁波市/海曙区")},
        {"edtXXDZ", QStringLiteral("中山西路100号")},
        {"cbbEdtJMG_DQ", QStringLiteral("瑞典王国")},
        {"edtJMG_MC", QStringLiteral("Anna Berg")},
        {"edtJMG_NSRSBH", QStringLiteral("19820301-1234")},
        {"edtJMG_DZYX", QStringLiteral("anna.berg@example.se")},
        {"cbxSSXDMC", QStringLiteral("中华人民共和国政府和瑞典王国政府关于对所得避免双重征税和防止偷漏税的协定")},
        {"cbxXDNR", QStringLiteral("股息")},
        {"edtSRE", QStringLiteral("5000.00")},
        {"edtJMSE", QStringLiteral("500.00")},
        {"cbxSFQDZM", QStringLiteral("是")},
        {"cbxZCBH", QStringLiteral("第二条")},
    };
    for (const auto& [name, expected] : fields) {
        const QString shown = TextOf(dialog, name);
        if (shown == expected) continue;
        why = std::string(name) + " 显示【" + shown.toStdString() + "】，应为【" + expected.toStdString() + "】";
        return TCheck::Failed;
    }
    return TCheck::Done;
}

}  // namespace

KV_WALK_ROAD(69, "非居民附表填写") {
    return {
        Do("relief-fjm", "非居民所得申报", [](TWalk& w) { w.Menu(QStringLiteral("非居民所得申报")); },
           Until([](TWalk& w) { return InFJM(w) && StepButton(w, "TXFB"); })),
        Do("relief-schedules", "附表填写：减免事项附报表已填写", [](TWalk& w) { Press(StepButton(w, "TXFB")); },
           [](TWalk& w, std::string& why) { return ScheduleFilled(w, kRelief, why); }),
        Do("relief-open", "填写：减免事项附表", [](TWalk& w) { OpenSchedule(w, kRelief); },
           Until([](TWalk& w) {
               int row = -1;
               return InRelief(w) && GridWith(w.CurrentView(), QStringLiteral("John Smith"), 1, row);
           })),
        Do("relief-treaties", "税收协定：股息的协定记录已填写",
           [](TWalk& w) { Press(w.Find(QStringLiteral("btnSSXD"), w.CurrentView())); },
           [](TWalk& w, std::string& why) {
               int row = -1;
               QAbstractItemView* grid = TreatyRow(w, row);
               if (!grid) return TCheck::Wait;
               const QString state = grid->model()->index(row, kStateColumn, grid->rootIndex()).data().toString();
               if (state == QStringLiteral("已填写")) return TCheck::Done;
               why = "税收协定记录的填写状态为：" + state.toStdString();
               return TCheck::Failed;
           }),
        Do("relief-treaty", "打开协定记录：各项如演示所填",
           [](TWalk& w) {
               int row = -1;
               if (QAbstractItemView* grid = TreatyRow(w, row)) DoubleClickCell(grid, row, 1);
           },
           TreatyFields),
        Do("relief-treaty-cancel", "取消：记录不变",
           [](TWalk& w) { w.Click(w.Button(QStringLiteral("取消"), TreatyDialog(w))); },
           [](TWalk& w, std::string& why) {
               if (w.ModalDialog()) return TCheck::Wait;
               int row = -1;
               QAbstractItemView* grid = TreatyRow(w, row);
               if (!grid) return TCheck::Wait;
               const QString state = grid->model()->index(row, kStateColumn, grid->rootIndex()).data().toString();
               if (state == QStringLiteral("已填写")) return TCheck::Done;
               why = "取消后记录的填写状态为：" + state.toStdString();
               return TCheck::Failed;
           }),
        Do("relief-back", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) { return !InRelief(w); })),
        Do("equity-schedules", "附表填写：个人股东股权转让信息表已填写", [](TWalk& w) { Press(StepButton(w, "TXFB")); },
           [](TWalk& w, std::string& why) { return ScheduleFilled(w, kEquity, why); }),
        Do("equity-open", "填写：个人股东股权转让信息表", [](TWalk& w) { OpenSchedule(w, kEquity); },
           Until([](TWalk& w) {
               int row = -1;
               return SellerRow(w, row) != nullptr;
           })),
        Do("equity-editor", "双击股权转让记录：编辑页显示所售股权的企业",
           [](TWalk& w) {
               int row = -1;
               if (QAbstractItemView* grid = SellerRow(w, row)) DoubleClickCell(grid, row, kSellerColumn);
           },
           [](TWalk& w, std::string& why) {
               if (!InEquityEditor(w)) return TCheck::Wait;
               const QString company = TextOf(w.CurrentView(), "edt_BTZQYMC");
               if (company == QString::fromUtf8(kSoldCompany)) return TCheck::Done;
               why = "被投资企业名称显示【" + company.toStdString() + "】";
               return company.isEmpty() ? TCheck::Wait : TCheck::Failed;
           }),
        Do("equity-editor-back", "返回：股权转让信息表",
           [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) {
               int row = -1;
               return !InEquityEditor(w) && SellerRow(w, row) != nullptr;
           })),
        Do("equity-back", "返回", [](TWalk& w) { w.Click(w.Button(QStringLiteral("返回"), w.CurrentView())); },
           Until([](TWalk& w) { return InFJM(w); })),
    };
}

}  // namespace kvwalk
