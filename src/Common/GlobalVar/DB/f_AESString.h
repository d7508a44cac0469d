// The AES string wrapper: seals a text into upper-case hexadecimal text. The
// output is a file format (the data buffer file), so every byte of it is
// fixed: optional length prefix, ECB blocks, zero or count padding.
#pragma once

#include <string>
#include <string_view>

namespace kv {

enum class TAESKeyType : int { AES128 = 0, AES192 = 1, AES256 = 2 };

// The key text is cut or filled with zero bytes to the key size. Without
// noLength the output starts with the text's byte length (8 bytes, little
// endian) and a last partial block is filled with zero bytes; with noLength
// the last block carries count padding and a full text adds a whole block.
// An empty text adds no block; an unknown key type adds none either.
std::string AESEncryptString(std::string_view plain, std::string_view key, bool noLength, int keyType);

}  // namespace kv
