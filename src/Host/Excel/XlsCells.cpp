// The child program that reads a legacy .xls workbook for the Excel service:
// the library runs here, under the limits the service sets before it starts
// the program, and hands the cells over standard output as records
// (XlsStream.h). Whatever a malformed file does to the library stays in
// this process.
#include <freexl.h>

#include <cstdio>
#include <string>

#include "XlsStream.h"

namespace {

using namespace kvhost::excel;

class Handle {
public:
    explicit Handle(const char* path) { ok_ = freexl_open(path, &h_) == FREEXL_OK; }
    ~Handle() {
        if (h_) freexl_close(h_);
    }
    bool ok() const { return ok_; }
    const void* get() const { return h_; }

private:
    const void* h_ = nullptr;
    bool ok_ = false;
};

// Dates come as "yyyy-MM-dd", numbers in their shortest form.
bool CellText(const FreeXL_CellValue& v, CellKind& kind, std::string& text) {
    kind = CellKind::Text;
    switch (v.type) {
    case FREEXL_CELL_INT:
        text = std::to_string(v.value.int_value);
        kind = CellKind::Number;
        return true;
    case FREEXL_CELL_DOUBLE:
        text = ShortestNumber(v.value.double_value);
        kind = CellKind::Number;
        return true;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        text = std::string(v.value.text_value ? v.value.text_value : "").substr(0, 10);
        return true;
    default:
        text = v.value.text_value ? v.value.text_value : "";
        return true;
    }
}

class Output {
public:
    void Flush() {
        std::fwrite(buf_.data(), 1, buf_.size(), stdout);
        buf_.clear();
    }
    std::string& Buf() {
        if (buf_.size() > (1 << 16)) Flush();
        return buf_;
    }
    int Fault(xls::ChildFault f, const std::string& detail) {
        xls::PutFault(buf_, f, detail);
        Flush();
        return 0;
    }

private:
    std::string buf_;
};

int Read(const char* path) {
    Output out;
    Handle h(path);
    if (!h.ok()) return out.Fault(xls::ChildFault::Open, {});
    unsigned int count = 0;
    if (freexl_get_info(h.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
        return out.Fault(xls::ChildFault::NoSheets, {});
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        const std::string sheet =
            freexl_get_worksheet_name(h.get(), i, &name) == FREEXL_OK && name ? std::string(name) : std::string();
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(h.get(), i) != FREEXL_OK ||
            freexl_worksheet_dimensions(h.get(), &rows, &cols) != FREEXL_OK)
            return out.Fault(xls::ChildFault::Sheet, sheet);
        xls::PutSheet(out.Buf(), sheet);
        std::string text;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h.get(), r, c, &v) != FREEXL_OK || v.type == FREEXL_CELL_NULL) continue;
                CellKind kind;
                CellText(v, kind, text);
                if (ExcelLength(text) > kMaxCellChars)
                    return out.Fault(xls::ChildFault::LongCell, ColumnName(c) + std::to_string(r + 1));
                xls::PutCell(out.Buf(), r, c, kind, text);
            }
        }
    }
    xls::PutEnd(out.Buf());
    out.Flush();
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <workbook.xls>\n", argv[0]);
        return 2;
    }
    return Read(argv[1]);
}
