// Switches LC_NUMERIC for one scope, to show that number texts keep "."
// under a locale whose decimal separator is a comma.
#pragma once

#include <clocale>
#include <string>

class TNumericLocale {
public:
    explicit TNumericLocale(const char* name) {
        const char* cur = std::setlocale(LC_NUMERIC, nullptr);
        saved_ = cur ? cur : "C";
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~TNumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    TNumericLocale(const TNumericLocale&) = delete;
    TNumericLocale& operator=(const TNumericLocale&) = delete;
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

#define KV_WITH_DECIMAL_COMMA()                                                     \
    TNumericLocale decimalComma("de_DE.UTF-8");                                     \
    if (!decimalComma.Active()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed"
