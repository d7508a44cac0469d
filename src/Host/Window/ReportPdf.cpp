#include "ReportPdf.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QXmlStreamReader>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "BaseFuncs/BaseFuncs.h"
#include "Platform/Installation.h"
#include "f_KitFont.h"

namespace kvhost {
namespace {

struct TLayoutItem {
    QString Caption, Param, Text;
};
struct TLayoutColumn {
    QString Caption, Field;
    double Width = 1;
    bool Right = false;
};
struct TLayout {
    QString Title;
    std::vector<std::vector<TLayoutItem>> Lines;
    std::vector<TLayoutColumn> Columns;
    std::vector<QString> Footers;
};
struct TPageSet {
    bool Landscape = true;
    QMarginsF Margins{10, 10, 10, 10};
    int FontSize = 8;
};

QString Attr(const QXmlStreamReader& xml, const char* name) { return xml.attributes().value(name).toString(); }

bool ReadXml(const std::string& file, QXmlStreamReader& xml, QFile& in, std::string& error) {
    in.setFileName(QString::fromStdString(file));
    if (in.open(QIODevice::ReadOnly)) {
        xml.setDevice(&in);
        return true;
    }
    error = "读取报表文件[" + file + "]失败。";
    return false;
}

bool ReadLayout(const std::string& file, TLayout& layout, std::string& error) {
    QFile in;
    QXmlStreamReader xml;
    if (!ReadXml(file, xml, in, error)) return false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == u"Report") layout.Title = Attr(xml, "Title");
        else if (name == u"Line") layout.Lines.emplace_back();
        else if ((name == u"Param" || name == u"Text") && !layout.Lines.empty())
            layout.Lines.back().push_back({Attr(xml, "Caption"), Attr(xml, "Name"), Attr(xml, "Value")});
        else if (name == u"Column")
            layout.Columns.push_back({Attr(xml, "Caption"), Attr(xml, "Field"), std::max(0.5, Attr(xml, "Width").toDouble()),
                                      Attr(xml, "Align") == u"Right"});
        else if (name == u"Footer") layout.Footers.push_back(Attr(xml, "Value"));
    }
    if (!xml.hasError() && !layout.Columns.empty()) return true;
    error = "报表格式文件[" + file + "]有误。";
    return false;
}

// Missing settings keep the defaults: the form still prints.
TPageSet ReadPageSet(const std::string& file) {
    TPageSet set;
    QFile in;
    QXmlStreamReader xml;
    std::string ignored;
    if (!ReadXml(file, xml, in, ignored)) return set;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"PrinterSet") continue;
        set.Landscape = Attr(xml, "Orientation") != u"Portrait";
        set.Margins = QMarginsF(Attr(xml, "MarginLeft").toDouble(), Attr(xml, "MarginTop").toDouble(),
                                Attr(xml, "MarginRight").toDouble(), Attr(xml, "MarginBottom").toDouble());
        if (const int size = Attr(xml, "FontSize").toInt(); size > 0) set.FontSize = size;
    }
    return set;
}

QString Param(const TPrintJob& job, const QString& name) {
    return QString::fromStdString(job.Params->GetValue(name.toStdString()));
}

class TReportPainter {
public:
    TReportPainter(QPdfWriter& writer, const TLayout& layout, const TPrintJob& job, const TPageSet& set)
        : FWriter(writer), FLayout(layout), FJob(job), FPainter(&writer) {
        // The installed CJK font, so Chinese renders.
        FFont = QFont(kv::KitFontFamily(), set.FontSize);
        FPainter.setFont(FFont);
        FPage = FPainter.viewport();
        FPage.moveTo(0, 0);
        FLine = FPainter.fontMetrics().height();
        double parts = 0;
        for (const auto& c : layout.Columns) parts += c.Width;
        for (const auto& c : layout.Columns) FWidths.push_back(int(FPage.width() * c.Width / parts));
    }
    void Paint() {
        Title();
        for (const auto& line : FLayout.Lines) HeadLine(line);
        FY += FLine / 2;
        TableHead();
        for (int r = 0; r < FJob.Data->GetRecordCount(); ++r) TableRow(r);
        FY += FLine / 2;
        for (const QString& footer : FLayout.Footers) Text(footer);
    }

private:
    void Title() {
        QFont big(FFont);
        big.setPointSize(FFont.pointSize() + 6);
        big.setBold(true);
        FPainter.setFont(big);
        const int h = FPainter.fontMetrics().height() * 2;
        FPainter.drawText(QRect(0, FY, FPage.width(), h), Qt::AlignCenter, FLayout.Title);
        FPainter.setFont(FFont);
        FY += h;
    }
    void HeadLine(const std::vector<TLayoutItem>& items) {
        if (items.empty()) return;
        const int w = FPage.width() / int(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const TLayoutItem& item = items[i];
            const QString text = item.Param.isEmpty() ? item.Text : item.Caption + "：" + Param(FJob, item.Param);
            FPainter.drawText(QRect(int(i) * w, FY, w, FLine * 2), Qt::AlignVCenter | Qt::TextWordWrap, text);
        }
        FY += FLine * 2;
    }
    void Text(const QString& text) {
        NeedRoom(FLine * 2);
        FPainter.drawText(QRect(0, FY, FPage.width(), FLine * 2), Qt::AlignVCenter, text);
        FY += FLine * 2;
    }
    // The height the cells' texts need, wrapped in their columns.
    int RowHeight(const std::vector<QString>& cells) {
        int h = FLine;
        for (size_t i = 0; i < cells.size(); ++i)
            h = std::max(h, FPainter.boundingRect(QRect(0, 0, FWidths[i] - Pad() * 2, 100000), Qt::TextWordWrap, cells[i]).height());
        return h + Pad() * 2;
    }
    int Pad() const { return FLine / 4; }
    void Cells(const std::vector<QString>& cells, bool head) {
        const int h = RowHeight(cells);
        if (!head && NeedRoom(h)) TableHead();
        int x = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const QRect box(x, FY, FWidths[i], h);
            FPainter.drawRect(box);
            const int align = head ? Qt::AlignCenter : (FLayout.Columns[i].Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            FPainter.drawText(box.adjusted(Pad(), Pad(), -Pad(), -Pad()), align | Qt::TextWordWrap, cells[i]);
            x += FWidths[i];
        }
        FY += h;
    }
    void TableHead() {
        std::vector<QString> cells;
        for (const auto& c : FLayout.Columns) cells.push_back(c.Caption);
        Cells(cells, true);
    }
    void TableRow(int record) {
        std::vector<QString> cells;
        for (const auto& c : FLayout.Columns)
            cells.push_back(QString::fromStdString(FJob.Data->GetText(record, c.Field.toStdString())));
        Cells(cells, false);
    }
    // True when a new page was begun for the height.
    bool NeedRoom(int height) {
        if (FY + height <= FPage.height()) return false;
        FWriter.newPage();
        FY = 0;
        return true;
    }

    QPdfWriter& FWriter;
    const TLayout& FLayout;
    const TPrintJob& FJob;
    QPainter FPainter;
    QFont FFont;
    QRect FPage;
    std::vector<int> FWidths;
    int FLine = 0;
    int FY = 0;
};

}  // namespace

bool RenderReportPdf(const TPrintJob& job, const std::string& pdfFile, std::string& error) {
    try {
        if (!job.Data || !job.Params) {
            error = "打印数据不完整。";
            return false;
        }
        TLayout layout;
        if (!ReadLayout(job.DescriptionFile, layout, error)) return false;
        const TPageSet set = ReadPageSet(job.PrinterFile);
        QPdfWriter writer(QString::fromStdString(pdfFile));
        writer.setResolution(300);
        writer.setTitle(layout.Title);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         set.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, set.Margins,
                                         QPageLayout::Millimeter));
        {
            TReportPainter painter(writer, layout, job, set);
            painter.Paint();
        }
        std::error_code ec;
        if (std::filesystem::file_size(pdfFile, ec) > 0 && !ec) return true;
        error = "写打印文件[" + pdfFile + "]失败。";
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

void UseHeadlessPdfPrinting() {
    TPlatformHooks hooks;
    hooks.PrintReport = [](const TPrintJob& job, std::string& error) {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "DrovaneARU";
            static char* argv[] = {name, nullptr};
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // Kept to the end of the process, past the statics that use it.
            static QGuiApplication* app = new QGuiApplication(argc, argv);
            (void)app;
        }
        const std::string file = NewReportPdfName(job);
        if (!RenderReportPdf(job, file, error)) return false;
        std::printf("打印文件：%s\n", file.c_str());
        return true;
    };
    SetPlatformHooks(std::move(hooks));
}

std::string NewReportPdfName(const TPrintJob& job) {
    std::error_code ec;
    const std::string root = InstallationFolder();
    const std::filesystem::path folder =
        root.empty() ? std::filesystem::temp_directory_path(ec) : std::filesystem::path(root) / "Output";
    std::filesystem::create_directories(folder, ec);
    const std::string stem = std::filesystem::path(job.TemplateFile).stem().string();
    return (folder / (stem + "_" + kv::GetBaseFuncs()->FileStamp() + ".pdf")).string();
}

}  // namespace kvhost
