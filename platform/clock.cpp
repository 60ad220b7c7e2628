/*
 * Holds one replaceable clock function. now, today and timeNow all read it and use the system
 * clock while it is empty; setClock swaps it.
 */
#include "platform/clock.h"

namespace platform {

namespace {
ClockFunction &clockFunction()
{
    static ClockFunction clock;
    return clock;
}
} // namespace

QDateTime now()
{
    const ClockFunction &clock = clockFunction();
    return clock ? clock() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

QTime timeNow()
{
    return now().time();
}

void setClock(ClockFunction clock)
{
    clockFunction() = std::move(clock);
}

} // namespace platform
