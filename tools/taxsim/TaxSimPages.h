// The simple HTML pages the simulator's payment pages answer a visit with.
#pragma once

#include <string>

namespace taxsim {

inline std::string HtmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

inline std::string PageHtml(const std::string& title, const std::string& text) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + HtmlEscaped(title) +
           "</title></head><body><p>" + HtmlEscaped(text) + "</p></body></html>";
}

}  // namespace taxsim
