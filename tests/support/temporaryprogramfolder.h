#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace platform::sqlite {
class Database;
}

namespace testsupport {

// An empty temporary folder that is the program folder while it lives:
//
//     testsupport::TemporaryProgramFolder folder;
//     QVERIFY(folder.isValid());
//     QVERIFY(folder.copyTemplateDatabase("Acme.mdb"));
//     folder.writeFile("ConnectionString.txt", "Provider=...\r\n");
class TemporaryProgramFolder
{
public:
    TemporaryProgramFolder();
    ~TemporaryProgramFolder();
    TemporaryProgramFolder(const TemporaryProgramFolder &) = delete;
    TemporaryProgramFolder &operator=(const TemporaryProgramFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    bool writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const; // empty when missing
    // Copies the build's template database in, under its own name or another.
    bool copyTemplateDatabase(const QString &asName = QStringLiteral("MasterQuillmere.mdb")) const;
    // Another program writing to a database of the folder: a connection of its own that holds
    // the lock `begin` takes until it ends or commits; null when it cannot.
    std::unique_ptr<platform::sqlite::Database>
    lockedBy(const QString &name, const QString &begin = QStringLiteral("BEGIN EXCLUSIVE")) const;

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
