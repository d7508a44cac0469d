// The deductions' batch import: the template saved from "导入" / "模板下载",
// filled by a second program (openpyxl) with the new employee's parent and,
// in a second workbook, two faulty children; the folder imported through
// "导入" / "导入文件" with its progress and result, which names every faulty
// row; the list shows the parent once the run has ended.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>

#include "DeductionSteps.h"
#include "ReturnSteps.h"
#include "WalkWidgets.h"

namespace kvwalk {
namespace {

// A folder of this run for the template and the workbooks the clerk fills.
QString ClerkFolder() { return QDir::temp().filePath(QStringLiteral("kvwalk-deductions-%1").arg(QCoreApplication::applicationPid())); }
QString TemplateCopy() { return ClerkFolder() + QStringLiteral("/模版/专项附加扣除导入"); }
QString Workbooks() { return ClerkFolder() + QStringLiteral("/填好的 模版"); }

// The downloaded template with the front page and one parent filled in,
// saved into the workbooks' folder, and a second copy with two faulty
// children; the reason when it failed. The parent's nationality is the
// short name the editor's list offers; the code columns must carry their
// drop-down lists.
std::string FillTemplate(const QString& year) {
    static const char* const kScript = R"(
import sys, openpyxl
templ, out, faulty, year, zzhm, parent, child1, child2 = sys.argv[1:9]
wb = openpyxl.load_workbook(templ)
lists = [str(v.sqref) for v in wb["赡养老人支出"].data_validations.dataValidation]
if not any(r.startswith("F5:") for r in lists):
    sys.exit("模板【赡养老人支出】的【关系】列没有下拉列表：" + " ".join(lists))
f = wb["首页"]; f["D1"] = year; f["D2"] = "居民身份证"; f["J2"] = zzhm; f["D6"] = "无"
s = wb["赡养老人支出"]; s["C2"] = "是"
s["B5"] = "钱老伯"; s["C5"] = "居民身份证"; s["D5"] = parent; s["E5"] = "中国"; s["F5"] = "父母"
s["G5"] = "1955-04-12"
wb.save(out)
wb = openpyxl.load_workbook(templ)
f = wb["首页"]; f["D1"] = year; f["D2"] = "居民身份证"; f["J2"] = zzhm; f["D6"] = "无"
c = wb["子女教育支出"]
c["C3"] = "钱小"; c["E3"] = child1
c["B4"] = "子"; c["C4"] = "钱二"; c["D4"] = "居民身份证"; c["E4"] = child2; c["G4"] = "火星"
wb.save(faulty)
)";
    QDir().mkpath(Workbooks());
    QProcess python;
    // The Debian interpreter, where python3-openpyxl is installed.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kScript), TemplateCopy() + QStringLiteral(".xlsx"),
                  Workbooks() + QStringLiteral("/钱多多.xlsx"), Workbooks() + QStringLiteral("/钱多多的子女.xlsx"), year,
                  QString::fromStdString(kWalkEmployeeNumber), QString::fromStdString(ResidentNumber("33020319550412101")),
                  QString::fromStdString(ResidentNumber("33020320150101441")),
                  QString::fromStdString(ResidentNumber("33020320160101442"))});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return "openpyxl 未能填写模板：" + python.readAllStandardError().toStdString();
    return {};
}

QString DeductionYear(TWalk& w) {
    auto* year = qobject_cast<QLabel*>(w.Find("lblYear", w.CurrentView()));
    return year ? year->text() : QString();
}

QProgressDialog* Progress() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(top); p && p->isVisible()) return p;
    return nullptr;
}

// The run's result: the parent taken, and each faulty child named.
const QStringList kImportFaults = {QStringLiteral("共读取[2]个Excel文件，其中[1]个文件导入成功，[1]个文件导入失败"),
                                   QStringLiteral("【明细行1】的【关系】未填写"),
                                   QStringLiteral("【明细行2】的【国籍(地区)】不是有效的国籍地区")};

}  // namespace

KV_WALK_ROAD(51, "专项附加扣除导入") {
    std::vector<TStep> steps = {
        Do("template-download", "导入：模板下载",
           [](TWalk& w) {
               QDir(ClerkFolder()).removeRecursively();
               QDir().mkpath(ClerkFolder() + QStringLiteral("/模版"));
               ImportMenu(w, QStringLiteral("模板下载"));
           },
           // Shown once it lists the clerk's home (in Chinese, dates too).
           Until([](TWalk& w) { return FileDialogListed(w); })),
        // The name without its extension: the download adds it.
        Do("template-save", "保存到所选文件夹", [](TWalk& w) { ChooseInFileDialog(w, TemplateCopy()); },
           Until([](TWalk& w) { return !FileDialog(w); })),
        Answer("template-saved", "模板下载成功", QStringLiteral("专项附加扣除信息导入模板下载成功！")),
        Do("template-filled", "填写模板：新人员的父亲（另一程序）", nullptr,
           [](TWalk& w, std::string& why) {
               if (!QFile::exists(TemplateCopy() + QStringLiteral(".xlsx"))) {
                   why = "模板没有保存到所选位置";
                   return TCheck::Failed;
               }
               why = FillTemplate(DeductionYear(w));
               return why.empty() ? TCheck::Done : TCheck::Failed;
           }),
        Do("import-folder", "导入：导入文件", [](TWalk& w) { ImportMenu(w, QStringLiteral("导入文件")); },
           Until([](TWalk& w) { return FileDialog(w) != nullptr; })),
        AnswersBoxes(Do("import-progress", "选择文件夹：导入进度",
                        [](TWalk& w) { ChooseInFileDialog(w, Workbooks()); },
                        [](TWalk& w, std::string& why) {
                            if (FileDialog(w)) return TCheck::Wait;
                            if (QMessageBox* box = w.Box(); box && box->windowTitle() != QStringLiteral("导入")) {
                                why = "选择文件夹后的提示：" + box->text().toStdString();
                                return TCheck::Failed;
                            }
                            // The run may be over before its progress is seen.
                            return Progress() || w.Box() ? TCheck::Done : TCheck::Wait;
                        })),
        ReadResult("import-result", "导入结果：一个文件导入成功，另一个的每个错误行都列出",
                   QStringLiteral("导入"), {}, kImportFaults),
        Do("import-listed", "列表重新加载：新人员有赡养老人信息", nullptr,
           [](TWalk& w, std::string& why) {
               if (w.ModalDialog()) return TCheck::Wait;
               int row = -1;
               QAbstractItemView* grid = ListRowOf(w, row);
               if (!grid || CellText(grid, row, kListElderly) != QStringLiteral("1")) return TCheck::Wait;
               if (CellText(grid, row, kListChildren) != QStringLiteral("1")) {
                   why = "导入后子女教育应仍为1：" + CellText(grid, row, kListChildren).toStdString();
                   return TCheck::Failed;
               }
               QDir(ClerkFolder()).removeRecursively();
               return TCheck::Done;
           }),
    };
    // The imported parent is the office's only once submitted and fed back.
    for (TStep& step : SubmitListedPerson("import")) steps.push_back(std::move(step));
    return steps;
}

}  // namespace kvwalk
