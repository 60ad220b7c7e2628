/*
 * Each MenuItem wraps one QAction. An entry made on a window puts its action on the window's menu
 * bar. An entry made inside another entry puts its action in that entry's QMenu, which ensureMenu
 * creates, owned by the window, on the first child and attaches to the parent's action. That turns
 * the parent into a drop-down. A trigger from Qt and a call to click() both end in onClick, when
 * one is set. The other accessors read and write the action directly.
 */
#include "platform/menus.h"

#include "platform/forms.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform {

MenuItem::MenuItem(Form *window, const QString &caption) : window_(window)
{
    QMenuBar *bar = window->menuBar();
    action_ = new QAction(caption, bar);
    bar->addAction(action_);
    // Capturing this holds only because MenuItem cannot be copied or moved. Deleting the action in
    // the destructor also drops this connection.
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        if (onClick)
            onClick();
    });
    window->layoutClient();
}

MenuItem::MenuItem(MenuItem *menu, const QString &caption, const QKeySequence &key)
    : window_(menu->window_)
{
    QMenu *parentMenu = menu->ensureMenu();
    action_ = new QAction(caption, parentMenu);
    if (caption == QLatin1String("-")) {
        // A line only: styles write a separator's text into it.
        action_->setText(QString());
        action_->setSeparator(true);
    }
    // The key works wherever the window has the focus.
    action_->setShortcut(key);
    action_->setShortcutContext(Qt::WindowShortcut);
    parentMenu->addAction(action_);
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        if (onClick)
            onClick();
    });
}

MenuItem::~MenuItem()
{
    // Both are QPointers, so a null is deleted when Qt has already destroyed the object through
    // its parent.
    delete action_.data();
    delete menu_.data();
}

QMenu *MenuItem::ensureMenu()
{
    if (!menu_) {
        menu_ = new QMenu(window_);
        action_->setMenu(menu_.data());
    }
    return menu_;
}

QString MenuItem::caption() const
{
    return action_->isSeparator() ? QStringLiteral("-") : action_->text();
}

void MenuItem::setCaption(const QString &caption)
{
    action_->setText(caption);
}

bool MenuItem::enabled() const
{
    return action_->isEnabled();
}

void MenuItem::setEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}

bool MenuItem::visible() const
{
    return action_->isVisible();
}

void MenuItem::setVisible(bool visible)
{
    action_->setVisible(visible);
}

bool MenuItem::checked() const
{
    return action_->isChecked();
}

void MenuItem::setChecked(bool checked)
{
    // Qt ignores setChecked on an action that is not checkable, so any entry that is ticked
    // becomes checkable first.
    action_->setCheckable(true);
    action_->setChecked(checked);
}

QKeySequence MenuItem::key() const
{
    return action_->shortcut();
}

void MenuItem::click()
{
    if (action_->isEnabled() && action_->isVisible() && onClick)
        onClick();
}

} // namespace platform
