// Data texts that become file or folder names (agent codes, business codes,
// serial numbers, months) must stay one plain name inside the folder they
// are joined to: a code such as "../x" would write outside the installation.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// False for an empty name and for one holding a path separator, "..",
// or a control character.
bool IsSafeFileName(std::string_view name);

// The name itself; raises kv::Exception naming what the text is (e.g.
// "扣缴义务人编码") when it cannot be used as a file name.
const std::string& CheckedFileName(const std::string& name, const char* what);

// A text made part of a file name: path separators, the characters a file
// name cannot hold on the platforms the files travel to (: * ? " < > |)
// and control characters become "_", and ".." becomes "__", so the name
// stays in the folder it is joined to.
std::string PlainFileNamePart(std::string_view text);

}  // namespace kv
