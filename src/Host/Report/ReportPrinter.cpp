#include "ReportPrinter.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "../Platform/Installation.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_SysUtils.h"

namespace kvhost {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// A PDF is drawn with fonts, which need a GUI application; a process
// without one (the headless host, the tests) gets an off-screen one, kept
// for the life of the process.
bool EnsureGuiApplication(std::string& error) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    if (QCoreApplication::instance()) {
        error = "报表打印需要图形界面应用程序。";
        return false;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kvreport";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

double Number(const json& item, const char* key, double def = 0) {
    const auto it = item.find(key);
    return it != item.end() && it->is_number() ? it->get<double>() : def;
}

std::string TextOf(const json& item, const char* key) {
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "${NAME}" replaced by the parameter's value; an unknown name by nothing.
std::string Expanded(const std::string& text, kv::IStringList* params) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find("${", i);
        const size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, open - i);
        if (params) out += params->GetValue(text.substr(open + 2, close - open - 2));
        i = close + 1;
    }
    return out;
}

// An installed family that draws Chinese, so the forms' texts render.
QString ChineseFamily() {
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return families.isEmpty() ? QString("WenQuanYi Micro Hei") : families.first();
}

// How far below the table's end the items placed after it reach.
double AfterTableExtent(const json& items) {
    double extent = 0;
    for (const json& item : items)
        if (item.is_object() && item.value("afterTable", false))
            extent = std::max(extent, Number(item, "y") + Number(item, "h"));
    return extent;
}

Qt::Alignment AlignmentOf(const json& item) {
    const std::string a = TextOf(item, "align");
    const Qt::Alignment h = a == "center" ? Qt::AlignHCenter : a == "right" ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

// A text without a blank or a Chinese character (a number, a date, an ID
// number, a code) is one word, which wrapping would break at a "." or a
// "-": it keeps to one line.
bool OneWord(const QString& text) {
    for (const QChar c : text)
        if (c.isSpace() || c.unicode() >= 0x2E80) return false;
    return true;
}

// The smallest size a text is shrunk to so that it fits its box.
constexpr double kSmallestSize = 5;

class TReportPainter {
public:
    TReportPainter(QPdfWriter& writer, const json& layout, const TReportData& data)
        : writer_(writer), painter_(&writer), data_(data), family_(QString::fromStdString(TextOf(layout, "font"))) {
        const json page = layout.value("page", json::object());
        pageHeight_ = Number(page, "height", 297);
        margin_ = Number(page, "margin", 10);
        scale_ = writer.resolution() / 25.4;
        if (family_.isEmpty() || !QFontDatabase::hasFamily(family_)) family_ = ChineseFamily();
        afterTableExtent_ = AfterTableExtent(layout.value("items", json::array()));
    }

    void Draw(const json& items) {
        for (const json& item : items) {
            if (!item.is_object()) continue;
            const std::string kind = TextOf(item, "kind");
            if (kind == "table") DrawTable(item);
            else if (kind == "text") DrawText(item);
            else if (kind == "picture") DrawPicture(item);
            else if (kind == "frame") painter_.drawRect(Rect(item));
        }
    }

private:
    double Y(const json& item) const { return Number(item, "y") + (item.value("afterTable", false) ? tableEnd_ : 0); }
    QRectF Rect(const json& item) const {
        return QRectF(Number(item, "x") * scale_, Y(item) * scale_, Number(item, "w") * scale_,
                      Number(item, "h") * scale_);
    }
    void UseFont(double size, bool bold) {
        QFont f(family_);
        f.setPointSizeF(size);
        f.setBold(bold);
        painter_.setFont(f);
    }
    // How a text is drawn in a box (device units; height 0: as high as it
    // needs): at the size given, else the largest size down to the
    // smallest at which it fits, else at the smallest, not fitting.
    struct TFitted {
        double Size;
        int Flags;
        double Height;  // what the text needs
        bool Fits;
    };
    TFitted Fit(const QString& text, double size, bool bold, double width, double height) {
        const int flags = OneWord(text) ? int(Qt::TextSingleLine) : int(Qt::TextWordWrap);
        TFitted fitted{size, flags, 0, false};
        for (;;) {
            UseFont(fitted.Size, bold);
            const QRectF need = painter_.boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e6), flags, text);
            fitted.Height = need.height();
            fitted.Fits = need.width() <= width + 0.5 && (height <= 0 || need.height() <= height + 0.5);
            if (fitted.Fits || fitted.Size <= kSmallestSize) break;
            fitted.Size = std::max(kSmallestSize, fitted.Size - 0.25);
        }
        return fitted;
    }
    // A text that cannot fit its box at the smallest size, told to whoever
    // printed the report: the form shows it cut.
    void Overflowed(const std::string& where, const QString& text, const TFitted& fitted) {
        if (fitted.Fits) return;
        const std::string line = where + "：" + text.toStdString();
        kv::LogError("[ReportPrinter]内容超出格子：" + line);
        if (data_.Overflows) data_.Overflows->push_back(line);
    }
    void DrawText(const json& item) {
        const QString text = QString::fromStdString(Expanded(TextOf(item, "text"), data_.Params));
        const QRectF box = Rect(item);
        const TFitted fitted =
            Fit(text, Number(item, "size", 10), item.value("bold", false), box.width(), box.height());
        Overflowed("文字", text, fitted);
        painter_.drawText(box, AlignmentOf(item) | fitted.Flags, text);
    }
    void DrawPicture(const json& item) {
        if (!data_.Pictures) return;
        const std::string path = data_.Pictures->GetValue(TextOf(item, "name"));
        std::error_code ec;
        if (path.empty() || !fs::is_regular_file(path, ec)) return;
        QImage image;
        if (!image.load(QString::fromStdString(path))) {
            kv::LogError("[ReportPrinter]图片文件无法读取：" + path);
            return;
        }
        painter_.drawImage(Rect(item), image);
    }
    using TCell = std::function<std::string(const json&)>;
    // A row's cells fitted to their columns (1 mm inside the lines) and the
    // height (mm) it needs: its texts wrapped, at least the layout's row
    // height.
    struct TRow {
        std::vector<QString> Texts;
        std::vector<TFitted> Fitted;
        double Height = 0;
    };
    TRow FitRow(double minimum, double size, bool bold, const json& columns, const TCell& cell) {
        TRow row;
        row.Height = minimum;
        for (const json& c : columns) {
            row.Texts.push_back(QString::fromStdString(cell(c)));
            row.Fitted.push_back(Fit(row.Texts.back(), size, bold, (Number(c, "width", 30) - 2) * scale_, 0));
            row.Height = std::max(row.Height, row.Fitted.back().Height / scale_ + 1);
        }
        return row;
    }
    void DrawRow(double x, double y, const TRow& row, bool bold, const json& columns, const std::string& which) {
        double left = x;
        for (size_t i = 0; i < columns.size() && i < row.Texts.size(); ++i) {
            const json& c = columns[i];
            const double w = Number(c, "width", 30);
            const QRectF r(left * scale_, y * scale_, w * scale_, row.Height * scale_);
            painter_.drawRect(r);
            Overflowed(which + "［" + TextOf(c, "caption") + "］", row.Texts[i], row.Fitted[i]);
            UseFont(row.Fitted[i].Size, bold);
            painter_.drawText(r.adjusted(scale_, 0, -scale_, 0), AlignmentOf(c) | row.Fitted[i].Flags, row.Texts[i]);
            left += w;
        }
    }
    // The header row; drawn again at the top of every further page.
    double DrawHeader(double x, double y, double minimum, double size, const json& columns) {
        const TRow header = FitRow(minimum, size, true, columns, [](const json& c) { return TextOf(c, "caption"); });
        DrawRow(x, y, header, true, columns, "表头");
        return y + header.Height;
    }
    double PageEnd() const { return pageHeight_ - margin_; }
    void DrawTable(const json& item) {
        const json columns = item.value("columns", json::array());
        const double x = Number(item, "x"), h = Number(item, "rowHeight", 7), size = Number(item, "size", 10);
        double y = DrawHeader(x, Y(item), h, size, columns);
        const int rows = data_.Table ? data_.Table->RecordCount() : 0;
        for (int r = 0; r < rows; ++r) {
            const TCell field = [&](const json& c) { return data_.Table->FieldText(r, TextOf(c, "field")); };
            const TRow row = FitRow(h, size, false, columns, field);
            if (y + row.Height > PageEnd()) {
                writer_.newPage();
                y = DrawHeader(x, margin_, h, size, columns);
            }
            DrawRow(x, y, row, false, columns, "第" + std::to_string(r + 1) + "行");
            y += row.Height;
        }
        tableEnd_ = y;
        // What follows the table goes whole on a new page when the rest of
        // this one cannot hold it.
        if (tableEnd_ + afterTableExtent_ > PageEnd() && margin_ + afterTableExtent_ <= PageEnd()) {
            writer_.newPage();
            tableEnd_ = margin_;
        }
    }

    QPdfWriter& writer_;
    QPainter painter_;
    const TReportData& data_;
    QString family_;
    double pageHeight_ = 297, margin_ = 10, scale_ = 1, tableEnd_ = 0, afterTableExtent_ = 0;
};

}  // namespace

std::string NewReportFileName(const std::string& templateFile) {
    std::error_code ec;
    const std::string root = InstallationFolder();
    const fs::path folder = root.empty() ? fs::temp_directory_path(ec) : fs::path(root) / "Output";
    fs::create_directories(folder, ec);
    const std::string stamp = kv::GetBaseFuncs()->FileStamp();
    if (stamp.empty()) return {};
    return (folder / (fs::path(templateFile).stem().string() + "_" + stamp + ".pdf")).string();
}

std::string ReportLayoutFile(const std::string& templateFile) {
    fs::path p(templateFile);
    p.replace_extension(".layout.json");
    return p.string();
}

bool RenderReport(const TReportData& data, const std::string& pdfFile, std::string& error) {
    try {
        const std::string layoutFile = ReportLayoutFile(data.TemplateFile);
        std::error_code ec;
        if (!fs::is_regular_file(layoutFile, ec)) {
            error = "报表格式文件【" + layoutFile + "】不存在。";
            return false;
        }
        const json layout = json::parse(kv::LoadStringFromFile(layoutFile), nullptr, false);
        if (!layout.is_object()) {
            error = "报表格式文件【" + layoutFile + "】不是合法的JSON。";
            return false;
        }
        if (!EnsureGuiApplication(error)) return false;
        const json page = layout.value("page", json::object());
        QPdfWriter writer(QString::fromStdString(pdfFile));
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QSizeF(Number(page, "width", 210), Number(page, "height", 297)),
                                     QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QString::fromStdString(fs::path(data.TemplateFile).stem().string()));
        {
            TReportPainter painter(writer, layout, data);
            painter.Draw(layout.value("items", json::array()));
        }
        if (!fs::is_regular_file(pdfFile, ec) || fs::file_size(pdfFile, ec) == 0) {
            error = "报表文件【" + pdfFile + "】生成失败。";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = std::string("报表打印失败：") + e.what();
        return false;
    }
}

}  // namespace kvhost
