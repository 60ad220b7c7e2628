/*
 * Builds the connection string from a database file name, takes the shown name back out of one,
 * and reads or writes the one-line connection file that holds it.
 */
#include "shared/connection.h"

#include "platform/files.h"

namespace qm {

QString connectionStringFor(const QString &databaseFileName)
{
    return kConnectionPrefix + databaseFileName + kConnectionSuffix;
}

QString databaseNameOf(const QString &connectionString)
{
    QString name = connectionString;
    // Example: "Shop.mdb" gives prefix + "Shop.mdb" + suffix, and these two removals give back
    // "Shop", the name databaseExists expects.
    name.remove(kConnectionPrefix, Qt::CaseSensitive);
    name.remove(kDatabaseExtension + kConnectionSuffix, Qt::CaseSensitive);
    return name;
}

bool databaseExists(const QString &databaseName)
{
    return platform::fileExists(databaseName + kDatabaseExtension, Qt::CaseSensitive);
}

ConnectionFileRead readConnectionFile(QString *line)
{
    if (!platform::fileExists(kConnectionFileName))
        return ConnectionFileRead::Missing;
    // Read into a local first, so `*line` is written only on Read and stays unchanged on Missing
    // or Failed.
    QString first;
    if (!platform::readFirstLine(kConnectionFileName, &first, kLongestConnectionLine))
        return ConnectionFileRead::Failed;
    *line = first;
    return ConnectionFileRead::Read;
}

bool writeConnectionFile(const QString &databaseFileName)
{
    return platform::writeOneLineFile(kConnectionFileName, connectionStringFor(databaseFileName));
}

} // namespace qm
