#include "f_TaxMLWriter.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "f_BusinessIntf.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

// Text the peer's XML parser cannot read never goes out: the document is
// refused here instead of being written ill-formed.
void CheckXmlText(std::string_view name, std::string_view text) {
    if (FirstNonXmlChar(text) != std::string_view::npos)
        throw Exception("申报表元素【" + std::string(name) + "】的内容【" + ShownXmlText(text) +
                        "】含有无法识别的字符（非法编码或XML不允许的字符），请修改后再申报。");
}

// Printable ASCII without a character XML escapes: most texts of a
// document, written as they are.
bool PlainText(std::string_view text) {
    static const auto plain = [] {
        std::array<bool, 256> table{};
        for (int c = 0x20; c <= 0x7E; ++c) table[size_t(c)] = true;
        for (const char c : {'&', '<', '>', '"', '\''}) table[static_cast<unsigned char>(c)] = false;
        return table;
    }();
    for (const char c : text)
        if (!plain[static_cast<unsigned char>(c)]) return false;
    return true;
}

// Whether the text goes out as it is; raises on text XML cannot hold.
bool CheckedPlain(std::string_view name, std::string_view text) {
    const bool plain = PlainText(text);
    if (!plain) CheckXmlText(name, text);
    return plain;
}

void AppendText(std::string& buf, bool plain, std::string_view text) {
    if (plain) buf += text;
    else AppendXmlEscaped(buf, text);
}

}  // namespace

TTaxMLWriter::~TTaxMLWriter() {
    if (file_) std::fclose(file_);
}

void TTaxMLWriter::Open(const std::string& path) {
    Close();
    path_ = path;
    buf_.clear();
    file_ = CreateOwnerOnlyFile(path);
    if (!file_) throw Exception("创建文件【" + path + "】失败：" + std::strerror(errno));
}

void TTaxMLWriter::Begin(std::string_view type, std::string_view nameSpace, std::string_view schema,
                         std::string_view xmlbh) {
    buf_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML xsi:type=\"";
    AppendXmlEscaped(buf_, type);
    buf_ += "\" bbh=\"String\" xmlbh=\"";
    AppendXmlEscaped(buf_, xmlbh);
    buf_ += "\" xmlmc=\"String\" xsi:schemaLocation=\"";
    AppendXmlEscaped(buf_, nameSpace);
    buf_ += ' ';
    AppendXmlEscaped(buf_, schema);
    buf_ += "\" xmlns=\"";
    AppendXmlEscaped(buf_, nameSpace);
    buf_ += "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
}

void TTaxMLWriter::Tag(std::string_view name, bool closing) {
    buf_.append(closing ? "</" : "<", closing ? 2 : 1);
    buf_.append(name);
    buf_.push_back('>');
}

void TTaxMLWriter::Element(std::string_view name, std::string_view text) {
    if (CheckedPlain(name, text)) return Wrapped(name, text);
    Tag(name, false);
    AppendXmlEscaped(buf_, text);
    Tag(name, true);
}

void TTaxMLWriter::Element(const TTaxMLTag& tag, std::string_view text) {
    const bool plain = CheckedPlain(tag.Name, text);
    buf_ += tag.Open;
    AppendText(buf_, plain, text);
    buf_ += tag.Close;
}

void TTaxMLWriter::Escaped(std::string_view name, std::string_view markup) {
    if (!PlainText(markup)) CheckXmlText(name, markup);
    Wrapped(name, markup);
}

std::string TTaxMLWriter::ElementMarkup(std::string_view name, std::string_view text) {
    TTaxMLWriter element;
    element.Element(name, text);
    return std::move(element.buf_);
}

std::string TTaxMLWriter::EscapedMarkup(std::string_view name, std::string_view markup) {
    TTaxMLWriter element;
    element.Escaped(name, markup);
    return std::move(element.buf_);
}

// The buffer grows once for the element, not once for each of its parts:
// a document writes millions of them.
void TTaxMLWriter::Wrapped(std::string_view name, std::string_view content) {
    const size_t at = buf_.size();
    buf_.resize(at + 2 * name.size() + content.size() + 5);
    char* p = buf_.data() + at;
    const auto put = [&p](std::string_view part) {
        if (part.empty()) return;  // an empty view may hold no pointer
        std::memcpy(p, part.data(), part.size());
        p += part.size();
    };
    *p++ = '<';
    put(name);
    *p++ = '>';
    put(content);
    *p++ = '<';
    *p++ = '/';
    put(name);
    *p = '>';
}

void TTaxMLWriter::Flush() {
    if (!file_) throw Exception("文件【" + path_ + "】未打开");
    if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size())
        throw Exception("写入文件【" + path_ + "】失败：" + std::strerror(errno));
    buf_.clear();
    if (std::fflush(file_) != 0) throw Exception("写入文件【" + path_ + "】失败：" + std::strerror(errno));
}

void TTaxMLWriter::Close() {
    if (!file_) return;
    std::FILE* f = file_;
    file_ = nullptr;
    buf_.clear();
    if (std::fclose(f) != 0) throw Exception("关闭文件【" + path_ + "】失败：" + std::strerror(errno));
}

}  // namespace kv
