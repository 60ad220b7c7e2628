#pragma once

// Another computer takes the write lock of a database the moment this program has committed a
// new row to a table (or, with Changes::RowsChanged, a change or removal of one of its rows):
// the commit that carried an insert into the table arms it, and the lock is taken as the next
// statement of the program starts (or its next connection opens), before that statement can
// read; or, with `letPass`, as that many statements later. A statement inside a transaction
// that already holds a lock of the file is no such moment (another computer's write would
// wait for that transaction to end), and is not counted. It is held until release() or the
// end of the fixture.
//
//     testsupport::LockAtCommit lock(folder.filePath("Shop.mdb"), "CustomerTable");
//     window.cmdAdd_Click();            // the row is stored, every read after it meets the lock
//     QVERIFY(lock.taken());
//     lock.release();
//
// Every connection the program opens while the fixture lives is watched (SQLite's automatic
// extensions), the test's own queries too: run none between the action and its end.

#include <QString>
#include <QStringList>

#include <memory>

namespace platform::sqlite {
class Database;
}

namespace testsupport {

class LockAtCommit
{
public:
    // What a commit must carry to arm it.
    enum class Changes { RowsAdded, RowsChanged };
    LockAtCommit(const QString &databasePath, const QString &table, int letPass = 0,
                 Changes changes = Changes::RowsAdded);
    ~LockAtCommit();
    LockAtCommit(const LockAtCommit &) = delete;
    LockAtCommit &operator=(const LockAtCommit &) = delete;

    // The other connection is open and ready to take the lock.
    bool isValid() const;
    // The statements (their SQL, and "(connection opened)" for a connection) started after the
    // commit, up to and with the one the lock was taken at: with a `letPass` no operation
    // reaches, every one the operation runs after its commit.
    QStringList statementsAfterCommit() const;
    // The lock was taken after a commit, and is held.
    bool taken() const;
    // Ends the other computer's write; nothing is taken again.
    void release();
};

} // namespace testsupport
