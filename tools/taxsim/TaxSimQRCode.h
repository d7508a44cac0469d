// The QR-code pictures the peer hands out: a text encoded with libqrencode
// (byte mode, level M) drawn as an 8-bit grey PNG of a fixed side with its
// quiet zone, as Base64.
#pragma once

#include <string>

namespace taxsim {

inline constexpr int kQRCodeSide = 256;

// The PNG as Base64; empty when the text does not fit a QR code.
std::string QRCodePngBase64(const std::string& text, int side = kQRCodeSide);

}  // namespace taxsim
