// The special additional deductions: the list 专项附加扣除信息采集 opened
// from the menu, the new employee's child typed into the per-taxpayer
// editor cell by cell, saved, submitted to the tax office and fed back.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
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

constexpr const char* kChild = "钱小宝";
const std::string kChildNumber = ResidentNumber("33020320160315002");

QWidget* Children(TWalk& w) { return w.Find("Tfrm_ZXFJKCZNJYEdit", DeductionEditor(w)); }
QAbstractItemView* ChildGrid(TWalk& w) {
    QWidget* kind = Children(w);
    for (QAbstractItemView* grid : kind ? kind->findChildren<QAbstractItemView*>() : QList<QAbstractItemView*>())
        if (grid->isVisible() && grid->objectName() != QLatin1String("vstFixed") && grid->model() &&
            grid->model()->columnCount() > 10)
            return grid;
    return nullptr;
}

// The children's grid's columns by what they hold.
enum TChildColumn { cName = 1, cRelation, cIDType, cIDNumber, cBirth, cNationality, cStage = 8, cStudyFrom,
                    cStudyCountry = 12, cSchool, cShare };

TStep ChildCell(const char* id, const char* caption, int column, TCellInput input, QString value, QString shows = {}) {
    return EditCell(id, caption, [](TWalk& w) { return ChildGrid(w); }, 0, column, input, std::move(value),
                    std::move(shows));
}

}  // namespace

KV_WALK_ROAD(50, "专项附加扣除") {
    std::vector<TStep> steps = {
        OpenDeductionList("deduction-list"),
        Do("deduction-editor", "添加：专项附加扣除信息窗口",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnAdd", w.CurrentView()))); },
           Until([](TWalk& w) { return DeductionEditor(w) && w.Find("edtZZHM", DeductionEditor(w)); })),
        Do("deduction-person-search", "证件号码：输入", [](TWalk& w) { Press(w.Find("edtZZHM", DeductionEditor(w))); },
           Until([](TWalk&) { return SearchPopup() != nullptr; })),
        Do("deduction-person-typed", "证件号码",
           [](TWalk&) { TypeInto(SearchPopup()->findChild<QLineEdit*>(), QString::fromStdString(kWalkEmployeeNumber)); },
           Until([](TWalk&) {
               int row = -1;
               return RowContaining(SearchPopup(), QString::fromStdString(kWalkEmployeeNumber), row) != nullptr;
           })),
        Do("deduction-person-chosen", "选中新人员",
           [](TWalk&) {
               int row = -1;
               if (QAbstractItemView* list = RowContaining(SearchPopup(), QString::fromStdString(kWalkEmployeeNumber), row))
                   ClickCell(list, row, 0);
           },
           [](TWalk& w, std::string& why) {
               if (SearchPopup() || !DeductionEditor(w)) return TCheck::Wait;
               const QString shown = Shown(DeductionEditor(w)) + EditText(w.Find("edtZZLX", DeductionEditor(w)));
               if (!shown.contains(QStringLiteral("居民身份证"))) {
                   why = "选中人员后证件类型应显示居民身份证：" + shown.toStdString();
                   return TCheck::Failed;
               }
               return TCheck::Done;
           }),
        Do("deduction-children-tab", "子女教育", [](TWalk& w) { Press(w.Find("btnZNJY", DeductionEditor(w))); },
           Until([](TWalk& w) { return ChildGrid(w) != nullptr; })),
        Do("deduction-child-row", "新增一行",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnAdd", Children(w)))); },
           Until([](TWalk& w) { return ChildGrid(w) && ChildGrid(w)->model()->rowCount() == 1; })),
        ChildCell("child-name", "子女姓名", cName, TCellInput::Typed, QString::fromUtf8(kChild)),
        ChildCell("child-relation", "关系：子", cRelation, TCellInput::Chosen, QStringLiteral("子")),
        ChildCell("child-id-type", "证件类型：居民身份证", cIDType, TCellInput::Chosen, QStringLiteral("居民身份证")),
        // The birth date and the nationality follow from a resident card's number.
        ChildCell("child-id-number", "证件号码（出生日期随之填入）", cIDNumber, TCellInput::Typed,
                  QString::fromStdString(kChildNumber)),
        Do("child-born", "出生日期与国籍已填", nullptr,
           [](TWalk& w, std::string& why) {
               const QString born = CellText(ChildGrid(w), 0, cBirth), nation = CellText(ChildGrid(w), 0, cNationality);
               if (!born.startsWith(QStringLiteral("2016-03-15")) || nation.isEmpty()) {
                   why = "出生日期应为2016-03-15、国籍应已填：" + born.toStdString() + " " + nation.toStdString();
                   return TCheck::Failed;
               }
               return TCheck::Done;
           }),
        ChildCell("child-stage", "当前受教育阶段：义务教育", cStage, TCellInput::Chosen, QStringLiteral("义务教育")),
        ChildCell("child-study-from", "受教育日期起 2022-09", cStudyFrom, TCellInput::Dated, QStringLiteral("2022-09")),
        // The drop-down lists the short names; the cell shows the full one.
        ChildCell("child-country", "就读国家(地区)：中国", cStudyCountry, TCellInput::Searched, QStringLiteral("中国"),
                  QStringLiteral("中华人民共和国")),
        ChildCell("child-school", "就读学校名称", cSchool, TCellInput::Typed, QStringLiteral("宁波市实验小学")),
        ChildCell("child-share", "本人扣除比例 100", cShare, TCellInput::Chosen, QStringLiteral("100")),
        Do("deduction-save", "保存",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnSave", DeductionEditor(w)))); }, nullptr),
        Answer("deduction-saved", "保存成功", QStringLiteral("保存成功")),
        Do("deduction-editor-closed", "关闭编辑窗口",
           [](TWalk& w) { w.Click(qobject_cast<QAbstractButton*>(w.Find("btnCancel", DeductionEditor(w)))); },
           [](TWalk& w, std::string& why) {
               if (DeductionEditor(w)) return TCheck::Wait;
               int row = -1;
               QAbstractItemView* grid = ListRowOf(w, row);
               if (!grid) return TCheck::Wait;
               if (CellText(grid, row, kListChildren) != QStringLiteral("1")) {
                   why = "列表中新人员的子女教育应为1：" + CellText(grid, row, kListChildren).toStdString();
                   return TCheck::Failed;
               }
               return TCheck::Done;
           }),
    };
    for (TStep& step : SubmitListedPerson("deduction")) steps.push_back(std::move(step));
    return steps;
}

}  // namespace kvwalk
