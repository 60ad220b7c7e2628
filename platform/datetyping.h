#pragma once

// A date typed into a date box the way a desktop's date picker takes it: the box shows
// M/d/yyyy and exactly one part (month, day or year) is selected at a time.
// - Digits fill the selected part. A part moves on to the next by itself once no further digit
//   could fit ("3" or "12" for a month, "4" or "15" for a day, four digits for a year).
// - "/", "-" and "." move on to the next part, except right after the part moved on by itself:
//   that separator is taken and nothing moves, so "3/1/2026" and "03012026" give the same date.
// - A year typed with one or two digits is read as 2000 to 2049 (0 to 49) or 1950 to 1999
//   (50 to 99).
// - The date is always a real one: a day typed past the end of its month ("2/30") is held as
//   the month's last day, and comes back if the month or year changes to one that has it.
// The date follows every digit, so what a Save reads is what the box shows, even before the
// part is left; only the text of a part still being typed is shown as typed ("2" of "2024").

#include <QDate>
#include <QString>

namespace platform {

class DateTyping
{
public:
    enum Part { Month, Day, Year };

    explicit DateTyping(const QDate &date);

    QDate date() const { return date_; }
    // A date set from outside: what was being typed is dropped; the selected part stays.
    void setDate(const QDate &date);

    Part part() const { return part_; }
    // Selects a part; what was typed in the one before counts as it stands.
    void select(Part part);
    void selectNext();
    void selectPrevious();

    // A character typed: digits and separators as above; anything else changes nothing.
    void type(QChar character);
    // Backspace: takes back the last digit typed into the part.
    void erase();
    // Up (1) and Down (-1): months and days go round, the year stops at the first and last.
    void step(int steps);
    // The keyboard leaves the box: what was typed counts as it stands.
    void leave();

    // The box's text, and where the selected part lies in it.
    QString text() const;
    int selectionStart() const;
    int selectionLength() const;

    // The part under a position of a box's text ("3/14/2026": 0 and 1 are the month).
    static Part partAt(const QString &text, int position);
    // The year a one- or two-digit year stands for.
    static int fullYear(int typedYear);

private:
    void apply();
    void finishPart();
    QString partText(Part part) const;

    QDate date_;
    int wantedDay_;
    Part part_ = Month;
    QString typed_;
    bool movedOnItself_ = false;
};

} // namespace platform
