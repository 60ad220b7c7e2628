#pragma once

// A read of the business database that failed, answered the same way wherever it happens.
// Another computer's lock needs no mending, only another try: it is said in plain words
// ("Database Busy"), once an operation, and nothing else comes up. A database that cannot be
// opened at all brings up the setup window, where another one can be chosen.
//
//     const auto customers = qm::listCustomers(connection);
//     if (!customers) {
//         qm::answerFailedRead(); // busy: said once; otherwise the setup window
//         return;
//     }
#include <QString>

namespace qm {

enum class FailedRead { Busy, CannotConnect };

// What a database that cannot be used at all brings up.
enum class ConnectionFault {
    ShowSetupWindow,       // the setup window, without a word
    SayAndShowSetupWindow, // the connection message, then the setup window
    ShowNothing,           // nothing: the window shows what it could read
};

// Answers the failure of the read just made (told apart by the platform's latest failure).
// A busy database is said at the first such read of an operation; the reads after it in the
// same operation fail at once, without a word. Inside a platform::LockEndsOperation (a creator
// showing its new row) the lock is left for the operation to tell, in its one box. `busyText`,
// when given, says the busy database in the words of the action the read was for.
FailedRead answerFailedRead(ConnectionFault fault = ConnectionFault::ShowSetupWindow,
                            const QString &busyText = QString());

} // namespace qm
