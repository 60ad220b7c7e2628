/*
 * Judges business names and starting document numbers without any window. A name is first cleaned
 * of characters a file name cannot hold, then judged empty, hidden or already present. A starting
 * number is checked for whether Save may be pressed, then accepted or refused against the highest
 * number in use.
 */
#include "startup/setuprules.h"

#include "platform/files.h"
#include "platform/textnumber.h"
#include "shared/connection.h"

#include <cmath>

namespace qm {

bool isReservedDatabaseName(const QString &fileName)
{
    static const QStringList reserved{"MasterQuillmere.mdb", "MasterQuillmere", "QMConnection.mdb",
                                      "QMConnection"};
    return reserved.contains(fileName, Qt::CaseSensitive);
}

QString cleanBusinessName(const QString &typed)
{
    // For example, "Acme/Garage, Inc." cleans to "AcmeGarage Inc.".
    static const QString forbidden = QStringLiteral("*/\\:?'\"<>|,");
    QString cleaned;
    cleaned.reserve(typed.size());
    for (QChar c : typed) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            continue;
        cleaned.append(c);
    }
    return cleaned;
}

BusinessNameProblem businessNameProblem(const QString &cleanedName)
{
    // A lone "-" counts as no name at all.
    if (cleanedName.isEmpty() || cleanedName == u"-")
        return BusinessNameProblem::Empty;
    if (cleanedName.startsWith(u'.'))
        return BusinessNameProblem::StartsWithDot;
    return BusinessNameProblem::None;
}

bool businessExists(const QString &businessName)
{
    // The extension is added here, so callers pass the bare business name.
    return platform::fileExists(businessName + kDatabaseExtension, Qt::CaseInsensitive);
}

QStringList databaseListEntries()
{
    return platform::listFiles(QStringLiteral("*.mdb*"));
}

bool startingNumberSaveEnabled(const QString &boxText)
{
    if (boxText.isEmpty())
        return false;
    for (QChar c : boxText) {
        // Only the digits 0 to 9 pass, so "-5", "+1500" or "1,500" disable Save before any number
        // is read.
        if (c < u'0' || c > u'9')
            return false;
    }
    const double value = platform::leadingNumber(boxText);
    // Both bounds are exclusive: "1000" and "999999" disable Save, "1001" and "999998" enable it.
    // Leading zeros pass, so "01001" counts as 1001.
    return 1000 < value && value < 999999;
}

QString startingNumberRefusal(const QString &highestStored, const QString &starting)
{
    const double highest = platform::leadingNumber(highestStored);
    const double start = platform::leadingNumber(starting);
    if (highest >= start) {
        // For example, a highest of "1500" with a start of "1200" asks for 1501 or greater; the
        // floor keeps a fractional highest giving the next whole number.
        const qint64 lowest = qint64(std::floor(highest)) + 1;
        return QStringLiteral("You will need to enter a starting invoice that is %1 or greater.")
            .arg(lowest);
    }
    // This is checked after the highest, so with a highest of "0" a start of "900" gets the 1001
    // message.
    if (1000 >= start)
        return QStringLiteral("You will need to enter a starting invoice that is 1001 or greater.");
    return {};
}

} // namespace qm
