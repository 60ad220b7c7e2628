#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace platform {
class Connection;
}

// The company part of the setup record: the one row of CustomSetupTable without its counters.
namespace qm {

struct RecordWrite; // shared/recordmerge.h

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

// The same on a connection the caller holds, inside its transaction where it has one (a new
// record's write reads what it copies of the setup record there). `error` gets the database's
// words when the table cannot be read.
SetupReadOutcome readSetupFields(platform::Connection &connection, SetupFields *fields,
                                 QString *error = nullptr);

// The value of one of the twelve columns in `fields` (nullopt for a column without a value, or
// one not of the twelve).
std::optional<QString> setupField(const SetupFields &fields, const char *column);

// Column name -> text.
using SetupTexts = QHash<QString, QString>;

// Writes the texts `compose` gives for the first row as it stands at the write (read inside the
// write's transaction, as readSetupFields gives it) into their columns, unchanged, in one
// statement; no other column (the counters among them) is touched, and no row is ever added.
// Returns an empty text when the row was written, else why it was not (for the user; a busy
// database in qm::databaseBusyText's words).
QString saveSetupFields(const QString &connectionString,
                        const std::function<SetupTexts(const SetupFields &storedNow)> &compose);

// What that save says of a rewrite that stored nothing (`written`); empty for one that stored.
QString setupNotSavedText(const RecordWrite &written);

} // namespace qm
