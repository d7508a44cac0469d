// The host's report print engine: a report is drawn to a PDF file from the
// project's own layout of its template, the rows of an in-memory table,
// the text parameters and the pictures.
//
// The layout is the JSON file beside the template with the template's name
// and the extension ".layout.json" (the template itself is not read):
//   {"page": {"width", "height", "margin"} (mm), "font": family,
//    "items": [...]} where each item is
//   {"kind": "text", "x", "y", "w", "h", "size", "bold", "align": "left" |
//    "center" | "right", "text": "…${NAME}…"} (${NAME} a text parameter),
//   {"kind": "picture", "name", "x", "y", "w", "h"} (a picture parameter;
//    a path that is no readable image draws nothing),
//   {"kind": "table", "x", "y", "rowHeight", "size", "columns": [{"field",
//    "caption", "width", "align"}]} (a header and one row per table row;
//    texts wrap in their cells and a row grows to hold them; rows that pass
//    the page's end go on on a new page under the header again), or
//   {"kind": "frame", "x", "y", "w", "h"}.
// An item with "afterTable": true is placed that far below the table's end;
// such items go together on a new page when the table's page cannot hold
// them. A font that is not installed gives way to an installed one that
// draws Chinese.
//
// A text is fitted to its box: a cell's row grows to hold its wrapped
// lines; a text of one word (a number, a date, an ID number) keeps to one
// line; a text too wide (or, outside a table, too high) for its box is
// drawn smaller, down to 5 points.
#pragma once

#include <string>
#include <vector>

#include "HostApi.h"
#include "f_BaseFuncsIntf.h"
#include "f_ServiceIntf.h"

namespace kvhost {

struct TReportData {
    std::string TemplateFile;
    kv::IMemTable* Table = nullptr;
    kv::IStringList* Params = nullptr;
    kv::IStringList* Pictures = nullptr;
    // When given: every text that does not fit its box even at the smallest
    // size, where it stands and what it says (the form shows it cut; each
    // is also logged).
    std::vector<std::string>* Overflows = nullptr;
};

// Draws the report into pdfFile; false with the reason.
KVHOST_API bool RenderReport(const TReportData& data, const std::string& pdfFile, std::string& error);

// A new file for the report of the template in the installation's output
// folder (the temporary folder without installation), made when missing;
// empty when no name can be made.
KVHOST_API std::string NewReportFileName(const std::string& templateFile);

// The layout file of a template.
KVHOST_API std::string ReportLayoutFile(const std::string& templateFile);

}  // namespace kvhost
