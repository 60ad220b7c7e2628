#include "platform/textnumber.h"

#include <charconv>
#include <string>
#include <system_error>
#include <type_traits>

namespace platform {

namespace {

// The rule reads ASCII only (blanks, sign, digits, "."): any other character ends it, so UTF-16
// text and the UTF-8 bytes of the same text read alike.
template <typename Char> int code(Char c)
{
    if constexpr (std::is_same_v<Char, QChar>)
        return c.unicode();
    else
        return static_cast<unsigned char>(c);
}

template <typename Text> bool isBlank(const Text &text, qsizetype pos)
{
    return code(text[pos]) == ' ' || code(text[pos]) == '\t';
}

template <typename Text> bool isDigit(const Text &text, qsizetype pos)
{
    return code(text[pos]) >= '0' && code(text[pos]) <= '9';
}

// Scans the number that starts at `pos`; returns its end and fills `digits` with a
// C-locale spelling of it. `sawDigit` tells whether it held any digit at all.
template <typename Text>
qsizetype scanNumber(const Text &text, qsizetype pos, std::string &spelling, bool &sawDigit)
{
    const qsizetype size = qsizetype(text.size());
    sawDigit = false;
    if (pos < size && (code(text[pos]) == '-' || code(text[pos]) == '+')) {
        if (code(text[pos]) == '-')
            spelling += '-';
        ++pos;
    }
    while (pos < size && isDigit(text, pos)) {
        spelling += char(code(text[pos]));
        sawDigit = true;
        ++pos;
    }
    if (pos < size && code(text[pos]) == '.') {
        qsizetype afterPoint = pos + 1;
        std::string fraction;
        while (afterPoint < size && isDigit(text, afterPoint))
            fraction += char(code(text[afterPoint++]));
        if (!fraction.empty() || sawDigit) {
            if (!fraction.empty()) {
                spelling += '.';
                spelling += fraction;
            }
            sawDigit = sawDigit || !fraction.empty();
            pos = afterPoint;
        }
    }
    return pos;
}

// from_chars, unlike strtod, ignores the C library's locale, which QApplication sets from the
// desktop: under a German locale strtod would read "12.50" as 12.
double parseSpelling(const std::string &spelling)
{
    double value = 0;
    std::from_chars(spelling.data(), spelling.data() + spelling.size(), value);
    return value;
}

// Whether a spelling lies beyond a double's range upward ("1" and 400 zeros), which
// parseSpelling reads as 0. One too small for a double ("0.", 400 zeros, "1") is 0 rightly.
bool spellingTooLarge(const std::string &spelling)
{
    double value = 0;
    const auto result = std::from_chars(spelling.data(), spelling.data() + spelling.size(), value);
    if (result.ec != std::errc::result_out_of_range)
        return false;
    const std::size_t point = spelling.find('.');
    return spelling.substr(0, point).find_first_of("123456789") != std::string::npos;
}

template <typename Text> double leadingNumberOf(const Text &text)
{
    qsizetype pos = 0;
    while (pos < qsizetype(text.size()) && isBlank(text, pos))
        ++pos;
    std::string spelling;
    bool sawDigit = false;
    scanNumber(text, pos, spelling, sawDigit);
    if (!sawDigit)
        return 0.0;
    return parseSpelling(spelling);
}

} // namespace

double leadingNumber(QStringView text)
{
    return leadingNumberOf(text);
}

double leadingNumber(std::string_view utf8)
{
    return leadingNumberOf(utf8);
}

bool leadingNumberTooLarge(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text, pos))
        ++pos;
    std::string spelling;
    bool sawDigit = false;
    scanNumber(text, pos, spelling, sawDigit);
    return sawDigit && spellingTooLarge(spelling);
}

bool strictNumber(QStringView text, double *value)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text, pos))
        ++pos;
    std::string spelling;
    bool sawDigit = false;
    qsizetype end = scanNumber(text, pos, spelling, sawDigit);
    while (end < text.size() && isBlank(text, end))
        ++end;
    if (!sawDigit || end != text.size())
        return false;
    if (value)
        *value = parseSpelling(spelling);
    return true;
}

} // namespace platform
