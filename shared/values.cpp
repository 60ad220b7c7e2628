#include "shared/values.h"

#include "platform/recordset.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace qm {

double columnSum(const platform::Recordset &rows, const QString &column)
{
    const int field = rows.fieldIndex(column);
    double sum = 0;
    if (field < 0)
        return sum;
    for (int row = 0; row < rows.recordCount(); ++row)
        sum += rows.numberAt(row, field);
    return sum;
}

namespace {

// A finite value as decimal digits cut to 15 significant ones: value = 0.digits × 10^point
// (so point is the number of digits before the decimal point, and may be negative or zero).
struct Decimal
{
    bool negative = false;
    std::string digits; // 15 digits, the first one not zero unless the value is zero
    int point = 0;
};

Decimal toDecimal(double value)
{
    // to_chars, unlike printf, ignores the C locale that the program's application sets.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    Decimal decimal;
    std::size_t pos = 0;
    if (text[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    const std::size_t exponentAt = text.find('e');
    for (std::size_t i = pos; i < exponentAt; ++i) {
        if (text[i] != '.')
            decimal.digits += text[i];
    }
    decimal.point = std::stoi(text.substr(exponentAt + 1)) + 1;
    return decimal;
}

bool allZero(const std::string &digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

// The value rounded to `decimals` places, halves away from zero, as its whole part and its
// fraction. `shift` multiplies by a power of ten first, exactly, in the decimal digits.
struct Rounded
{
    bool negative = false;
    std::string whole;
    std::string fraction;
};

Rounded roundDecimal(double value, int decimals, int shift = 0)
{
    Decimal decimal = toDecimal(value);
    decimal.point += shift;
    const int keep = decimal.point + decimals; // digits up to the last place shown
    std::string kept;
    bool roundUp = false;
    if (keep >= 0 && !allZero(decimal.digits)) {
        for (int i = 0; i < keep; ++i)
            kept += i < int(decimal.digits.size()) ? decimal.digits[i] : '0';
        roundUp = keep < int(decimal.digits.size()) && decimal.digits[keep] >= '5';
    }
    if (roundUp) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(kept.begin(), '1');
    }
    if (int(kept.size()) < decimals + 1)
        kept.insert(0, decimals + 1 - kept.size(), '0');
    Rounded rounded;
    rounded.whole = kept.substr(0, kept.size() - decimals);
    rounded.fraction = kept.substr(kept.size() - decimals);
    const std::size_t firstDigit = rounded.whole.find_first_not_of('0');
    rounded.whole = firstDigit == std::string::npos ? "0" : rounded.whole.substr(firstDigit);
    // A value that rounds to zero carries no sign: a settled balance must read "0.00".
    rounded.negative = decimal.negative && !(allZero(rounded.whole) && allZero(rounded.fraction));
    return rounded;
}

QString plain(const Rounded &rounded)
{
    return QString::fromLatin1(rounded.negative ? "-" : "") +
           QString::fromStdString(rounded.whole) + u'.' + QString::fromStdString(rounded.fraction);
}

QString groupThousands(const std::string &whole)
{
    QString grouped;
    const int size = int(whole.size());
    for (int i = 0; i < size; ++i) {
        if (i > 0 && (size - i) % 3 == 0)
            grouped += u',';
        grouped += QChar(whole[i]);
    }
    return grouped;
}

// Reads a run of 1 to `maxDigits` ASCII digits at `pos`; false when there is none.
bool readDigits(QStringView text, qsizetype &pos, int minDigits, int maxDigits, int *number)
{
    int value = 0;
    int count = 0;
    while (pos < text.size() && count < maxDigits && text[pos] >= u'0' && text[pos] <= u'9') {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++count;
    }
    *number = value;
    return count >= minDigits;
}

bool readChar(QStringView text, qsizetype &pos, char16_t expected)
{
    if (pos < text.size() && text[pos] == expected) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

std::optional<double> strictNumber(const QString &text)
{
    double value = 0;
    if (!platform::strictNumber(text, &value))
        return std::nullopt;
    return value;
}

namespace {

// The figure a text begins with, written as the program shows figures: "(" and ")" around or
// a "-" in front for a negative (a "+" too where taken), then "$", then digits with commas
// between thousands, "." and decimals. `end` is where it stops in the text.
struct LeadingFigure
{
    bool found = false;
    bool negative = false;
    QString digits; // without the commas
    qsizetype end = 0;
};

LeadingFigure leadingFigure(QStringView text, bool plusTaken)
{
    // Grouped digits first, so "1,234" is read whole rather than stopped at its comma; a group
    // never starts a number with 0, so "0,065" is no grouping.
    static const QRegularExpression figure(QStringLiteral(
        R"(^(?:\(\$?(?<inside>(?:[1-9]\d{0,2}(?:,\d{3})+|\d+)(?:\.\d*)?|\.\d+)\))"
        R"(|(?<sign>[-+]?)\$?(?<digits>(?:[1-9]\d{0,2}(?:,\d{3})+|\d+)(?:\.\d*)?|\.\d+)))"));
    const QRegularExpressionMatch match = figure.match(text.toString());
    LeadingFigure leading;
    if (!match.hasMatch())
        return leading;
    const QString sign = match.captured(u"sign");
    if (sign == u"+" && !plusTaken)
        return leading;
    const QString inside = match.captured(u"inside");
    leading.found = true;
    leading.negative = !inside.isEmpty() || sign == u"-";
    leading.digits = inside.isEmpty() ? match.captured(u"digits") : inside;
    leading.digits.remove(u',');
    leading.end = match.capturedEnd();
    return leading;
}

enum class Reading { Read, Unreadable, OutOfRange };

struct ReadFigure
{
    Reading reading = Reading::Unreadable;
    double value = 0;
};

ReadFigure valueOf(const LeadingFigure &leading, double limit)
{
    const std::optional<double> value = strictNumber(leading.digits);
    if (!value)
        return {};
    if (platform::leadingNumberTooLarge(leading.digits) || !(std::fabs(*value) < limit))
        return {Reading::OutOfRange, 0};
    // No "-0": a figure of nothing is stored as 0.
    return {Reading::Read, leading.negative && *value != 0 ? -*value : *value};
}

// Whether what follows a figure is a word ("3 pcs", "12.50each"): a letter, after blanks or
// not, except an exponent right after the digits ("1e3", "2E-4"), which the figure would
// leave out.
bool isWordAfterFigure(QStringView rest)
{
    qsizetype pos = 0;
    while (pos < rest.size() && (rest[pos] == u' ' || rest[pos] == u'\t'))
        ++pos;
    if (pos == rest.size() || !rest[pos].isLetter())
        return false;
    if (pos == 0 && (rest[0] == u'e' || rest[0] == u'E')) {
        qsizetype digit = 1;
        if (digit < rest.size() && (rest[digit] == u'-' || rest[digit] == u'+'))
            ++digit;
        if (digit < rest.size() && rest[digit].isDigit())
            return false;
    }
    return true;
}

double limitOf(FigureKind kind)
{
    return kind == FigureKind::Money ? kMoneyLimit : kNumberLimit;
}

ReadFigure readFigure(const QString &text, double limit)
{
    const QStringView typed = QStringView(text).trimmed();
    if (typed.isEmpty())
        return {Reading::Read, 0};
    const LeadingFigure leading = leadingFigure(typed, true);
    if (!leading.found)
        return typed.front().isLetter() ? ReadFigure{Reading::Read, 0} : ReadFigure{};
    if (leading.end < typed.size() && !isWordAfterFigure(typed.sliced(leading.end)))
        return {};
    return valueOf(leading, limit);
}

} // namespace

std::optional<double> readTypedMoney(const QString &text)
{
    const QStringView typed = QStringView(text).trimmed();
    const LeadingFigure leading = leadingFigure(typed, false);
    if (!leading.found || leading.end != typed.size())
        return std::nullopt;
    const ReadFigure figure = valueOf(leading, kMoneyLimit);
    if (figure.reading != Reading::Read)
        return std::nullopt;
    return figure.value;
}

std::optional<double> readTypedFigure(const QString &text, FigureKind kind)
{
    const ReadFigure figure = readFigure(text, limitOf(kind));
    if (figure.reading != Reading::Read)
        return std::nullopt;
    return figure.value;
}

double typedFigure(const QString &text)
{
    const ReadFigure figure = readFigure(text, std::numeric_limits<double>::infinity());
    return figure.reading == Reading::Read ? figure.value : readNumber(text);
}

QString typedFigureRefusal(const QString &text, const QString &what, FigureKind kind,
                           bool negativeTaken)
{
    const ReadFigure figure = readFigure(text, limitOf(kind));
    switch (figure.reading) {
    case Reading::Read:
        if (figure.value < 0 && !negativeTaken)
            return u"The "_s + what + u" cannot be negative."_s;
        return {};
    case Reading::OutOfRange:
        return kind == FigureKind::Money ? moneyTooLargeText(what) : numberTooLargeText(what);
    case Reading::Unreadable:
        break;
    }
    return u"The "_s + what + u" \""_s + text.trimmed() +
           u"\" cannot be read as a number.\r\n\r\nType it with a point before the decimals and "
           "commas only between thousands, such as 1,234.56."_s;
}

bool moneyInRange(double value)
{
    return std::fabs(value) < kMoneyLimit; // false for NaN and the infinities
}

QString moneyTooLargeText(const QString &what)
{
    return u"The "_s + what + u" is too large: the largest amount is "_s +
           formatCurrency(kMoneyLimit - 0.01) + u'.';
}

QString numberTooLargeText(const QString &what)
{
    return u"The "_s + what + u" is too large: the largest number is 999,999,999,999,999."_s;
}

std::optional<double> divide(double numerator, double denominator)
{
    if (denominator == 0)
        return std::nullopt;
    const double quotient = numerator / denominator;
    if (!std::isfinite(quotient))
        return std::nullopt;
    return quotient;
}

QString formatFixed(double value)
{
    if (!std::isfinite(value))
        return {};
    return plain(roundDecimal(value, 2));
}

QString formatPercent(double value)
{
    if (!std::isfinite(value))
        return {};
    return plain(roundDecimal(value, 2, 2)) + u'%';
}

QString formatGeneralNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    Decimal decimal = toDecimal(value);
    if (allZero(decimal.digits))
        return QStringLiteral("0");
    const std::size_t lastDigit = decimal.digits.find_last_not_of('0');
    const std::string digits = decimal.digits.substr(0, lastDigit + 1);
    std::string text;
    if (decimal.point <= 0) {
        text = "0." + std::string(-decimal.point, '0') + digits;
    } else if (decimal.point >= int(digits.size())) {
        text = digits + std::string(decimal.point - digits.size(), '0');
    } else {
        text = digits.substr(0, decimal.point) + '.' + digits.substr(decimal.point);
    }
    return QString::fromLatin1(decimal.negative ? "-" : "") + QString::fromStdString(text);
}

QString formatCurrency(double value)
{
    if (!std::isfinite(value))
        return {};
    const Rounded rounded = roundDecimal(value, 2);
    const QString amount =
        u'$' + groupThousands(rounded.whole) + u'.' + QString::fromStdString(rounded.fraction);
    return rounded.negative ? u'(' + amount + u')' : amount;
}

namespace {

// The value rounded to cents as roundDecimal(value, 2) rounds it, for a finite value below
// 10^15: its digits (whole part without leading zeros, at least one digit, then two decimals)
// in `kept` and whether it is negative (never for a value that rounds to zero). The digits of
// the whole part are kept[wholeStart .. size - 2).
struct Cents
{
    char kept[24];
    int size = 0;
    int wholeStart = 0;
    bool negative = false;
};

// The whole number of cents roundDecimal(value, 2) gives, from binary arithmetic where it is
// sure to agree: for 0.01 <= |value| < 10^12, the value scaled to its 15 significant digits is
// an integer below 2^50, computed within 1/16 of the exact product; it is only used when it
// lies well off a half, so its rounding is the decimal cut's. False when not sure.
bool wholeCents(double value, qint64 *cents)
{
    static constexpr double tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                      1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    const double size = std::fabs(value);
    if (!(size >= 1e-2 && size < 1e12))
        return false;
    // 10^(point - 1) <= size < 10^point (the doubles of the negative powers lie above them,
    // and no double lies between).
    static constexpr double limits[] = {1e-1, 1e0, 1e1, 1e2,  1e3,  1e4,  1e5,
                                        1e6,  1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    int point = -1;
    while (size >= limits[point + 1])
        ++point;
    const int scale = 15 - point; // 3 .. 16 decimals
    const double scaled = size * tens[scale];
    const double digits = std::nearbyint(scaled);
    if (std::fabs(scaled - digits) > 0.25 || digits >= 1e15)
        return false;
    const qint64 whole = qint64(digits);
    const qint64 divisor = qint64(tens[scale - 2]);
    qint64 rounded = whole / divisor;
    if ((whole % divisor) * 2 >= divisor)
        ++rounded;
    *cents = rounded;
    return true;
}

Cents centsOf(double value)
{
    qint64 whole = 0;
    if (wholeCents(value, &whole)) {
        Cents cents;
        char reversed[24];
        int count = 0;
        for (qint64 rest = whole; rest > 0 || count < 3; rest /= 10)
            reversed[count++] = char('0' + rest % 10);
        for (int i = 0; i < count; ++i)
            cents.kept[i] = reversed[count - 1 - i];
        cents.size = count;
        cents.wholeStart = 0;
        cents.negative = value < 0 && whole != 0;
        return cents;
    }

    // The value cut to 15 significant digits, as toDecimal does: 0.d1..d15 x 10^point.
    char scientific[32];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                       std::chars_format::scientific, 14);
    const char *at = scientific;
    Cents cents;
    bool negative = false;
    if (*at == '-') {
        negative = true;
        ++at;
    }
    char digits[15];
    int count = 0;
    for (; at < written.ptr && *at != 'e'; ++at)
        if (*at != '.' && count < 15)
            digits[count++] = *at;
    int exponent = 0;
    std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), written.ptr, exponent);
    const int point = exponent + 1;
    // Rounded to two decimals, halves away from zero, as roundDecimal does.
    const int keep = point + 2;
    bool zero = true;
    for (int i = 0; i < count; ++i)
        zero = zero && digits[i] == '0';
    char *kept = cents.kept;
    int size = 0;
    if (keep >= 0 && !zero) {
        for (int i = 0; i < keep; ++i)
            kept[size++] = i < count ? digits[i] : '0';
        if (keep < count && digits[keep] >= '5') {
            int i = size - 1;
            while (i >= 0 && kept[i] == '9')
                kept[i--] = '0';
            if (i >= 0) {
                ++kept[i];
            } else {
                std::memmove(kept + 1, kept, std::size_t(size));
                kept[0] = '1';
                ++size;
            }
        }
    }
    if (size < 3) {
        std::memmove(kept + (3 - size), kept, std::size_t(size));
        std::memset(kept, '0', std::size_t(3 - size));
        size = 3;
    }
    int wholeStart = 0;
    while (wholeStart < size - 3 && kept[wholeStart] == '0')
        ++wholeStart;
    bool allZero = true;
    for (int i = wholeStart; i < size; ++i)
        allZero = allZero && kept[i] == '0';
    cents.size = size;
    cents.wholeStart = wholeStart;
    cents.negative = negative && !allZero;
    return cents;
}

} // namespace

double roundedToCents(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return readNumber(formatFixed(value));
    qint64 whole = 0;
    if (wholeCents(value, &whole)) {
        // The decimal figure's nearest double, as reading "12.34" gives it.
        const double number = double(whole) / 100.0;
        return value < 0 && whole != 0 ? -number : number;
    }
    // The figure formatFixed writes, read back as readNumber reads it.
    const Cents cents = centsOf(value);
    char figure[28];
    int length = 0;
    if (cents.negative)
        figure[length++] = '-';
    for (int i = cents.wholeStart; i < cents.size - 2; ++i)
        figure[length++] = cents.kept[i];
    figure[length++] = '.';
    figure[length++] = cents.kept[cents.size - 2];
    figure[length++] = cents.kept[cents.size - 1];
    double number = 0;
    std::from_chars(figure, figure + length, number);
    return number;
}

void appendCurrency(QString &text, double value)
{
    // Below 10^15 the figure has at most 17 digits before rounding; larger values (and those
    // that are not finite) take the general way.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) {
        text += formatCurrency(value);
        return;
    }
    const Cents cents = centsOf(value);
    const char *kept = cents.kept;
    const int size = cents.size;
    const int wholeStart = cents.wholeStart;
    const int wholeEnd = size - 2;
    const bool negative = cents.negative;
    // "($1,234.50)": at most 17 digits, 5 commas and 5 other characters.
    char16_t out[32];
    int length = 0;
    if (negative)
        out[length++] = u'(';
    out[length++] = u'$';
    const int wholeDigits = wholeEnd - wholeStart;
    for (int i = 0; i < wholeDigits; ++i) {
        if (i > 0 && (wholeDigits - i) % 3 == 0)
            out[length++] = u',';
        out[length++] = char16_t(kept[wholeStart + i]);
    }
    out[length++] = u'.';
    out[length++] = char16_t(kept[size - 2]);
    out[length++] = char16_t(kept[size - 1]);
    if (negative)
        out[length++] = u')';
    text.append(reinterpret_cast<const QChar *>(out), length);
}

QString negateFigure(const QString &figure)
{
    if (figure.startsWith(u'-'))
        return figure.mid(1);
    if (readNumber(figure) == 0)
        return figure;
    return u'-' + figure;
}

QString formatShortDate(const QDate &date)
{
    QString text;
    appendShortDate(text, date);
    return text;
}

void appendShortDate(QString &text, const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return;
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    char16_t out[10];
    int length = 0;
    if (month >= 10)
        out[length++] = char16_t(u'0' + month / 10);
    out[length++] = char16_t(u'0' + month % 10);
    out[length++] = u'/';
    if (day >= 10)
        out[length++] = char16_t(u'0' + day / 10);
    out[length++] = char16_t(u'0' + day % 10);
    out[length++] = u'/';
    out[length++] = char16_t(u'0' + year / 1000);
    out[length++] = char16_t(u'0' + year / 100 % 10);
    out[length++] = char16_t(u'0' + year / 10 % 10);
    out[length++] = char16_t(u'0' + year % 10);
    text.append(reinterpret_cast<const QChar *>(out), length);
}

QDate parseShortDate(const QString &text, bool *ok)
{
    const QString trimmed = text.trimmed();
    if (ok)
        *ok = trimmed.isEmpty();
    if (trimmed.isEmpty())
        return {};
    qsizetype pos = 0;
    int month = 0;
    int day = 0;
    int year = 0;
    if (!readDigits(trimmed, pos, 1, 2, &month) || !readChar(trimmed, pos, u'/') ||
        !readDigits(trimmed, pos, 1, 2, &day) || !readChar(trimmed, pos, u'/') ||
        !readDigits(trimmed, pos, 4, 4, &year) || pos != trimmed.size())
        return {};
    const QDate date(year, month, day);
    if (ok)
        *ok = date.isValid();
    return date;
}

QString formatTime(const QTime &time)
{
    if (!time.isValid())
        return {};
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QLatin1StringView("AM") : QLatin1StringView("PM"));
}

QString toIsoDate(const QDate &date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return {};
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate fromIsoDate(const QString &text)
{
    qsizetype pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!readDigits(text, pos, 4, 4, &year) || !readChar(text, pos, u'-') ||
        !readDigits(text, pos, 2, 2, &month) || !readChar(text, pos, u'-') ||
        !readDigits(text, pos, 2, 2, &day) || pos != text.size())
        return {};
    return QDate(year, month, day);
}

bool inDateRange(const QDate &date, const QDate &from, const QDate &to)
{
    return date.isValid() && from.isValid() && to.isValid() && from <= date && date <= to;
}

QString removeApostrophes(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(u'\'');
    return cleaned;
}

} // namespace qm
