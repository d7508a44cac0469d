#include "ReportPrinter.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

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

Qt::Alignment AlignmentOf(const json& item) {
    const std::string a = TextOf(item, "align");
    const Qt::Alignment h = a == "center" ? Qt::AlignHCenter : a == "right" ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

class TReportPainter {
public:
    TReportPainter(QPdfWriter& writer, const json& layout, const TReportData& data)
        : writer_(writer), painter_(&writer), data_(data), family_(QString::fromStdString(TextOf(layout, "font"))) {
        const json page = layout.value("page", json::object());
        pageHeight_ = Number(page, "height", 297);
        margin_ = Number(page, "margin", 10);
        scale_ = writer.resolution() / 25.4;
        if (family_.isEmpty()) family_ = "WenQuanYi Micro Hei";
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
    void DrawText(const json& item) {
        UseFont(Number(item, "size", 10), item.value("bold", false));
        const std::string text = Expanded(TextOf(item, "text"), data_.Params);
        painter_.drawText(Rect(item), AlignmentOf(item) | Qt::TextWordWrap, QString::fromStdString(text));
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
    void DrawRow(double x, double y, double h, const json& columns, const std::function<std::string(const json&)>& cell) {
        double left = x;
        for (const json& c : columns) {
            const double w = Number(c, "width", 30);
            const QRectF r(left * scale_, y * scale_, w * scale_, h * scale_);
            painter_.drawRect(r);
            painter_.drawText(r.adjusted(scale_, 0, -scale_, 0), AlignmentOf(c), QString::fromStdString(cell(c)));
            left += w;
        }
    }
    void DrawTable(const json& item) {
        const json columns = item.value("columns", json::array());
        const double x = Number(item, "x"), h = Number(item, "rowHeight", 7), size = Number(item, "size", 10);
        double y = Y(item);
        UseFont(size, true);
        DrawRow(x, y, h, columns, [](const json& c) { return TextOf(c, "caption"); });
        y += h;
        UseFont(size, false);
        const int rows = data_.Table ? data_.Table->RecordCount() : 0;
        for (int r = 0; r < rows; ++r) {
            if (y + h > pageHeight_ - margin_) {
                writer_.newPage();
                y = margin_;
            }
            DrawRow(x, y, h, columns, [&](const json& c) { return data_.Table->FieldText(r, TextOf(c, "field")); });
            y += h;
        }
        tableEnd_ = y;
    }

    QPdfWriter& writer_;
    QPainter painter_;
    const TReportData& data_;
    QString family_;
    double pageHeight_ = 297, margin_ = 10, scale_ = 1, tableEnd_ = 0;
};

}  // namespace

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
