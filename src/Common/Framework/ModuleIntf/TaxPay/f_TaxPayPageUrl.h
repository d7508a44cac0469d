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
// The host of a web address in lower case, without port or brackets; empty
// for a text that is none, and for an address naming a user before its host
// (which a reader takes for the host).
std::string WebAddressHost(const std::string& url);
// The host the installation's network configuration names for the payment
// platform: the server of the cloud communication of
// "AppComs/Net/NetCommunication.ncc"; empty when it names none.
std::string PaymentPlatformHost();
// The installation's UnionPay page address ("UnionPay", "PageUrl").
std::string UnionPayPageAddress();
// The address followed by the content text, percent-encoded.
std::string BuildUnionPayPageUrl(const std::string& address, const std::string& content);
// The page's url with dataId, appId and sign as query parameters.
std::string BuildThirdPayPageUrl(const ITaxPayThirdUrlItem& page);

}  // namespace kv
