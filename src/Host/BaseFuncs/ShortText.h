// The short-text cipher: AES-256-GCM under a 256-bit key given as 64
// hexadecimal digits; the sealed text is the nonce, the cipher text and the
// tag as upper-case hexadecimal digits.
#pragma once

#include <string>

namespace kvhost {

// False on any failure (a key that is not 64 hex digits included).
bool SealShortText(const std::string& hexKey, const std::string& plain, std::string& sealed);
// False when the text was not sealed under the key or was changed.
bool OpenShortText(const std::string& hexKey, const std::string& sealed, std::string& plain);

// Random text: count characters of the alphabet.
std::string RandomText(size_t count, const std::string& alphabet);
std::string RandomHex(size_t bytes);

}  // namespace kvhost
