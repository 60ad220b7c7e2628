#pragma once

#include <QStringView>

#include <string_view>

namespace platform {

// The number a text begins with: leading blanks skipped, an optional sign, digits with
// "." as the only decimal point. Reading stops at the first other character, so
// "3 pcs" is 3, "1,200" is 1 and "$5" is 0. An empty or unreadable text is 0.
// This is the database's VAL() and every "read text as a number" in the program.
double leadingNumber(QStringView text);
// The same for text held as UTF-8 bytes: it reads alike, as the rule reads ASCII only.
double leadingNumber(std::string_view utf8);

// Whether the number a text begins with is too large for a double ("1" followed by 400
// zeros): leadingNumber and strictNumber read such a number as 0, so a number a person typed
// is checked here before it is stored.
bool leadingNumberTooLarge(QStringView text);

// True when the whole text (blanks around it allowed) is one number in the form above,
// with at least one digit; `value` then holds it.
bool strictNumber(QStringView text, double *value);

} // namespace platform
