// libFuzzer entry for what the client reads from outside: the row-oriented
// JSON reader, the JSON answers of the services (and Base64), the feedback head file,
// the communication files, the multipart answers of the acceptance
// service and the login server's answers. The first byte picks the reader;
// the rest is its input. Every input either reads or is refused (the row
// reader and the login answer raise kv::Exception); nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LoginAnswer.h"
#include "Multipart.h"
#include "f_Base64.h"
#include "f_NetAnswer.h"
#include "f_SysUtils.h"
#include "f_fastParseEx.h"

namespace {

void Visit(const kv::IPtr<kv::IFastJson>& doc, int depth) {
    if (!doc || depth > 4) return;
    doc->GetFieldNames();
    const int fields = doc->GetFieldCount();
    for (int r = 0; r < doc->GetRowCount(); ++r) {
        auto row = doc->GetRow(r);
        for (int f = 0; f < fields; ++f) {
            row->GetText(f);
            if (row->IsSubDocument(f)) Visit(row->GetSubDocument(f), depth + 1);
        }
    }
    for (int f = 0; f < fields; ++f) doc->IndexOfField(doc->GetFieldName(f));
}

void RowReader(const std::string& text, bool utf8) {
    auto doc = kv::New<kv::TFastParseJsonEx>();
    try {
        doc->Parse(text, utf8);
        // A second text appends rows under the first one's columns.
        doc->Parse(text, utf8);
    } catch (const kv::Exception&) {
    }
    try {
        Visit(doc, 0);
        const int all[] = {0, 1, 2};
        if (doc->GetFieldCount() >= 3) doc->CutFields(all);
    } catch (const kv::Exception&) {
        // IndexOfField may refuse a name of a document whose index failed.
    }
}

void JsonAnswers(const std::string& text) {
    kv::ReadJsonAnswer(text);
    kv::ReadJsonAnswer(text, kv::kSxfwAnswerKeys);
    std::string copy = text;
    if (kv::IsJsonObject(text)) kv::SetJsonMember(copy, "yblsh", text.substr(0, 16));
    std::string bytes;
    kv::DecodeBase64(text, bytes);
}

void XmlFiles(const std::string& text) {
    kv::ReadSBHead(text);
    kv::TServerEntry entry;
    kv::ReadNetCommunication(text, "GRSDSFSJSCOMMUNICATION", entry);
    kv::TSxfwServerTexts sxfw;
    kv::ReadSxfwCommunication(text, sxfw);
}

// The first line is the content type, the rest the body.
void Multipart(const std::string& text) {
    const size_t nl = text.find('\n');
    const std::string type = nl == std::string::npos ? text : text.substr(0, nl);
    const std::string body = nl == std::string::npos ? std::string() : text.substr(nl + 1);
    std::vector<kvhost::http::TFormPart> parts;
    kvhost::http::DecodeMultipart(body, kvhost::http::BoundaryOf(type), parts);
    // What the simulator and the client write must read back.
    std::vector<kvhost::http::TFormPart> round;
    const std::string boundary = kvhost::http::NewBoundary(parts);
    if (!kvhost::http::DecodeMultipart(kvhost::http::EncodeMultipart(parts, boundary), boundary, round) ||
        round.size() != parts.size())
        __builtin_trap();
}

void LoginAnswer(const std::string& text) {
    try {
        // What a login takes of the body: printed into its records.
        kvhost::ReadLoginAnswer(text).dump();
    } catch (const kv::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
        case 0: RowReader(text, data[0] & 8); break;
        case 1: JsonAnswers(text); break;
        case 2: XmlFiles(text); break;
        case 3: Multipart(text); break;
        case 5: LoginAnswer(text); break;
        default: RowReader(text, true); break;
    }
    return 0;
}
