#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace backup {

// The drive list: the mounted file systems, with the root and the user's home always there.
// Each entry carries its folder as item data.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);

    // The folder of the chosen entry.
    QString drive() const;
    // Chooses the entry holding `path` (the deepest one), adding its file system if missing.
    void setDrive(const QString &path);

    static QStringList mountedDrives();

private:
    void addDrive(const QString &path);
};

// The folder list: the chosen folder's ancestors from the root down, then its subfolders.
// Activating an entry makes it the chosen folder and emits changed().
class FolderList : public QListWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    // False, with nothing changed, when `path` is not a folder that can be read.
    bool setPath(const QString &path);

signals:
    void changed();

private:
    void refill();
    QString m_path;
};

// The file list: the listed files of one folder (see backup::listedFiles).
class FileList : public QListWidget
{
    Q_OBJECT
public:
    explicit FileList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    QStringList names() const;

private:
    QString m_path;
};

} // namespace backup
