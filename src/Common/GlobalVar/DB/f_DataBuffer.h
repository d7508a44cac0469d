// dataBuffer.dat beside the database: key material sealed with the AES
// string wrapper, written after the database has been opened or re-keyed.
// Nothing in this system reads it back; its layout is fixed:
//   N (4 bytes, little endian) | text A sealed with key B (N hex characters)
//   | the key blob sealed with text A (hex characters to the end)
#pragma once

#include <string>

namespace kv {

inline constexpr const char* kDataBufferFileName = "dataBuffer.dat";

// Settings of the installation, taken from its secrets file.
struct TDataBufferSecrets {
    std::string TextA;    // 13 characters
    std::string KeyB;     // 16 characters
    std::string KeyBlob;  // 80 hexadecimal characters
};

// The bytes of the file.
std::string DataBufferBytes(const TDataBufferSecrets& secrets);

// Writes the file into the folder (with a trailing delimiter). An existing
// file stays when replace is clear; with replace it goes first, and when it
// cannot be deleted it is moved aside under a new GUID name. Raises EFileError.
void WriteDataBuffer(const std::string& folder, const TDataBufferSecrets& secrets, bool replace);

}  // namespace kv
