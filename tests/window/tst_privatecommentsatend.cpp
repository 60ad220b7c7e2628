// The program ended while the private comments are open (File > Exit, the backup entry, the
// work-order window's close, switching to another business or creating one), or going on in
// another business (the setup window loaded again after another copy of the program rewrote the
// connection file): what was typed there is stored first, in the document the window was opened
// for, or the program does not end and stays in its business.
#include "shared/connection.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "startup/frmNewBusiness.h"
#include "tests/businesssupport/openbusiness.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprogramstarter.h"
#include "tests/support/scriptedmessagebox.h"
#include "window/frmInvoiceHeader.h"
#include "window/frmPrivateComments.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using platform::form;
using platform::isLoaded;

class tst_privatecommentsatend : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenBusiness> shop;
    std::unique_ptr<testsupport::RecordingProgramStarter> starter;

    QString comment(const QString &document)
    {
        return shop->value("Select InvoicePrivateComments from InvoiceTable where "
                           "InvoiceRecordNumber = ?",
                           {document});
    }

    // "Private" pressed on the document shown, keys typed at the end of the comment, and then, when
    // asked, another document shown while the window stays open.
    frmPrivateComments &openAndType(const QString &typed, bool thenAnotherDocument)
    {
        frmInvoiceHeader &w = shop->main();
        w.cmdPrivateComments.click();
        frmPrivateComments &comments = form<frmPrivateComments>();
        QApplication::setActiveWindow(&comments);
        [&] { QVERIFY(QTest::qWaitForWindowActive(&comments)); }();
        [&] { QCOMPARE(QApplication::focusWidget(), comments.txtPrivateComments.widget()); }();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        for (const QChar c : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        if (thenAnotherDocument)
            shop->show("2002");
        return comments;
    }

    const QByteArray shopLine = (qm::connectionStringFor("Shop.mdb") + "\r\n").toUtf8();
    const QByteArray acmeLine = (qm::connectionStringFor("Acme.mdb") + "\r\n").toUtf8();

    // Every way out, and the way into another business within the run.
    static QStringList ways()
    {
        return {"Exit", "Backup", "close", "switch", "create", "connection file"};
    }

    // What comes before the way out itself: the setup window opened from the work-order window
    // (Acme chosen in its list to switch to), or the connection file rewritten by another copy
    // of the program switching to Acme.
    void prepare(const QString &way)
    {
        if (way == "connection file") {
            QVERIFY(shop->folder->writeFile("ConnectionString.txt", acmeLine));
            return;
        }
        if (way != "switch" && way != "create")
            return;
        ScriptedMessageBox none;
        shop->main().mnuFileCustomizeSetup.click();
        frmCustomSetup &setup = shop->setup();
        QVERIFY(setup.isVisible());
        if (way == "switch") {
            for (int i = 0; i < setup.File1.listCount(); ++i)
                if (setup.File1.list(i) == "Acme.mdb")
                    setup.File1.setListIndex(i);
            QCOMPARE(setup.File1.fileName(), "Acme.mdb");
        }
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }
    // The boxes of a way out before it stores the comments, and after.
    static void expectBefore(ScriptedMessageBox &boxes, const QString &way)
    {
        if (way == "Backup")
            boxes.expect("Do you wish to continue?", platform::Answer::Yes);
        if (way == "switch")
            boxes.expect("Are you sure you want to make this change?", platform::Answer::Yes);
    }
    static void expectAfter(ScriptedMessageBox &boxes, const QString &way)
    {
        if (way == "switch")
            boxes.expect("you will be automatically connected to the Acme.mdb database.");
        if (way == "create")
            boxes.expect("connected to the the new database.").expect("Just click the blue link");
    }

    // The way taken, as the person takes it; true when the program ended, or goes on in Acme.
    bool leave(const QString &way)
    {
        frmInvoiceHeader &w = shop->main();
        EndProgramTrap trap;
        ModalShowRecorder modal([](platform::Form &shown) {
            auto &window = dynamic_cast<frmNewBusiness &>(shown);
            typeOver(window.txtNewBusinessName, "New Shop");
            window.cmdCreateNewBusiness.click();
        });
        try {
            if (way == "Exit")
                w.mnuFileExit.click();
            else if (way == "Backup")
                w.mnuFileBackUp.click();
            else if (way == "switch")
                shop->setup().cmdSavePath.click();
            else if (way == "create" && isLoaded<frmNewBusiness>() &&
                     form<frmNewBusiness>().isVisible())
                // Still open after a try that stored nothing: Create again.
                form<frmNewBusiness>().cmdCreateNewBusiness.click();
            else if (way == "create")
                shop->setup().cmdCreateNewBusinessProfile.click();
            else if (way == "connection file")
                QTest::mouseClick(w.lblCurrentDatabase.widget(), Qt::LeftButton);
            else
                closeAsWindowSystem(&w);
        } catch (const ProgramEnded &) {
        }
        if (way == "connection file")
            return shop->setup().txtMyConnection.text() == qm::connectionStringFor("Acme.mdb");
        return trap.count() == 1;
    }
    // Nothing of another business was made or chosen.
    void stillInShop()
    {
        QCOMPARE(shop->setup().txtMyConnection.text(), qm::connectionStringFor("Shop.mdb"));
        QVERIFY(!QFile::exists(shop->folder->filePath("New Shop.mdb")));
    }

private slots:
    void init()
    {
        shop = std::make_unique<OpenBusiness>();
        QVERIFY(shop->open());
        QVERIFY(shop->folder->copyTemplateDatabase("Acme.mdb"));
        starter = std::make_unique<testsupport::RecordingProgramStarter>();
        QVERIFY(shop->addDocument("2001", "1001", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Acme Farms"},
                                   {"InvoicePrivateComments", "Pays late"}}));
        QVERIFY(shop->addDocument("2002", "1002", "ORDER", "OPEN",
                                  {{"InvoiceBillToCustomerName", "Bell Farms"}}));
        shop->rereadCounters();
        ScriptedMessageBox none;
        shop->show("2001");
        QVERIFY2(none.allShown(), qPrintable(none.problems()));
    }
    void cleanup()
    {
        platform::destroyAllForms();
        starter.reset();
        shop.reset();
    }

    void typedCommentIsStoredBeforeTheProgramEnds_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("anotherShown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        for (const QString &way : ways()) {
            QTest::addRow("%s, its document shown", qPrintable(way))
                << way << false << " - gate 4411"
                << "Pays late - gate 4411";
            QTest::addRow("%s, another document shown", qPrintable(way))
                << way << true << " - gate 4411"
                << "Pays late - gate 4411";
            if (QStringList{"Exit", "Backup", "close"}.contains(way))
                QTest::addRow("%s, nothing typed", qPrintable(way)) << way << false << ""
                                                                    << "Pays late";
        }
    }
    void typedCommentIsStoredBeforeTheProgramEnds()
    {
        QFETCH(QString, way);
        QFETCH(bool, anotherShown);
        QFETCH(QString, typed);
        openAndType(typed, anotherShown);
        if (QTest::currentTestFailed())
            return;
        prepare(way);
        if (QTest::currentTestFailed())
            return;
        ScriptedMessageBox boxes;
        expectBefore(boxes, way);
        expectAfter(boxes, way);
        QVERIFY(leave(way));
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QTEST(comment("2001"), "stored");
        QCOMPARE(comment("2002"), "");
        if (way == "Backup")
            QCOMPARE(starter->calls().size(), 1);
    }

    // The store fails (another computer holds the database): said, and the program goes on
    // with the typed text still in the window, to be stored once the database is free.
    void failedStoreKeepsTheProgramAndTheText_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("anotherShown");
        QTest::addColumn<QString>("said");
        for (const QString &way : ways()) {
            QTest::addRow("%s, its document shown", qPrintable(way))
                << way << false << "The database is busy";
            QTest::addRow("%s, another document shown", qPrintable(way))
                << way << true << "The private comments could not be stored.";
        }
    }
    void failedStoreKeepsTheProgramAndTheText()
    {
        QFETCH(QString, way);
        QFETCH(bool, anotherShown);
        QFETCH(QString, said);
        frmPrivateComments &comments = openAndType(" - gate 4411", anotherShown);
        if (QTest::currentTestFailed())
            return;
        prepare(way);
        if (QTest::currentTestFailed())
            return;
        platform::Connection::setBusyTimeout(20);
        {
            auto other = shop->folder->lockedBy("Shop.mdb");
            ScriptedMessageBox boxes;
            expectBefore(boxes, way);
            boxes.expect(said);
            QVERIFY(!leave(way));
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        platform::Connection::setBusyTimeout(5000);
        QVERIFY(isLoaded<frmPrivateComments>());
        QVERIFY(comments.isVisible());
        QCOMPARE(comments.txtPrivateComments.text(), "Pays late - gate 4411");
        QVERIFY(isLoaded<frmInvoiceHeader>());
        QVERIFY(shop->main().isVisible());
        QCOMPARE(shop->main().txtInvoiceRecordNumber.text(), anotherShown ? "2002" : "2001");
        // The work-order window holds the comment it had, not text that was never stored.
        QCOMPARE(shop->main().txtPrivateComments.text(), anotherShown ? "" : "Pays late");
        QVERIFY(starter->calls().isEmpty());
        QCOMPARE(comment("2001"), "Pays late");
        stillInShop();
        QCOMPARE(shop->folder->readFile("ConnectionString.txt"),
                 way == "connection file" ? acmeLine : shopLine);

        // Once the database is free, the same way out stores the text and ends the program.
        ScriptedMessageBox boxes;
        expectBefore(boxes, way);
        expectAfter(boxes, way);
        const bool left = leave(way);
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(left);
        QCOMPARE(comment("2001"), "Pays late - gate 4411");
    }

    // Another computer deleted the document meanwhile: nothing can hold the text any more.
    // That is said once, and the program ends, as it would after a save of the deleted
    // document; nothing is stored elsewhere.
    void deletedDocumentIsSaidOnceAndTheProgramEnds_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("anotherShown");
        QTest::addColumn<QString>("said");
        for (const QString &way : ways()) {
            QTest::addRow("%s, its document shown", qPrintable(way))
                << way << false << "Document number 1001 could not be saved";
            QTest::addRow("%s, another document shown", qPrintable(way))
                << way << true
                << "The private comments could not be stored: the document is no longer on file.";
        }
    }
    void deletedDocumentIsSaidOnceAndTheProgramEnds()
    {
        QFETCH(QString, way);
        QFETCH(bool, anotherShown);
        QFETCH(QString, said);
        openAndType(" - gate 4411", anotherShown);
        if (QTest::currentTestFailed())
            return;
        prepare(way);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(shop->execute("Delete from InvoiceTable where InvoiceRecordNumber = '2001'"));
        ScriptedMessageBox boxes;
        expectBefore(boxes, way);
        boxes.expect(said);
        expectAfter(boxes, way);
        QVERIFY(leave(way));
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(shop->count("Select * from InvoiceTable where InvoiceRecordNumber = '2001'"), 0);
        QCOMPARE(comment("2002"), "");
    }
};

QTEST_MAIN(tst_privatecommentsatend)
#include "tst_privatecommentsatend.moc"
