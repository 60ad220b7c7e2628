#include "platform/textnumber.h"

#include <charconv>
#include <string>

namespace platform {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Scans the number that starts at `pos`; returns its end and fills `digits` with a
// C-locale spelling of it. `sawDigit` tells whether it held any digit at all.
qsizetype scanNumber(QStringView text, qsizetype pos, std::string &spelling, bool &sawDigit)
{
    sawDigit = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        if (text[pos] == u'-')
            spelling += '-';
        ++pos;
    }
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        spelling += char(text[pos].unicode());
        sawDigit = true;
        ++pos;
    }
    if (pos < text.size() && text[pos] == u'.') {
        qsizetype afterPoint = pos + 1;
        std::string fraction;
        while (afterPoint < text.size() && text[afterPoint] >= u'0' && text[afterPoint] <= u'9')
            fraction += char(text[afterPoint++].unicode());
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

} // namespace

double leadingNumber(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    std::string spelling;
    bool sawDigit = false;
    scanNumber(text, pos, spelling, sawDigit);
    if (!sawDigit)
        return 0.0;
    return parseSpelling(spelling);
}

bool strictNumber(QStringView text, double *value)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    std::string spelling;
    bool sawDigit = false;
    qsizetype end = scanNumber(text, pos, spelling, sawDigit);
    while (end < text.size() && isBlank(text[end]))
        ++end;
    if (!sawDigit || end != text.size())
        return false;
    if (value)
        *value = parseSpelling(spelling);
    return true;
}

} // namespace platform
