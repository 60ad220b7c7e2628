#pragma once

#include "platform/clock.h"

#include <QDateTime>

namespace testsupport {

// Holds the program's clock at one moment while it lives:
//
//     testsupport::FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
//     clock.set(QDateTime(QDate(2026, 3, 15), QTime(8, 0))); // the next day
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &moment) { set(moment); }
    ~FixedClock() { platform::setClock({}); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

    void set(const QDateTime &moment)
    {
        platform::setClock([moment] { return moment; });
    }
};

} // namespace testsupport
