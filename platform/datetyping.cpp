#include "platform/datetyping.h"

#include <algorithm>

namespace platform {

namespace {

// The years a date box holds.
constexpr int FirstYear = 100;
constexpr int LastYear = 9999;

bool isSeparator(QChar character)
{
    return character == QLatin1Char('/') || character == QLatin1Char('-') ||
           character == QLatin1Char('.');
}

// Whether the digits typed so far can stand in the part, or begin something that can.
bool canStand(DateTyping::Part part, const QString &digits)
{
    const int value = digits.toInt();
    switch (part) {
    case DateTyping::Month:
        return digits.size() <= 2 && value <= 12 && (digits.size() == 1 || value >= 1);
    case DateTyping::Day:
        return digits.size() <= 2 && value <= 31 && (digits.size() == 1 || value >= 1);
    case DateTyping::Year:
        return digits.size() <= 4;
    }
    return false;
}

// Whether no further digit could fit after these. The day is judged against the longest
// month: the month and year typed may not be the ones the person means yet.
bool isFull(DateTyping::Part part, const QString &digits)
{
    const int value = digits.toInt();
    switch (part) {
    case DateTyping::Month:
        return digits.size() == 2 || value * 10 > 12;
    case DateTyping::Day:
        return digits.size() == 2 || value * 10 > 31;
    case DateTyping::Year:
        return digits.size() == 4;
    }
    return true;
}

} // namespace

DateTyping::DateTyping(const QDate &date) : date_(date), wantedDay_(date.day()) {}

void DateTyping::setDate(const QDate &date)
{
    date_ = date;
    wantedDay_ = date.day();
    typed_.clear();
    movedOnItself_ = false;
}

void DateTyping::select(Part part)
{
    finishPart();
    movedOnItself_ = false;
    part_ = part;
}

void DateTyping::selectNext()
{
    select(part_ == Month ? Day : Year);
}

void DateTyping::selectPrevious()
{
    select(part_ == Year ? Day : Month);
}

void DateTyping::type(QChar character)
{
    if (character.isDigit() && character.unicode() < 128) {
        QString digits = typed_ + character;
        // A digit that cannot go on from the ones before begins the part afresh ("13" in a
        // month is the month 3), as a fresh part's first digit does.
        if (!canStand(part_, digits))
            digits = QString(character);
        if (!canStand(part_, digits))
            return;
        typed_ = digits;
        movedOnItself_ = false;
        apply();
        if (isFull(part_, typed_)) {
            typed_.clear();
            if (part_ != Year) {
                part_ = part_ == Month ? Day : Year;
                movedOnItself_ = true;
            }
        }
        return;
    }
    if (isSeparator(character)) {
        if (movedOnItself_) {
            movedOnItself_ = false; // "3/": the month moved on at the 3, the "/" only closes it
            return;
        }
        selectNext();
    }
}

void DateTyping::erase()
{
    if (typed_.isEmpty())
        return;
    typed_.chop(1);
    movedOnItself_ = false;
    if (!typed_.isEmpty())
        apply();
}

void DateTyping::step(int steps)
{
    finishPart();
    movedOnItself_ = false;
    int year = date_.year();
    int month = date_.month();
    switch (part_) {
    case Month:
        month = ((month - 1 + steps) % 12 + 12) % 12 + 1;
        break;
    case Day: {
        const int days = date_.daysInMonth();
        wantedDay_ = ((date_.day() - 1 + steps) % days + days) % days + 1;
        break;
    }
    case Year:
        year = std::clamp(year + steps, FirstYear, LastYear);
        break;
    }
    const QDate first(year, month, 1);
    date_ = QDate(year, month, std::min(wantedDay_, first.daysInMonth()));
}

void DateTyping::leave()
{
    finishPart();
    movedOnItself_ = false;
}

// The date follows the digits typed so far, when they make a value of the part ("0" of "03"
// makes none yet).
void DateTyping::apply()
{
    const int value = typed_.toInt();
    int year = date_.year();
    int month = date_.month();
    switch (part_) {
    case Month:
        if (value < 1)
            return;
        month = value;
        break;
    case Day:
        if (value < 1)
            return;
        wantedDay_ = value;
        break;
    case Year:
        year = value < 100 ? fullYear(value) : value;
        break;
    }
    const QDate first(year, month, 1);
    date_ = QDate(year, month, std::min(wantedDay_, first.daysInMonth()));
}

void DateTyping::finishPart()
{
    typed_.clear();
}

int DateTyping::fullYear(int typedYear)
{
    return typedYear < 50 ? 2000 + typedYear : 1900 + typedYear;
}

QString DateTyping::partText(Part part) const
{
    if (part == part_ && !typed_.isEmpty())
        return typed_;
    switch (part) {
    case Month:
        return QString::number(date_.month());
    case Day:
        return QString::number(date_.day());
    case Year:
        return QStringLiteral("%1").arg(date_.year(), 4, 10, QLatin1Char('0'));
    }
    return QString();
}

QString DateTyping::text() const
{
    return partText(Month) + QLatin1Char('/') + partText(Day) + QLatin1Char('/') + partText(Year);
}

int DateTyping::selectionStart() const
{
    int start = 0;
    for (int part = Month; part < part_; ++part)
        start += partText(Part(part)).size() + 1;
    return start;
}

int DateTyping::selectionLength() const
{
    return partText(part_).size();
}

DateTyping::Part DateTyping::partAt(const QString &text, int position)
{
    const int separators = text.left(std::max(0, position)).count(QLatin1Char('/'));
    return Part(std::min(separators, int(Year)));
}

} // namespace platform
