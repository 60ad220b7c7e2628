#pragma once

#include <QString>
#include <QStringList>

// The rules of the setup window that need no window: business names, the reserved
// database names and the starting document number.
namespace qm {

// The template and the connection's own name, with and without ".mdb". The database list
// refuses them, compared exactly (letter case counts).
bool isReservedDatabaseName(const QString &fileName);

// A typed business name with every character removed that a file name cannot hold or that
// would disturb the connection string: * / \ : ? ' " < > | , and control characters.
QString cleanBusinessName(const QString &typed);

// Why a cleaned business name cannot be created.
enum class BusinessNameProblem {
    None,
    Empty,         // empty or exactly "-"
    StartsWithDot, // would make a hidden file that the start-up never finds
};
BusinessNameProblem businessNameProblem(const QString &cleanedName);

// Whether the program folder already holds the business's database, letter case ignored so
// that "acme" and "Acme" never make two businesses.
bool businessExists(const QString &businessName);

// The files the database list shows: names holding ".mdb" (Shop.mdb, Shop.mdb.bak), by name.
QStringList databaseListEntries();

// Whether the starting-number Save may be pressed: the box holds plain digits only and lies
// strictly between 1000 and 999999. Anything else, letters and signs included, disables it.
bool startingNumberSaveEnabled(const QString &boxText);

// The refusal of a starting document number: the message, or empty when it is accepted.
// `highestStored` is the highest document number in use ("" or "0" when there is none).
QString startingNumberRefusal(const QString &highestStored, const QString &starting);

} // namespace qm
