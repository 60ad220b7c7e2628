#pragma once

#include "backup/backupcopy.h"
#include "backup/controls.h"

#include <QDate>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <functional>

// The backup program's one window: choose a folder, then "Copy" backs its files up into
// <folder>/BackUps/BackUp <date>.
class frmSatchelry : public QWidget
{
    Q_OBJECT
public:
    // Shows a message with an OK button. Replaceable so that tests see the text instead.
    using MessageBoxHook =
        std::function<void(QMessageBox::Icon icon, const QString &title, const QString &text)>;
    using Clock = std::function<QDate()>;

    // `programFolder` is where the lists point at load: the program's own folder.
    explicit frmSatchelry(const QString &programFolder, QWidget *parent = nullptr);

    void setMessageBox(MessageBoxHook messageBox) { m_messageBox = std::move(messageBox); }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setCopier(backup::FileCopier copier) { m_copier = std::move(copier); }

    void Form_Load();
    void cmdCopy_Click();
    void cmdShowHelp_Click();
    void Dir1_Change();
    void Drive1_Change();

    QLabel *Label1;
    QLabel *lblhelp;
    backup::DriveList *Drive1;
    QPushButton *cmdCopy;
    QLabel *Label2;
    backup::FolderList *Dir1;
    backup::FileList *File1;
    QPushButton *cmdShowHelp;

private:
    void showMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text);

    QString m_programFolder;
    QString m_chosenDrive;
    MessageBoxHook m_messageBox;
    Clock m_clock;
    backup::FileCopier m_copier;
};
