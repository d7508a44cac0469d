// "导出": whether a schedule goes out as a list in the import template's
// layout or as the standard form, and to which file. Exports are .xlsx: a
// chosen name that does not end in ".xlsx" (any case) gets it appended.
#pragma once

#include <QPushButton>
#include <QRadioButton>

#include "f_CommonIntf.h"
#include "f_KitDialog.h"

namespace kv {

class Tfrm_ExportFBInfo : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_ExportFBInfo(const std::string& title, const std::string& filter, IExportInfo* info,
                      QWidget* parent = nullptr);

    QRadioButton *RBtnListExport, *RBtnStandExport;
    QPushButton *btnOk, *btnCancel;
    IExportInfo* Info() const { return info_.get(); }
    // Asks for the file; closes with OK once a usable one is chosen.
    void OkClick();

    // The name with ".xlsx" unless it ends so already.
    static std::string XlsxName(const std::string& fileName);

private:
    std::string title_, filter_;
    IPtr<IExportInfo> info_;
};

// 0 when the user chose a file (info then holds it and the kind), -1 on
// cancel or error (info unchanged). A nil info gets a new one.
int ShowExportFBOption(const std::string& title, IPtr<IExportInfo>& info, const std::string& filter);

}  // namespace kv
