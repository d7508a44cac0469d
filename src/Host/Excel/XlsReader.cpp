// Reads a legacy .xls workbook through libfreexl into the same cells; dates
// come as "yyyy-MM-dd", numbers in their shortest form.
#include <freexl.h>

#include <memory>
#include <string>

#include "Workbook.h"

namespace kvhost::excel {
namespace {

class Handle {
public:
    explicit Handle(const std::string& path) { ok_ = freexl_open(path.c_str(), &h_) == FREEXL_OK; }
    ~Handle() {
        if (h_) freexl_close(h_);
    }
    bool ok() const { return ok_; }
    const void* get() const { return h_; }

private:
    const void* h_ = nullptr;
    bool ok_ = false;
};

}  // namespace

bool ReadXls(const std::string& path, Workbook& wb, std::string& fault) {
    Handle h(path);
    if (!h.ok()) {
        fault = "文件已损坏或不完整";
        return false;
    }
    unsigned int count = 0;
    if (freexl_get_info(h.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        fault = "工作簿中没有工作表";
        return false;
    }
    for (unsigned short i = 0; i < count; ++i) {
        auto held = std::make_shared<Sheet>();
        Sheet& sheet = *held;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(h.get(), i, &name) == FREEXL_OK && name) sheet.name = name;
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(h.get(), i) != FREEXL_OK ||
            freexl_worksheet_dimensions(h.get(), &rows, &cols) != FREEXL_OK) {
            fault = "工作表[" + sheet.name + "]读取失败";
            return false;
        }
        std::string text;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h.get(), r, c, &v) != FREEXL_OK || v.type == FREEXL_CELL_NULL) continue;
                CellKind kind = CellKind::Text;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    text = std::to_string(v.value.int_value);
                    kind = CellKind::Number;
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = ShortestNumber(v.value.double_value);
                    kind = CellKind::Number;
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    text = std::string(v.value.text_value ? v.value.text_value : "").substr(0, 10);
                    break;
                default:
                    text = v.value.text_value ? v.value.text_value : "";
                }
                if (ExcelLength(text) > kMaxCellChars) {
                    fault = "单元格" + ColumnName(c) + std::to_string(r + 1) + "的内容超过32767个字符";
                    return false;
                }
                sheet.Store(sheet.Put(c, int(r)), kind, text);
            }
        }
        wb.sheets.push_back(std::move(held));
    }
    return true;
}

}  // namespace kvhost::excel
