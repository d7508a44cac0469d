// What changes of an opened package when its sheets change: the workbook
// part's sheet list, active tab and sheet-local names, the relationships
// and content types of deleted sheets, and the styles a date cell needs.
#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "Workbook.h"
#include "XmlText.h"

namespace kvhost::excel {
namespace {

constexpr const char* kDateFormat = "yyyy-mm-dd";
constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

std::string_view Local(const pugi::xml_node& n) { return LocalName(n.name()); }

pugi::xml_node Child(const pugi::xml_node& n, std::string_view local) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (Local(c) == local) return c;
    return {};
}

pugi::xml_attribute Attr(const pugi::xml_node& n, std::string_view local) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (LocalName(a.name()) == local) return a;
    return {};
}

// The element name with the prefix its sibling or parent uses.
std::string Named(const pugi::xml_node& like, const char* local) {
    const std::string_view q = like.name();
    const size_t colon = q.find(':');
    return (colon == std::string_view::npos ? std::string() : std::string(q.substr(0, colon + 1))) + local;
}

const std::string* PartBytes(const Workbook& wb, const std::string& name) {
    for (const auto& [n, bytes] : wb.parts)
        if (n == name) return &bytes;
    return nullptr;
}

std::string* PartBytes(Workbook& wb, const std::string& name) {
    return const_cast<std::string*>(PartBytes(static_cast<const Workbook&>(wb), name));
}

bool Load(const std::string& bytes, pugi::xml_document& doc) {
    return !HasDoctype(bytes) && doc.load_buffer(bytes.data(), bytes.size(), kParse);
}

std::string Saved(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

std::string RelsOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

bool Deleted(const Workbook& wb, const std::string& relId) {
    return std::any_of(wb.deleted.begin(), wb.deleted.end(), [&](const auto& d) { return d.second == relId; });
}

// The sheet list without the deleted sheets, the active tab and the names
// that belong to one sheet by its position.
bool EditWorkbookPart(const Workbook& wb, pugi::xml_document& doc) {
    pugi::xml_node book = Child(doc, "workbook");
    pugi::xml_node list = Child(book, "sheets");
    if (!list) return false;
    std::vector<int> newPosition;  // by old position; -1 for a deleted sheet
    int kept = 0, activeTab = 0;
    const std::string activeRel = wb.sheets.empty() ? std::string() : wb.sheets[wb.active]->relId;
    for (pugi::xml_node s = list.first_child(); s;) {
        pugi::xml_node next = s.next_sibling();
        if (Local(s) == "sheet") {
            const std::string rel = Attr(s, "id").value();
            if (Deleted(wb, rel)) {
                newPosition.push_back(-1);
                list.remove_child(s);
            } else {
                if (rel == activeRel) activeTab = kept;
                newPosition.push_back(kept++);
            }
        }
        s = next;
    }
    pugi::xml_node views = Child(book, "bookViews");
    if (!views) views = book.insert_child_before(Named(list, "bookViews").c_str(), list);
    pugi::xml_node view = Child(views, "workbookView");
    if (!view) view = views.append_child(Named(views, "workbookView").c_str());
    if (pugi::xml_attribute a = Attr(view, "activeTab")) a.set_value(activeTab);
    else view.append_attribute("activeTab") = activeTab;
    if (pugi::xml_attribute first = Attr(view, "firstSheet"); first && first.as_int() > activeTab)
        first.set_value(activeTab);
    pugi::xml_node names = Child(book, "definedNames");
    for (pugi::xml_node n = names.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (pugi::xml_attribute local = Attr(n, "localSheetId")) {
            const int old = local.as_int(-1);
            const int now = old >= 0 && size_t(old) < newPosition.size() ? newPosition[size_t(old)] : old;
            if (now < 0) names.remove_child(n);
            else local.set_value(now);
        }
        n = next;
    }
    if (names && !names.first_child()) book.remove_child(names);
    return true;
}

}  // namespace

bool Workbook::DeleteSheet(size_t index) {
    if (index >= sheets.size() || sheets.size() == 1) return false;
    const Sheet& s = *sheets[index];
    if (!s.part.empty()) deleted.emplace_back(s.part, s.relId);
    sheets.erase(sheets.begin() + long(index));
    if (active > index || active >= sheets.size()) active = active > 0 ? active - 1 : 0;
    viewsChanged = true;
    return true;
}

bool Workbook::SelectSheet(size_t index) {
    if (index >= sheets.size()) return false;
    active = index;
    viewsChanged = true;
    return true;
}

bool Workbook::DateStyleOf(uint32_t style, uint32_t& out) {
    if (style < dateStyle.size() && dateStyle[style]) {
        out = style;
        return true;
    }
    if (auto it = dateStyles_.find(style); it != dateStyles_.end()) {
        out = it->second;
        return true;
    }
    if (!fromPackage) {  // the new package's style sheet has the date style second
        dateStyle.resize(std::max<size_t>(dateStyle.size(), 2), false);
        dateStyle[1] = true;
        out = dateStyles_[style] = 1;
        return true;
    }
    if (!AddFormattedStyle(style, kDateFormat, out)) return false;
    dateStyle.resize(size_t(out) + 1, false);
    dateStyle[out] = true;
    dateStyles_[style] = out;
    return true;
}

bool Workbook::NumberStyleOf(uint32_t style, const std::string& formatCode, uint32_t& out) {
    const auto key = std::make_pair(style, formatCode);
    if (auto it = numberStyles_.find(key); it != numberStyles_.end()) {
        out = it->second;
        return true;
    }
    if (!fromPackage || !AddFormattedStyle(style, formatCode, out)) return false;
    dateStyle.resize(size_t(out) + 1, false);
    numberStyles_[key] = out;
    return true;
}

bool Workbook::AddFormattedStyle(uint32_t style, const std::string& formatCode, uint32_t& out) {
    std::string* bytes = stylesPart.empty() ? nullptr : PartBytes(*this, stylesPart);
    pugi::xml_document doc;
    if (!bytes || !Load(*bytes, doc)) return false;
    pugi::xml_node sheet = Child(doc, "styleSheet");
    pugi::xml_node xfs = Child(sheet, "cellXfs");
    if (!xfs || !Child(xfs, "xf")) return false;
    pugi::xml_node formats = Child(sheet, "numFmts");
    int id = 0, highest = 163;  // custom formats are numbered from 164
    for (pugi::xml_node f = formats.first_child(); f; f = f.next_sibling()) {
        if (Local(f) != "numFmt") continue;
        highest = std::max(highest, Attr(f, "numFmtId").as_int());
        if (Attr(f, "formatCode").value() == formatCode) id = Attr(f, "numFmtId").as_int();
    }
    if (id == 0) {
        if (!formats) formats = sheet.prepend_child(Named(xfs, "numFmts").c_str());
        pugi::xml_node f = formats.append_child(Named(formats, "numFmt").c_str());
        id = highest + 1;
        f.append_attribute("numFmtId") = id;
        f.append_attribute("formatCode") = formatCode.c_str();
        int count = 0;
        for (pugi::xml_node c = formats.first_child(); c; c = c.next_sibling()) count += Local(c) == "numFmt";
        if (pugi::xml_attribute a = Attr(formats, "count")) a.set_value(count);
        else formats.append_attribute("count") = count;
    }
    // A copy of the cell's style (font, borders, alignment) with the format.
    std::vector<pugi::xml_node> all;
    for (pugi::xml_node x = xfs.first_child(); x; x = x.next_sibling())
        if (Local(x) == "xf") all.push_back(x);
    pugi::xml_node copy = xfs.append_copy(style < all.size() ? all[style] : all[0]);
    if (pugi::xml_attribute a = Attr(copy, "numFmtId")) a.set_value(id);
    else copy.append_attribute("numFmtId") = id;
    if (pugi::xml_attribute a = Attr(copy, "applyNumberFormat")) a.set_value(1);
    else copy.append_attribute("applyNumberFormat") = 1;
    if (pugi::xml_attribute a = Attr(xfs, "count")) a.set_value(int(all.size() + 1));
    *bytes = Saved(doc);
    out = uint32_t(all.size());
    return true;
}

bool EditBook(const Workbook& wb, BookEdits& edits, std::string& fault) {
    fault = "工作簿结构无法更新";
    const std::string* book = PartBytes(wb, wb.bookPart);
    pugi::xml_document doc;
    if (!book || !Load(*book, doc) || !EditWorkbookPart(wb, doc)) return false;
    edits.replaced[wb.bookPart] = Saved(doc);
    if (wb.deleted.empty()) return true;

    std::set<std::string> gone;  // parts no longer in the package
    for (const auto& [part, rel] : wb.deleted) {
        gone.insert(part);
        edits.dropped.insert(RelsOf(part));
    }
    const std::string relsPart = RelsOf(wb.bookPart);
    if (const std::string* rels = PartBytes(wb, relsPart)) {
        pugi::xml_document r;
        if (!Load(*rels, r)) return false;
        pugi::xml_node root = Child(r, "Relationships");
        for (pugi::xml_node n = root.first_child(); n;) {
            pugi::xml_node next = n.next_sibling();
            const std::string type = Attr(n, "Type").value();
            // The calculation chain counts sheets by position: it goes, as
            // the formulas it lists are not kept anyway.
            const bool chain = type.size() >= 10 && type.compare(type.size() - 10, 10, "/calcChain") == 0;
            if (chain) {
                const std::string target = Attr(n, "Target").value();
                const size_t slash = wb.bookPart.rfind('/');
                const std::string part = target.empty() || target[0] != '/'
                                             ? wb.bookPart.substr(0, slash + 1) + target
                                             : target.substr(1);
                gone.insert(part);
                edits.dropped.insert(part);
            }
            if (chain || Deleted(wb, Attr(n, "Id").value())) root.remove_child(n);
            n = next;
        }
        edits.replaced[relsPart] = Saved(r);
    }
    if (const std::string* types = PartBytes(wb, "[Content_Types].xml")) {
        pugi::xml_document t;
        if (!Load(*types, t)) return false;
        pugi::xml_node root = Child(t, "Types");
        for (pugi::xml_node n = root.first_child(); n;) {
            pugi::xml_node next = n.next_sibling();
            const std::string name = Attr(n, "PartName").value();
            if (Local(n) == "Override" && !name.empty() && gone.count(name.substr(1))) root.remove_child(n);
            n = next;
        }
        edits.replaced["[Content_Types].xml"] = Saved(t);
    }
    return true;
}

}  // namespace kvhost::excel
