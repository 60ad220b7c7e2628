#pragma once

// Menu entries of a window's menu bar. An entry made on the window stands on the bar: it is a
// drop-down menu once entries are made inside it, otherwise a command that runs on click
// ("[F2 Retrieve]"). Entries are declared as members of the window, parents first, and wired
// like controls:
//
//     platform::MenuItem mnuFile{this, "&File"};
//     platform::MenuItem mnuFileRetrieveInvoice{&mnuFile, "Retrieve Invoice", Qt::Key_F2};
//     platform::MenuItem mnuHyphen1{&mnuFile, "-"};                // separator
//     platform::MenuItem mnuFileRetrieve{this, "[F2 Retrieve]"};  // command on the bar
//     ...
//     mnuFileRetrieveInvoice.onClick = [this] { mnuFileRetrieveInvoice_Click(); };
//
// Captions are stored texts: "&&" shows one "&", a single "&" marks the access key. The key
// of an entry that is disabled or invisible does nothing; code still calls the window's
// member for an invisible entry directly.

#include <QKeySequence>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
#include <QMenu>

namespace platform {

class Form;

class MenuItem
{
public:
    MenuItem(Form *window, const QString &caption);
    MenuItem(MenuItem *menu, const QString &caption, const QKeySequence &key = QKeySequence());
    ~MenuItem();
    MenuItem(const MenuItem &) = delete;
    MenuItem &operator=(const MenuItem &) = delete;

    QString caption() const;
    void setCaption(const QString &caption);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    bool checked() const;
    void setChecked(bool checked);
    QKeySequence key() const;

    // As the user's choice: runs onClick when the entry is enabled and visible.
    void click();

    QAction *action() const { return action_; }
    QMenu *menu() const { return menu_; }

    std::function<void()> onClick;

private:
    QMenu *ensureMenu();
    Form *window_;
    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
};

} // namespace platform
