#pragma once

#include <QLatin1StringView>
#include <QString>

// The connection file and the connection string of the business database in use.
//
// The connection file ConnectionString.txt in the program folder holds one line, the
// connection string. Every database operation of the program opens its own connection with
// that text; the database it names is always a file of the program folder
// (platform::programFolder()).
namespace qm {

inline constexpr QLatin1StringView kConnectionFileName{"ConnectionString.txt"};
inline constexpr QLatin1StringView kConnectionPrefix{
    "Provider=Microsoft.Jet.OLEDB.4.0;Data Source="};
inline constexpr QLatin1StringView kConnectionSuffix{";Persist Security Info=False"};
inline constexpr QLatin1StringView kDatabaseExtension{".mdb"};
inline constexpr QLatin1StringView kTemplateDatabaseFileName{"MasterQuillmere.mdb"};

// The connection string of a business database file of the program folder ("Shop.mdb").
QString connectionStringFor(const QString &databaseFileName);

// The name shown to the user: every exact occurrence of the prefix removed, then every
// exact occurrence of ".mdb" + suffix. A line of another form keeps what does not match,
// so its name names no file and the existence test fails.
QString databaseNameOf(const QString &connectionString);

// Whether the program folder holds the database of a name: a visible file named the name +
// ".mdb", letter case counting. A name that would reach outside the folder names none.
bool databaseExists(const QString &databaseName);

// The outcome of reading the connection file.
enum class ConnectionFileRead {
    Read,    // `line` holds the first line, possibly empty
    Missing, // no connection file in the program folder
    Failed,  // it is there but holds no line (zero bytes), a first line longer than any
             // connection string, or cannot be read
};

// The longest first line taken for a connection string: the prefix, a file name of the
// longest a file system allows and the suffix fit well within it.
inline constexpr qsizetype kLongestConnectionLine = 4096;

// Reads the first line of the connection file; what follows it is ignored. A first line
// longer than kLongestConnectionLine is read no further than that and gives Failed.
ConnectionFileRead readConnectionFile(QString *line);

// Replaces the connection file with the one line naming the database file, ended by CR LF.
// The old file is replaced only by a wholly written new one, so a failure leaves it as it
// was, never empty or cut short. Returns whether it worked.
bool writeConnectionFile(const QString &databaseFileName);

} // namespace qm
