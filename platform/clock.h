#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>

namespace platform {

// Today's date and the time now, as the program sees them. Everything that stamps or
// compares with "today" asks here, so a test can fix the moment:
//
//     platform::setClock([] { return QDateTime(QDate(2026, 3, 14), QTime(10, 15)); });
//     ... platform::today() is 2026-03-14 ...
//     platform::setClock({}); // back to the system clock
QDateTime now();
QDate today();
QTime timeNow();

using ClockFunction = std::function<QDateTime()>;
void setClock(ClockFunction clock);

} // namespace platform
