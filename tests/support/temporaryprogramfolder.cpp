/*
 * Makes a QTemporaryDir the program folder for the fixture's life, and offers file helpers and a
 * second database connection inside it. Files are named relative to the folder and resolved
 * through filePath.
 */
#include "tests/support/temporaryprogramfolder.h"

#include "platform/files.h"
#include "platform/sqlite.h"
#include "tests/support/buildpaths.h"

#include <QFile>

namespace testsupport {

TemporaryProgramFolder::TemporaryProgramFolder()
{
    // An invalid folder leaves the program folder as it was; isValid() reports it.
    if (m_dir.isValid())
        platform::setProgramFolder(m_dir.path());
}

TemporaryProgramFolder::~TemporaryProgramFolder()
{
    platform::setProgramFolder(QString());
}

bool TemporaryProgramFolder::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(filePath(name));
    // Counts as written only when every byte went out; an existing file is truncated first.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray TemporaryProgramFolder::readFile(const QString &name) const
{
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TemporaryProgramFolder::copyTemplateDatabase(const QString &asName) const
{
    // QFile::copy does not overwrite, so copying twice under one name returns false the second
    // time.
    return QFile::copy(testsupport::templateDatabasePath(), filePath(asName));
}

std::unique_ptr<platform::sqlite::Database>
TemporaryProgramFolder::lockedBy(const QString &name, const QString &begin) const
{
    auto other = std::make_unique<platform::sqlite::Database>();
    // Null when either the open or the begin statement fails; otherwise the returned connection
    // holds the transaction that `begin` started.
    if (!other->open(filePath(name), platform::sqlite::Database::OpenMode::ReadWrite) ||
        !other->execute(begin))
        return nullptr;
    return other;
}

} // namespace testsupport
