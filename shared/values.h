#pragma once

#include "platform/textnumber.h"

#include <QDate>
#include <QLatin1StringView>
#include <QString>
#include <QTime>

#include <optional>

namespace platform {
class Recordset;
}

// The program's value rules: money text, numbers read from and written to text, dates and
// the fixed texts that documents and flags are compared with. Every format here is fixed
// US English whatever the machine's locale, so stored texts never depend on where we run.
namespace qm {

// Document types, statuses and flags are compared as exact text.
inline constexpr QLatin1StringView kTypeOrder{"ORDER"};
inline constexpr QLatin1StringView kTypeEstimate{"ESTIMATE"};
inline constexpr QLatin1StringView kTypeInvoice{"INVOICE"};
inline constexpr QLatin1StringView kStatusOpen{"OPEN"};
inline constexpr QLatin1StringView kStatusClosed{"CLOSED"};
inline constexpr QLatin1StringView kYes{"Yes"};
inline constexpr QLatin1StringView kNo{"No"};
inline constexpr QLatin1StringView kTaxableLine{"T"};
inline constexpr QLatin1StringView kNonTaxableLine{"N/T"};
// A document is paid in full only when its balance is exactly this text.
inline constexpr QLatin1StringView kPaidBalance{"0.00"};

// Whether a document's taxable flag charges tax: only "Yes" does. "No", any other text, an
// empty flag and one with no value all count as not taxable, so an odd flag is never taxed
// in one place and left out in another.
inline bool isTaxable(const QString &taxableYesNo)
{
    return taxableYesNo == kYes;
}

// The number a text begins with; empty or unreadable text is 0 ("3 pcs" is 3, "$5" is 0).
inline double readNumber(const QString &text)
{
    return platform::leadingNumber(text);
}

// The sum of one column over every row of a list, each value read as readNumber reads it and
// added in row order, without moving the list's current row; 0 when the list has no such
// column. A list's total comes from here rather than from walking a shown grid.
double columnSum(const platform::Recordset &rows, const QString &column);

// The whole text (blanks around allowed) as a number; empty when it is not one.
std::optional<double> strictNumber(const QString &text);

// numerator / denominator; empty when the division fails (by zero, or out of range).
std::optional<double> divide(double numerator, double denominator);

// Every format cuts the binary error at 15 significant digits first, so 2.675 rounds as
// written. A value that is not finite formats as "" (guard divisions with divide()).

// Money text: two decimals, halves away from zero, no grouping, "-" for negatives, never "-0.00".
QString formatFixed(double value);

// The figure typed into a box as a store takes it: what readTypedFigure reads (without its
// range), or for a text that it cannot read the number the text begins with. A store refuses
// such a text first (typedFigureRefusal); a preview shows what the text begins with.
double typedFigure(const QString &text);

// The money text of a typed figure ("12.5 each" gives "12.50", "$1,200" gives "1200.00", ""
// gives "0.00").
inline QString toMoneyText(const QString &text)
{
    return formatFixed(typedFigure(text));
}

// readNumber(formatFixed(value)): the value rounded to cents as the money text holds it,
// without making the text.
double roundedToCents(double value);

// value × 100 with two decimals and "%" right after it (0.2567 gives "25.67%"); never "-0.00%".
QString formatPercent(double value);

// Plain number: no grouping, only the decimals needed, at most 15 significant digits, no exponent.
QString formatGeneralNumber(double value);

// The number form of a typed figure, written back plainly ("1.50" gives "1.5", "1,500 hrs"
// "1500", "" "0").
inline QString toNumberForm(const QString &text)
{
    return formatGeneralNumber(typedFigure(text));
}

// US currency: "$1,234.50", negatives in parentheses "($12.00)", never "($0.00)".
QString formatCurrency(double value);

// formatCurrency(value) appended to a text: the same characters, made in place (a list of
// thousands of rows is built of them).
void appendCurrency(QString &text, double value);

// What a number typed by the person may be to be stored as typed. A money text keeps 15
// significant digits, so an amount keeps its cents only below 10^13 (9999999999999.99 at
// most); a number form writes a whole number digit for digit only below 10^15.
inline constexpr double kMoneyLimit = 1e13;
inline constexpr double kNumberLimit = 1e15;

// What a figure typed into a box is: an amount of money, kept to the cent (below
// kMoneyLimit), or a number such as a quantity, a meter reading or a rate (below kNumberLimit).
enum class FigureKind { Money, Number };

// A figure typed into a box, read as the person meant it. The figure is written the way the
// program shows figures and the payment amount reads them (readTypedMoney): blanks around, a
// "$" in front, commas between thousands, a "-" in front or parentheses around for a negative
// ("1,234.56", "$7.99", "(25.00)", "-25"); a "+" in front is taken too. A word may follow it
// ("3 pcs" is 3, "12.50 each" 12.5), and a text that is only words, or nothing, is 0, as a
// box's leading number reads them. None when the text begins as a figure that cannot be read
// whole ("2,5", "1/2", "1e3", "25-", "6.5%", "$"), whose leading number would be another
// figure than the one typed, and none when the figure is out of the kind's range.
std::optional<double> readTypedFigure(const QString &text, FigureKind kind);

// Why a figure typed into a box cannot be stored, naming the box ("Quantity"): one that
// readTypedFigure cannot read ('The Quantity "2,5" cannot be read as a number.' and how to
// type one), one out of range (moneyTooLargeText, numberTooLargeText), and in a box that takes
// no negative figure (a meter reading, a rate), a negative one ("The Current Odometer cannot
// be negative."). Empty when the figure can be stored.
QString typedFigureRefusal(const QString &text, const QString &what, FigureKind kind,
                           bool negativeTaken = true);

// Whether a value computed from typed numbers (cost × mark-up, quantity × price) can be
// stored as money text as it is: finite and below kMoneyLimit either way from 0.
bool moneyInRange(double value);

// The refusal of a typed amount or number out of range, naming its box ("Cost"):
// "The Cost is too large: the largest amount is $9,999,999,999,999.99." and
// "The Quantity is too large: the largest number is 999,999,999,999,999."
QString moneyTooLargeText(const QString &what);
QString numberTooLargeText(const QString &what);

// An amount typed the way the program shows money: the whole text (blanks around allowed) is
// a number with "." as the decimal point, which may carry a "$" in front, commas between
// thousands where they belong ("1,500.00", not "1,50" or "15,00"), and a "-" in front or
// parentheses around for a negative ("-25", "-$25.00", "($25.00)"). Anything else, nothing
// included, gives no value; so does an amount out of range (see kMoneyLimit).
std::optional<double> readTypedMoney(const QString &text);

// A figure text with a minus put in front. A figure that already carries one loses it instead
// and a zero figure stays unsigned, so "-" before "-10.00%" gives "10.00%", never "--10.00%".
QString negateFigure(const QString &figure);

// Short date "M/d/yyyy" (3/14/2026); an invalid date gives "".
QString formatShortDate(const QDate &date);

// formatShortDate(date) appended to a text.
void appendShortDate(QString &text, const QDate &date);

// Reads a short date back; "" gives an invalid date with *ok true, unreadable text *ok false.
QDate parseShortDate(const QString &text, bool *ok = nullptr);

// Time of day "h:mm:ss AM" (3:07:09 PM, 12:00:00 AM at midnight); an invalid time gives "".
QString formatTime(const QTime &time);

// Storage form "yyyy-MM-dd"; an invalid date (no date) gives "".
QString toIsoDate(const QDate &date);

// Reads the storage form back; "" or anything but "yyyy-MM-dd" gives an invalid date.
QDate fromIsoDate(const QString &text);

// Whether a date lies in a range including both end days; no date is never in a range.
bool inDateRange(const QDate &date, const QDate &from, const QDate &to);

// The text with every apostrophe taken out (names and search texts are stored without them).
QString removeApostrophes(const QString &text);

} // namespace qm
