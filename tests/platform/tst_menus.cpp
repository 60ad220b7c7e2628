/*
 * Checks platform::MenuItem on a form. An item built on the form goes on its menu bar; one built
 * on another item becomes an entry in that item's drop-down menu. An item with no children on the
 * bar acts as a plain command, and a "-" caption becomes a separator. A key given at construction
 * fires the item's onClick only while the item is enabled and visible. init builds a fresh
 * frmMenus and waits until it is active so key clicks reach it; cleanup destroys it. The window's
 * ran list records which handlers fired.
 */
#include "platform/forms.h"
#include "platform/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class frmMenus : public platform::Form
{
public:
    frmMenus()
    {
        setClientSize(6000, 3000);
        // F2 on mnuFileRetrieveInvoice and the bar command mnuFileRetrieve both run
        // mnuFileRetrieveInvoice_Click, so either one adds "retrieve".
        mnuFileRetrieveInvoice.onClick = [this] { mnuFileRetrieveInvoice_Click(); };
        mnuFileCloseInvoice.onClick = [this] { ran << "close"; };
        mnuFileDeleteInvoice.onClick = [this] { ran << "delete"; };
        mnuFileRetrieve.onClick = [this] { mnuFileRetrieveInvoice_Click(); };
        // Hidden from the start, so its F9 key and click() can be checked to do nothing.
        mnuFileDeleteInvoice.setVisible(false);
    }
    void mnuFileRetrieveInvoice_Click() { ran << "retrieve"; }

    platform::MenuItem mnuFile{this, "&File"};
    platform::MenuItem mnuFileRetrieveInvoice{&mnuFile, "Retrieve Invoice", Qt::Key_F2};
    platform::MenuItem mnuFileCloseInvoice{&mnuFile, "Close Work Order", Qt::Key_F7};
    platform::MenuItem mnuHyphen1{&mnuFile, "-"};
    platform::MenuItem mnuFileDeleteInvoice{&mnuFile, "Invoice (Delete)", Qt::Key_F9};
    platform::MenuItem mnuFileSetup{this, "Setup"};
    // "&&" stands for a literal ampersand; the action's iconText shows a single "&".
    platform::MenuItem mnuFileCustomizeSetup{&mnuFileSetup,
                                             "Setup - My Company && Database Connection"};
    // Built on the form with no children, so it sits on the menu bar as a command with no
    // drop-down.
    platform::MenuItem mnuFileRetrieve{this, "[F2 Retrieve]"};
    QStringList ran;
};

} // namespace

class MenusTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<frmMenus> window;

private slots:
    void init()
    {
        window = std::make_unique<frmMenus>();
        window->showModeless();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void functionKeyRunsItsEntry()
    {
        QTest::keyClick(window.get(), Qt::Key_F2);
        QTest::keyClick(window.get(), Qt::Key_F7);
        QCOMPARE(window->ran, QStringList({"retrieve", "close"}));
    }

    void keyOfADisabledOrInvisibleEntryDoesNothing()
    {
        window->mnuFileCloseInvoice.setEnabled(false);
        QTest::keyClick(window.get(), Qt::Key_F7);
        // The entry was hidden in the constructor; its F9 key must not run its handler.
        QTest::keyClick(window.get(), Qt::Key_F9); // the invisible entry's key
        window->mnuFileCloseInvoice.click();
        // click() on a disabled or hidden entry is ignored just like its key.
        window->mnuFileDeleteInvoice.click();
        QVERIFY(window->ran.isEmpty());
        window->mnuFileCloseInvoice.setEnabled(true);
        QTest::keyClick(window.get(), Qt::Key_F7);
        QCOMPARE(window->ran, QStringList{"close"});
    }

    void separatorIsALineWithoutText()
    {
        QVERIFY(window->mnuHyphen1.action()->isSeparator());
        // The text of a separator is what the menu's style writes into its line.
        QVERIFY(window->mnuHyphen1.action()->text().isEmpty());
        QCOMPARE(window->mnuHyphen1.caption(), QStringLiteral("-"));
    }

    void keyWorksFromAControlWithTheFocus()
    {
        // A control added to the form after it was shown; F2 pressed while it has the focus still
        // reaches the menu's key.
        platform::TextBox txtName{window.get(), {120, 120, 2000, 285}};
        txtName.setFocus();
        QTest::keyClick(txtName.widget(), Qt::Key_F2);
        QCOMPARE(window->ran, QStringList{"retrieve"});
    }

    void entryOnTheBarIsACommand()
    {
        QAction *action = window->mnuFileRetrieve.action();
        QVERIFY(!action->menu());
        QVERIFY(window->menuBar()->actions().contains(action));
        action->trigger(); // what a click on the bar does
        QCOMPARE(window->ran, QStringList{"retrieve"});
        QVERIFY(window->mnuFile.action()->menu());
        // The File menu holds four actions: three entries and the separator.
        QCOMPARE(window->mnuFile.menu()->actions().size(), 4);
        QVERIFY(window->mnuHyphen1.action()->isSeparator());
    }

    void captionsChangeAtRunTime()
    {
        window->mnuFileRetrieve.setCaption("Work In Process (Smith && Sons)");
        QCOMPARE(window->mnuFileRetrieve.caption(), QString("Work In Process (Smith && Sons)"));
        // caption() keeps the doubled "&&", while iconText shows the text as displayed, with one
        // "&".
        QCOMPARE(window->mnuFileRetrieve.action()->iconText(),
                 QString("Work In Process (Smith & Sons)"));
        QCOMPARE(window->mnuFileCustomizeSetup.action()->iconText(),
                 QString("Setup - My Company & Database Connection"));
    }

    void clientAreaStandsBelowTheMenuBar()
    {
        platform::Label lblTop{window.get(), {0, 0, 1500, 255}, "top"};
        const int barHeight = window->menuBar()->height();
        QVERIFY(barHeight > 0);
        // A label placed at twip (0, 0) lands just under the menu bar, so the client area starts
        // below the bar.
        QCOMPARE(lblTop.widget()->mapTo(window.get(), QPoint(0, 0)), QPoint(0, barHeight));
        // The window height is the bar plus the 3000-twip client height set in the constructor,
        // which is 200 pixels.
        QCOMPARE(window->height(), barHeight + platform::twips(3000));
    }
};

QTEST_MAIN(MenusTest)
#include "tst_menus.moc"
