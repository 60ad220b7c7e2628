#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Files of the program folder. Every function takes a bare file name and works in
// programFolder(); a name that could reach outside it (see isPlainFileName) is refused
// and the function reports failure. Nothing here shows a message: callers decide.
//
//     QString line;
//     if (!platform::readFirstLine("ConnectionString.txt", &line)) ... report ...
//     platform::writeOneLineFile("ConnectionString.txt", connection); // replaced whole, or kept
//     for (const QString &name : platform::listFiles("*.txt*")) ...
//     platform::copyFile("MasterQuillmere.mdb", "Acme.mdb"); // false if Acme.mdb is there

// The folder of the running program (the application's folder), or the one a test set.
QString programFolder();
// Tests point the program at another folder; an empty text goes back to the program's own.
void setProgramFolder(const QString &folder);

// True for a name that stays inside the folder: not empty, not "." or "..", and without
// "/", "\" or control characters.
bool isPlainFileName(const QString &name);

// The full path of a name in the program folder; empty when the name is not plain.
QString programFilePath(const QString &name);

// True when the program folder holds a file (not a folder) of that name that is not hidden.
// With Qt::CaseInsensitive a file whose name differs only in letter case counts too, as on a
// file system that ignores case (to refuse a new name that would clash there).
bool fileExists(const QString &name, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

// The names of the program folder's files (not folders, not hidden) that fit a wildcard
// pattern ("*" any text, "?" one character), letter case ignored, ordered by name.
QStringList listFiles(const QString &pattern);

// Copies a file within the program folder. Never overwrites: fails when `to` exists.
bool copyFile(const QString &from, const QString &to);

// Deletes a file; false when it was not there or could not be deleted.
bool deleteFile(const QString &name);

// Reading text lines. Lines end at CR LF, LF or CR; the line ends are not part of the lines.
// The text is UTF-8 (a leading byte-order mark is skipped); a file that is not valid UTF-8 is
// read as Latin-1, so no character is lost.
// readFirstLine fails for a missing or empty (zero-byte) file; an empty first line is read
// as the empty text. It reads no further than the first line end, and with a `longestLine`
// (in bytes) no further than that many bytes: a longer first line makes it fail.
// readAllLines gives no lines for an empty file; a last line end does not start another line.
bool readFirstLine(const QString &name, QString *line, qsizetype longestLine = -1);
bool readAllLines(const QString &name, QStringList *lines);

// Writes `line` and CR LF as the whole file, atomically: the new text goes to a temporary
// file in the same folder and replaces the old file only when fully written, so a failed
// write leaves the old file as it was. A line holding a CR or LF is refused.
bool writeOneLineFile(const QString &name, const QString &line);

// Like writeOneLineFile for a file that must not exist yet: fails, writing nothing, when it
// does.
bool createOneLineFile(const QString &name, const QString &line);

// Makes a folder in the program folder; true when it is there afterwards.
bool makeFolder(const QString &name);

} // namespace platform
