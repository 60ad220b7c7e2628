#pragma once

// Another computer's change, stored the moment this program's next write to a database starts:
// as its write transaction begins (BEGIN IMMEDIATE), or as a statement that adds, changes or
// removes rows outside any transaction starts, before either takes a lock of the file. So it
// comes between everything the program read before the write (its own looks at the row among
// them) and the write.
//
//     testsupport::AtNextWrite meanwhile([&] { QVERIFY(other.closeToInvoice()); });
//     window.cmdUpdate.click();
//     QVERIFY(meanwhile.ran());
//
// Every connection opened while the fixture lives is watched (SQLite's automatic extensions);
// what `meanwhile` runs is not. It runs once.

#include <QString>

#include <functional>

namespace testsupport {

class AtNextWrite
{
public:
    explicit AtNextWrite(std::function<void()> meanwhile);
    ~AtNextWrite();
    AtNextWrite(const AtNextWrite &) = delete;
    AtNextWrite &operator=(const AtNextWrite &) = delete;

    // `meanwhile` has run.
    bool ran() const;
    // The statement it ran before; empty until then.
    QString statement() const;
};

} // namespace testsupport
