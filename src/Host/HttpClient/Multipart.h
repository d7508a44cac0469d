// multipart/form-data bodies: the forms the TaxML channel posts and the
// answers it reads back (text fields and one file part).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kvhost::http {

struct TFormPart {
    std::string Name;
    std::string Value;     // a field's text, or a file's bytes
    std::string FileName;  // empty for a field
    bool IsFile = false;
};

// A boundary that no part holds.
std::string NewBoundary(const std::vector<TFormPart>& parts);
std::string EncodeMultipart(const std::vector<TFormPart>& parts, const std::string& boundary);
// The boundary parameter of a multipart content type; empty when none.
std::string BoundaryOf(const std::string& contentType);
// False when the body is not a complete multipart body of that boundary.
bool DecodeMultipart(const std::string& body, const std::string& boundary, std::vector<TFormPart>& parts);

}  // namespace kvhost::http
