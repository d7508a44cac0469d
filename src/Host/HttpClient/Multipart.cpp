#include "Multipart.h"

#include <openssl/rand.h>

#include <cctype>

namespace kvhost::http {
namespace {

constexpr size_t kMaxParts = 1000;

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Quotes and line breaks cannot stand in a quoted parameter.
std::string QuotedParam(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '"' && c != '\r' && c != '\n') r += c;
    return r;
}

// The value of a parameter (name="value" or name=value) of a header line.
bool Param(const std::string& line, const std::string& name, std::string& value) {
    const std::string lower = Lower(line);
    size_t at = 0;
    while ((at = lower.find(name + "=", at)) != std::string::npos) {
        const bool boundaryBefore = at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ' || lower[at - 1] == '\t';
        at += name.size() + 1;
        if (!boundaryBefore) continue;
        if (at < line.size() && line[at] == '"') {
            const size_t end = line.find('"', at + 1);
            if (end == std::string::npos) return false;
            value = line.substr(at + 1, end - at - 1);
        } else {
            const size_t end = line.find(';', at);
            value = Trim(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        }
        return true;
    }
    return false;
}

}  // namespace

std::string NewBoundary(const std::vector<TFormPart>& parts) {
    static const char hex[] = "0123456789abcdef";
    for (;;) {
        unsigned char raw[16];
        if (RAND_bytes(raw, sizeof raw) != 1) {
            for (unsigned char& b : raw) b = static_cast<unsigned char>(std::rand());
        }
        std::string b = "----kvform";
        for (unsigned char c : raw) (b += hex[c >> 4]) += hex[c & 15];
        bool clash = false;
        for (const TFormPart& p : parts) clash = clash || p.Value.find(b) != std::string::npos;
        if (!clash) return b;
    }
}

std::string EncodeMultipart(const std::vector<TFormPart>& parts, const std::string& boundary) {
    std::string body;
    for (const TFormPart& p : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + QuotedParam(p.Name) + "\"";
        if (p.IsFile)
            body += "; filename=\"" + QuotedParam(p.FileName) + "\"\r\nContent-Type: application/octet-stream";
        else
            body += "\r\nContent-Type: text/plain; charset=UTF-8";
        body += "\r\n\r\n" + p.Value + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

std::string BoundaryOf(const std::string& contentType) {
    if (Lower(Trim(contentType)).rfind("multipart/", 0) != 0) return {};
    std::string b;
    if (!Param(contentType, "boundary", b) || b.empty() || b.size() > 200) return {};
    return b;
}

bool DecodeMultipart(const std::string& body, const std::string& boundary, std::vector<TFormPart>& parts) {
    parts.clear();
    if (boundary.empty()) return false;
    const std::string dash = "--" + boundary;
    size_t at = body.find(dash);
    if (at == std::string::npos) return false;
    for (;;) {
        at += dash.size();
        if (body.compare(at, 2, "--") == 0) return true;
        if (body.compare(at, 2, "\r\n") != 0) return false;
        at += 2;
        const size_t headEnd = body.find("\r\n\r\n", at);
        if (headEnd == std::string::npos) return false;
        const size_t next = body.find("\r\n" + dash, headEnd + 4);
        if (next == std::string::npos || parts.size() >= kMaxParts) return false;
        TFormPart part;
        bool named = false;
        size_t line = at;
        while (line < headEnd) {
            size_t end = body.find("\r\n", line);
            if (end == std::string::npos || end > headEnd) end = headEnd;
            const std::string h = body.substr(line, end - line);
            if (Lower(h).rfind("content-disposition:", 0) == 0) {
                named = Param(h, "name", part.Name);
                part.IsFile = Param(h, "filename", part.FileName);
            }
            line = end + 2;
        }
        if (!named) return false;
        part.Value = body.substr(headEnd + 4, next - headEnd - 4);
        parts.push_back(std::move(part));
        at = next + 2;
    }
}

}  // namespace kvhost::http
