#pragma once

#include <QDate>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

// The copying behind Satchelry's "Copy" button, free of any window so that it can be run
// and checked on its own.
namespace backup {

// The short date this program writes, month/day/four-digit year ("12/12/2026").
QString shortDate(const QDate &date);

// The short date with every "/" made "-", as it stands in a dated folder's name.
QString dateText(const QDate &date);

// <folder>/BackUps
QString backupsFolderPath(const QString &folder);

// <folder>/BackUps/BackUp <date text>
QString datedFolderPath(const QString &folder, const QDate &date);

// The text of the help label for the chosen folder and day.
QString helpText(const QString &folder, const QDate &date);

// The names of the folder's own normal files, sorted by name: no subfolders (so no earlier
// backups), no hidden files, and nothing that is not a plain file (pipes, sockets, devices,
// broken links), which could block or fail a copy.
QStringList listedFiles(const QString &folder);

// Copies one file to `destination`, replacing it if it exists. On failure returns false,
// puts the reason in `error` and leaves any earlier destination file as it was.
using FileCopier =
    std::function<bool(const QString &source, const QString &destination, QString *error)>;

// The copier the program uses: the bytes go to a temporary file beside the destination,
// which is renamed over it only once the whole file has been read and written. The copy
// keeps the source's permission bits and modification time.
bool copyFileReplacing(const QString &source, const QString &destination, QString *error);

struct FailedFile
{
    QString name;
    QString reason;
};

struct BackupResult
{
    QString datedFolder;
    QString folderError; // why the dated folder could not be made; empty when it stands
    QStringList copied;
    QList<FailedFile> failed;

    bool complete() const { return folderError.isEmpty() && failed.isEmpty(); }
};

// Makes the backups folder and the day's dated folder inside `folder` (either may exist
// already) and copies each of `names` from `folder` into the dated folder, in order. A file
// that fails does not stop the others.
BackupResult backUpFiles(const QString &folder, const QStringList &names, const QDate &date,
                         const FileCopier &copier = copyFileReplacing);

// backUpFiles over every listed file of the folder.
BackupResult backUpFolder(const QString &folder, const QDate &date);

struct Message
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// What the user is told after a copy: "BackUp Completed." only when every file was copied,
// otherwise the files that were not.
Message completionMessage(const BackupResult &result);

} // namespace backup
