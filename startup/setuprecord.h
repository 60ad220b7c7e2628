#pragma once

#include <QString>

#include <array>
#include <optional>

// The company part of the setup record: the one row of CustomSetupTable without its counters.
namespace qm {

// The twelve columns the setup window reads and writes, in the order the save writes them.
inline constexpr int kSetupFieldCount = 12;
extern const std::array<const char *, kSetupFieldCount> kSetupFieldColumns;

// The values as read; a column that holds no value stays empty (nullopt).
using SetupFields = std::array<std::optional<QString>, kSetupFieldCount>;

enum class SetupReadOutcome {
    Read,       // `fields` holds the row's values
    NoRow,      // the table is there but holds no row: nothing read
    CannotOpen, // the database or the table cannot be opened
    Busy,       // another connection keeps the database locked
};

SetupReadOutcome readSetupFields(const QString &connectionString, SetupFields *fields);

// Writes the twelve texts into the first row, unchanged, in one statement; the counters are
// never touched. Returns an empty text when the row was written, else why it was not (for
// the user; a busy database in qm::databaseBusyText's words).
QString writeSetupFields(const QString &connectionString,
                         const std::array<QString, kSetupFieldCount> &texts);

} // namespace qm
