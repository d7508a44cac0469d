// The key=value parameter texts the shell's entries and its download layer
// exchange ("a=1;b=2;"): names compare without regard to letter case, and
// inside a value "=" is written "&eq%" and ";" "&lim%". They differ from the
// host's common functions on purpose: these are the rules the host program
// and the launcher apply to the same texts. Also the one-shot ini reader.
#pragma once

#include <string>
#include <vector>

namespace kv::appmain {

std::string EncodeParamValue(const std::string& text);
std::string DecodeParamValue(const std::string& text);
// The first item of the name with a value, decoded; the last item answers
// even when empty; "" when no item has the name.
std::string GetParamValue(const std::string& text, const std::string& name);
// Replaces the first item of the name (the answer then ends every item with
// ";"), or appends name=value with one ";" before it.
std::string SetParamValue(const std::string& text, const std::string& name, const std::string& value);
// Appends every non-empty piece between separators.
void SplitText(const std::string& text, std::vector<std::string>& list, char separator);
// The home page's form: trims the text, replaces the item of the name (also
// a bare name without "=") in place, or appends it.
std::string ReplaceParamValue(const std::string& text, const std::string& name, const std::string& value);

class TIniUtil {
public:
    // The default when the file, the section or the ident is missing; never
    // creates the file.
    static std::string ReadString(const std::string& fileName, const std::string& section, const std::string& ident,
                                  const std::string& def);
};

}  // namespace kv::appmain
