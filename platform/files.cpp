/*
 * Every public function here works on one folder, the application's own or the one set by
 * setProgramFolder, which all later calls then use. Each turns its bare name into a path through
 * programFilePath and fails when that path is empty. Reading decodes UTF-8 after skipping a
 * byte-order mark and falls back to Latin-1. Writing puts the line and CR LF into the file, either
 * replacing it atomically or creating it new.
 */
#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace platform {

namespace {

QString &folderOverride()
{
    // A function-local static, made on first use; while empty, programFolder() gives the
    // application's folder.
    static QString folder;
    return folder;
}

bool isHidden(const QFileInfo &info)
{
    // A leading dot counts as hidden even on a platform that does not hide such names.
    return info.isHidden() || info.fileName().startsWith(QLatin1Char('.'));
}

QString decodeText(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    // With a stateless decoder, an invalid byte anywhere sets the error; Latin-1 maps each byte to
    // one character, so the fallback always decodes.
    if (utf8.hasError())
        return QString::fromLatin1(view);
    return text;
}

QStringList splitLines(const QString &text)
{
    // "\r\n" is tried first so CR LF splits once: "a\r\nb" gives ["a", "b"], where "\r" first
    // would give ["a", "", "b"].
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // "a\r\nb\r\n" holds two lines, not three.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool readText(const QString &name, QString *text)
{
    const QString path = programFilePath(name);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    *text = decodeText(bytes);
    return true;
}

QByteArray oneLine(const QString &line)
{
    return line.toUtf8() + "\r\n";
}

bool isOneLine(const QString &line)
{
    return !line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n'));
}

} // namespace

QString programFolder()
{
    const QString &folder = folderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void setProgramFolder(const QString &folder)
{
    // The path is normalised, so "dir/./x/" is stored as "dir/x".
    folderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Below 0x20 are the control characters; 0x7f is DEL.
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
               c.unicode() == 0x7f;
    });
}

QString programFilePath(const QString &name)
{
    if (!isPlainFileName(name))
        return QString();
    return QDir(programFolder()).filePath(name);
}

bool fileExists(const QString &name, Qt::CaseSensitivity sensitivity)
{
    const QString path = programFilePath(name);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // An existing entry that is a folder or hidden makes the answer false at once, without the
    // case-insensitive search.
    if (info.exists())
        return info.isFile() && !isHidden(info);
    if (sensitivity == Qt::CaseSensitive)
        return false;
    const QFileInfoList entries =
        QDir(programFolder()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    return std::any_of(entries.cbegin(), entries.cend(), [&](const QFileInfo &entry) {
        return !isHidden(entry) && entry.fileName().compare(name, Qt::CaseInsensitive) == 0;
    });
}

QStringList listFiles(const QString &pattern)
{
    // The converted pattern is anchored, so the whole name must fit: "*.txt" does not match
    // "a.txt.bak".
    const QRegularExpression anchored(QRegularExpression::wildcardToRegularExpression(pattern),
                                      QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    const QFileInfoList entries =
        QDir(programFolder()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!isHidden(entry) && anchored.match(entry.fileName()).hasMatch())
            names << entry.fileName();
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case are ordered case-sensitively, so the order is fixed: "A.txt"
        // comes before "a.txt".
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

bool copyFile(const QString &from, const QString &to)
{
    const QString source = programFilePath(from);
    const QString target = programFilePath(to);
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isFile())
        return false;
    // QFile::copy refuses an existing target.
    return QFile::copy(source, target);
}

bool deleteFile(const QString &name)
{
    const QString path = programFilePath(name);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    return QFile::remove(path);
}

bool readFirstLine(const QString &name, QString *line, qsizetype longestLine)
{
    const QString path = programFilePath(name);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read by pieces up to the first line end, so a huge first line (or a huge file) is not
    // read whole: past the longest line asked for, the read stops and fails.
    constexpr qsizetype kPiece = 4096;
    // The size check allows three more bytes so a byte-order mark does not count against
    // longestLine.
    constexpr qsizetype kByteOrderMark = 3;
    QByteArray bytes;
    qsizetype end = -1;
    while (end < 0) {
        const QByteArray piece = file.read(kPiece);
        if (file.error() != QFileDevice::NoError)
            return false;
        if (piece.isEmpty())
            break;
        const qsizetype searchFrom = bytes.size();
        bytes += piece;
        // Only the bytes of the new piece are searched for a line end.
        for (qsizetype i = searchFrom; i < bytes.size() && end < 0; ++i)
            if (bytes.at(i) == '\r' || bytes.at(i) == '\n')
                end = i;
        // With longestLine 10, a first 4096-byte piece without a line end exceeds 13 bytes and the
        // read fails.
        if (end < 0 && longestLine >= 0 && bytes.size() > longestLine + kByteOrderMark)
            return false;
    }
    // A zero-byte file fails, while one starting with a line end has end 0 and reads as the empty
    // text.
    if (bytes.isEmpty())
        return false;
    // CR also ends the line, so "ab\r\ncd" reads as "ab".
    const QByteArray lineBytes = end < 0 ? bytes : bytes.first(end);
    const qsizetype length =
        lineBytes.size() - (lineBytes.startsWith("\xEF\xBB\xBF") ? kByteOrderMark : 0);
    // The line end may lie inside the last piece, so the length without the mark is checked again.
    if (longestLine >= 0 && length > longestLine)
        return false;
    *line = decodeText(lineBytes);
    return true;
}

bool readAllLines(const QString &name, QStringList *lines)
{
    QString text;
    if (!readText(name, &text))
        return false;
    *lines = splitLines(text);
    return true;
}

bool writeOneLineFile(const QString &name, const QString &line)
{
    const QString path = programFilePath(name);
    // A folder of that name is refused before QSaveFile tries to replace it.
    if (path.isEmpty() || !isOneLine(line) || QFileInfo(path).isDir())
        return false;
    QSaveFile file(path);
    // Unbuffered, so a short write (a full disk) shows in write()'s count: a buffered one
    // can be lost in the flush and still be committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = oneLine(line);
    if (file.write(bytes) != bytes.size()) {
        // Cancelling means commit never runs, so the temporary file is dropped and the old file
        // stays.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool createOneLineFile(const QString &name, const QString &line)
{
    const QString path = programFilePath(name);
    if (path.isEmpty() || !isOneLine(line))
        return false;
    QFile file(path);
    // NewOnly makes the open fail when the file exists, so nothing is overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = oneLine(line);
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        // A partly written file is removed, so a failed create leaves no file behind.
        file.remove();
        return false;
    }
    return true;
}

bool makeFolder(const QString &name)
{
    const QString path = programFilePath(name);
    if (path.isEmpty())
        return false;
    // The result of mkdir is not used: the check afterwards gives true for a folder already there
    // and false when a file holds the name.
    QDir().mkdir(path);
    return QFileInfo(path).isDir();
}

} // namespace platform
