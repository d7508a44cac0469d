// The host's print engine: a report's layout (the field description named
// by the print call) filled with the data set and the parameters, drawn
// on the pages of the printer settings into a PDF.
#pragma once

#include <string>

#include "Platform/PlatformManager.h"

namespace kvhost {

// Writes the PDF; false with the reason (a layout or settings file that
// cannot be read, a file that cannot be written).
bool RenderReportPdf(const TPrintJob& job, const std::string& pdfFile, std::string& error);

// A new file name for the printed form in the installation's output folder
// (made when missing), named after the report template.
std::string NewReportPdfName(const TPrintJob& job);

// The print of a host without a window: each form is written into the
// output folder and its path printed on the standard output; the fonts
// come from an offscreen application made on the first print.
void UseHeadlessPdfPrinting();

}  // namespace kvhost
