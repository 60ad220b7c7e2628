#pragma once

#include <QString>

// Whether the business database a connection string names can be worked on: readable, not
// kept locked by another program's write, and holding every table and column of the
// template. The start-up step asks before it opens anything on it:
//
//     const qm::DatabaseCheck check =
//         qm::checkBusinessDatabase(line, platform::Connection::busyTimeout());
//     if (check.outcome == qm::DatabaseCheck::Incomplete) ... name check.table, check.column
namespace qm {

struct DatabaseCheck
{
    enum Outcome {
        Usable,
        Locked,     // another program is writing to it, beyond the wait
        Incomplete, // `table` is missing, or `column` (non-empty) of `table` is
        Unreadable, // not a database, or it cannot be opened or read
    };
    Outcome outcome = Unreadable;
    QString table;
    QString column;
};

// `waitMilliseconds`: how long it waits for another program's write to end (as long as
// every connection of the program waits, platform::Connection::busyTimeout()).
DatabaseCheck checkBusinessDatabase(const QString &connectionString, int waitMilliseconds);

} // namespace qm
