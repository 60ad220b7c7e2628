#include "backup/backupcopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace backup {

QString shortDate(const QDate &date)
{
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QString dateText(const QDate &date)
{
    return shortDate(date).replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString backupsFolderPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("BackUps"));
}

QString datedFolderPath(const QString &folder, const QDate &date)
{
    return QDir(backupsFolderPath(folder)).filePath(QStringLiteral("BackUp ") + dateText(date));
}

QString helpText(const QString &folder, const QDate &date)
{
    return QStringLiteral("This procedure will create a back-up copy of all the files in the file "
                          "list and copy them to a new folder named: ''BackUp ") +
           dateText(date) +
           QStringLiteral("'' and will be located inside the ''BackUps'' folder in this path: ''") +
           QDir::toNativeSeparators(backupsFolderPath(folder) + QLatin1Char('/')) +
           QStringLiteral("''");
}

QStringList listedFiles(const QString &folder)
{
    // Without QDir::System the listing leaves out fifos, sockets, devices and broken links.
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

namespace {

// The owner, group and other bits alone: the "user" bits Qt reports say what this process
// may do with the file, and written back they would widen the owner's bits.
constexpr QFileDevice::Permissions kModeBits =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

bool copyFileReplacing(const QString &source, const QString &destination, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    const QFileDevice::Permissions permissions = in.permissions() & kModeBits;
    const QDateTime modified = in.fileTime(QFileDevice::FileModificationTime);

    // A copy kept read-only by an earlier run the same day: QSaveFile will not replace a file
    // it may not write, so the owner may write it until this copy is done or has failed.
    const QFileInfo earlier(destination);
    const QFileDevice::Permissions earlierPermissions = earlier.permissions() & kModeBits;
    const bool unlocked =
        earlier.exists() && !earlier.isWritable() &&
        QFile::setPermissions(destination, earlierPermissions | QFileDevice::WriteOwner);
    const auto fail = [&](const QString &why) {
        *error = why;
        if (unlocked)
            QFile::setPermissions(destination, earlierPermissions);
        return false;
    };

    // QSaveFile writes beside the destination and renames over it on commit, so an earlier
    // copy of the same day is replaced whole or not at all.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read < 0) {
            out.cancelWriting();
            return fail(in.errorString());
        }
        if (read == 0)
            break;
        if (out.write(buffer.constData(), read) != read) {
            out.cancelWriting();
            return fail(out.errorString());
        }
    }
    // The program folder is restored from these copies: the programs must still run, and
    // each file keep the time it was last changed. The time goes on after the last write.
    if (!out.flush() || !out.setPermissions(permissions) ||
        !out.setFileTime(modified, QFileDevice::FileModificationTime)) {
        const QString why = out.errorString();
        out.cancelWriting();
        return fail(QStringLiteral("the permissions and time could not be kept: ") + why);
    }
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

BackupResult backUpFiles(const QString &folder, const QStringList &names, const QDate &date,
                         const FileCopier &copier)
{
    BackupResult result;
    result.datedFolder = datedFolderPath(folder, date);
    // mkpath succeeds on a folder that is already there, as on a second run the same day.
    if (!QDir().mkpath(result.datedFolder) || !QFileInfo(result.datedFolder).isDir()) {
        result.folderError = QStringLiteral("The folder could not be created.");
        for (const QString &name : names)
            result.failed.append({name, result.folderError});
        return result;
    }
    const QDir source(folder);
    const QDir target(result.datedFolder);
    for (const QString &name : names) {
        QString error;
        if (copier(source.filePath(name), target.filePath(name), &error))
            result.copied.append(name);
        else
            result.failed.append({name, error});
    }
    return result;
}

BackupResult backUpFolder(const QString &folder, const QDate &date)
{
    return backUpFiles(folder, listedFiles(folder), date);
}

Message completionMessage(const BackupResult &result)
{
    const QString crlf = QStringLiteral("\r\n");
    if (result.complete())
        return {QMessageBox::Information, QString(),
                QStringLiteral("BackUp Completed.") + crlf + crlf +
                    QStringLiteral("To ensure you have a hard copy of your backup, you should copy "
                                   "the Backup folder(s) to a CD or other removable media and "
                                   "store in a safe place.")};

    QString text = QStringLiteral("The BackUp is NOT complete.") + crlf + crlf;
    const QString folder = QDir::toNativeSeparators(result.datedFolder);
    if (!result.folderError.isEmpty())
        text += QStringLiteral("The folder ''") + folder +
                QStringLiteral("'' could not be created, so no file was copied.");
    else
        text += QStringLiteral("These files could not be copied to ''") + folder +
                QStringLiteral("'':");
    for (const FailedFile &file : result.failed) {
        text += crlf + file.name;
        if (result.folderError.isEmpty() && !file.reason.isEmpty())
            text += QStringLiteral(" (") + file.reason + QStringLiteral(")");
    }
    return {QMessageBox::Critical, QStringLiteral("BackUp Failed"), text};
}

} // namespace backup
