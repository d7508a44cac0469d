// The addresses the payment view opens in the system browser: the UnionPay
// page with the content text of the payment request, and the payment
// platform's page with its parameters. Only http and https addresses are
// built; anything else gives the empty text.
#pragma once

#include <string>

#include "f_TaxPayThirdItemIntf.h"

namespace kv {

// Every byte but the unreserved ones (letters, digits, "-._~") as %XX.
std::string PercentEncode(const std::string& text);
bool IsWebAddress(const std::string& url);
// The installation's UnionPay page address ("UnionPay", "PageUrl").
std::string UnionPayPageAddress();
// The address followed by the content text, percent-encoded.
std::string BuildUnionPayPageUrl(const std::string& address, const std::string& content);
// The page's url with dataId, appId and sign as query parameters.
std::string BuildThirdPayPageUrl(const ITaxPayThirdUrlItem& page);

}  // namespace kv
