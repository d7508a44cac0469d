#include "f_FrmExportFBInfo.h"

#include <QLabel>
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_KitFont.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

std::string Tfrm_ExportFBInfo::XlsxName(const std::string& fileName) {
    const std::string ext = ".xlsx";
    if (fileName.size() >= ext.size() && SameText(fileName.substr(fileName.size() - ext.size()), ext)) return fileName;
    return fileName + ext;
}

Tfrm_ExportFBInfo::Tfrm_ExportFBInfo(const std::string& title, const std::string& filter, IExportInfo* info,
                                     QWidget* parent)
    : TKitDialog(parent), title_(title), filter_(filter), info_(info) {
    SetTitle(QStringLiteral("导出"));
    SetModuleCode("FrmExportFBInfo");
    resize(480, 300);
    QWidget* client = ClientArea();
    auto* caption = new QLabel(QStringLiteral("请选择导出内容"), client);
    caption->setFont(KitFont());
    caption->setGeometry(40, 16, 300, 28);
    RBtnListExport = new QRadioButton(QStringLiteral("列表导出"), client);
    RBtnStandExport = new QRadioButton(QStringLiteral("标准表样导出"), client);
    const char* notes[] = {"根据导入模板格式导出，可在客户端导入。", "根据总局标准电子表样格式导出。"};
    int y = 52;
    int i = 0;
    for (QRadioButton* r : {RBtnListExport, RBtnStandExport}) {
        r->setFont(KitFont());
        r->setGeometry(40, y, 200, 26);
        auto* note = new QLabel(QString::fromUtf8(notes[i++]), client);
        note->setFont(KitFont(12));
        note->setStyleSheet("color: #999999;");
        note->setGeometry(64, y + 26, 360, 22);
        y += 60;
    }
    RBtnListExport->setChecked(true);
    btnOk = NewKitButton(QStringLiteral("确认"), pnl_Bottom, true);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    btnOk->move(268, 12);
    btnCancel->move(368, 12);
    connect(btnOk, &QPushButton::clicked, this, &Tfrm_ExportFBInfo::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_ExportFBInfo::OkClick() {
    std::string name = info_ ? info_->GetFileName() : std::string();
    if (!GetUIService()->SaveFileDialog(name, title_, "xlsx", filter_)) return;
    name = XlsxName(name);
    IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
    if (funcs && !funcs->CheckSaveFile(name)) return;
    if (funcs && funcs->IsFileInUse(name)) {
        GetUIService()->ShowInfo("\"" + std::filesystem::path(name).filename().string() + "\"" +
                                 "文件正在被使用，请先关闭该文件，再进行本操作。");
        return;
    }
    info_->SetFileName(name);
    info_->SetExportKind(RBtnListExport->isChecked() ? 0 : 1);
    accept();
}

int ShowExportFBOption(const std::string& title, IPtr<IExportInfo>& info, const std::string& filter) {
    TLogScope trace("ShowExportFBOption");
    try {
        IPtr<IExportInfo> target = info ? info : CreateExportInfo();
        if (!target) throw Exception("创建导出信息失败！");
        Tfrm_ExportFBInfo dialog(title, filter, target.get());
        if (dialog.ShowModal() != QDialog::Accepted) return -1;
        info = target;
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowExportFBOption]") + e.what());
        return -1;
    }
}

}  // namespace kv
