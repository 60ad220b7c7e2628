#include "documents/DiaInvoiceSearch.h"
#include "platform/recordset.h"
#include "platform/sqlite.h"
#include "shared/connection.h"
#include "startup/businessdatabase.h"
#include "startup/frmCustomSetup.h"
#include "startup/frmMain.h"
#include "tests/support/formfixtures.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/temporaryprogramfolder.h"
#include "window/frmInvoiceHeader.h"

#include <QTest>

#include <memory>

using platform::form;
using platform::isLoaded;

// The start-up step of the splash window, from each state the program folder can be in.
class tst_startup : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TemporaryProgramFolder> folder;

    static QByteArray connectionFile(const QString &fileName)
    {
        return (qm::connectionStringFor(fileName) + "\r\n").toUtf8();
    }

    bool execute(const QString &fileName, const QString &sql)
    {
        platform::Connection connection;
        return connection.open(qm::connectionStringFor(fileName)) && connection.execute(sql);
    }

private slots:
    void init()
    {
        folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        QVERIFY(folder->isValid());
        QVERIFY(folder->copyTemplateDatabase());
    }
    void cleanup()
    {
        platform::destroyAllForms();
        folder.reset();
        platform::Connection::setBusyTimeout(5000);
    }

    // Each failure gives its messages in order and leaves the setup window in front.
    void failures_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("connection");

        const QString noString = "Could not find a valid connection string.\r\n\r\nPlease select "
                                 "a database from the list on the next window and save its "
                                 "path by clicking the ''Save Path'' button.";
        const QString establish = "\r\n\r\nPlease establish a database connection on the next "
                                  "window.";
        QTest::newRow("no connection file")
            << false << QByteArray()
            << QStringList{"The database connection file ''ConnectionString.txt'' could not "
                           "be found." +
                               establish,
                           noString}
            << QStringList{"No Database Connection File Found", "No Connection String Found"} << "";
        QTest::newRow("zero bytes")
            << true << QByteArray()
            << QStringList{"A database connection could not be established." + establish, noString}
            << QStringList{"No Database Connection Found", "No Connection String Found"} << "";
        // A first line longer than any connection string is none, and is not read whole.
        QTest::newRow("huge first line")
            << true << QByteArray(1 << 22, 'x') + "\r\n"
            << QStringList{"A database connection could not be established." + establish, noString}
            << QStringList{"No Database Connection Found", "No Connection String Found"} << "";
        // A refused connection string is not kept for the run: nothing reads or writes through
        // it, not even a file of that name that would open (the backup copy below).
        QTest::newRow("database missing")
            << true << connectionFile("Gone.mdb")
            << QStringList{"The database name ''Gone'' could not be found." + establish,
                           "The database file ''Gone'' could not be found." + establish}
            << QStringList{"No Database Connection File Found", "No Database Connection"} << "";
        QTest::newRow("empty first line")
            << true << QByteArray("\r\nsecond line\r\n")
            << QStringList{"The database name '''' could not be found." + establish}
            << QStringList{"No Database Connection File Found"} << "";
        QTest::newRow("backup file named")
            << true << connectionFile("Shop.mdb.bak")
            << QStringList{"The database name ''Shop.mdb.bak;Persist Security Info=False'' "
                           "could not be found." +
                               establish,
                           "The database file ''Shop.mdb.bak;Persist Security Info=False'' "
                           "could not be found." +
                               establish}
            << QStringList{"No Database Connection File Found", "No Database Connection"} << "";
        QTest::newRow("outside the program folder")
            << true << connectionFile("../MasterQuillmere.mdb")
            << QStringList{"The database name ''../MasterQuillmere'' could not be found." +
                               establish,
                           "The database file ''../MasterQuillmere'' could not be found." +
                               establish}
            << QStringList{"No Database Connection File Found", "No Database Connection"} << "";
    }
    void failures()
    {
        QFETCH(bool, withFile);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, titles);
        QFETCH(QString, connection);
        if (withFile)
            QVERIFY(folder->writeFile("ConnectionString.txt", file));
        QVERIFY(folder->writeFile("Shop.mdb.bak", "not a database"));

        ScriptedMessageBox boxes;
        for (const QString &message : messages)
            boxes.expect(message);
        form<frmMain>().Timer1_Timer();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        for (int i = 0; i < messages.size(); ++i) {
            QCOMPARE(boxes.shown().at(i).text, messages.at(i));
            QCOMPARE(boxes.shown().at(i).title, titles.at(i));
            QCOMPARE(boxes.shown().at(i).icon, int(platform::IconCritical));
        }

        QVERIFY(!isLoaded<frmMain>());
        QVERIFY(isLoaded<frmCustomSetup>());
        frmCustomSetup &setup = form<frmCustomSetup>();
        QVERIFY(setup.isVisible());
        QCOMPARE(setup.txtMyConnection.text(), connection);
        // The counters were never read: the boxes keep the texts of a new window.
        QCOMPARE(setup.txtNextCustomerRec.text(), "4001");
        QVERIFY(!isLoaded<frmInvoiceHeader>() || !form<frmInvoiceHeader>().isVisible());
    }

    // A backup copy picked from the database list is a real database that would open, but its
    // name fails the existence test: neither the setup window nor the work-order window reads
    // or writes it, at start-up or when the connection file is changed during the run.
    void refusedConnectionIsNeverUsed_data()
    {
        QTest::addColumn<bool>("duringTheRun");
        QTest::newRow("at start-up") << false;
        QTest::newRow("during the run") << true;
    }
    void refusedConnectionIsNeverUsed()
    {
        QFETCH(bool, duringTheRun);
        QVERIFY(folder->copyTemplateDatabase("Shop.mdb.bak"));
        QVERIFY(execute("Shop.mdb.bak", "Update CustomSetupTable set MyCompanyName = 'Backup Co', "
                                        "NextCustomerRec = 4711"));
        const QString refused =
            "The database file ''Shop.mdb.bak;Persist Security Info=False'' could not be found.";
        frmCustomSetup *setup = nullptr;
        if (duringTheRun) {
            QVERIFY(folder->copyTemplateDatabase("Shop.mdb"));
            QVERIFY(execute("Shop.mdb", "Insert into InvoiceTable (InvoiceRecordNumber, "
                                        "InvoiceNumber, InvoiceType, InvoiceStatus) values "
                                        "('2001', '1001', 'ORDER', 'OPEN')"));
            QVERIFY(folder->writeFile("ConnectionString.txt", connectionFile("Shop.mdb")));
            {
                ScriptedMessageBox none;
                form<frmMain>().Timer1_Timer();
            }
            QVERIFY(folder->writeFile("ConnectionString.txt", connectionFile("Shop.mdb.bak")));
            ScriptedMessageBox boxes;
            boxes.expect(refused);
            form<frmInvoiceHeader>().mnuFileCustomizeSetup_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            setup = &form<frmCustomSetup>();
            QCOMPARE(setup->txtMyConnection.text(), qm::connectionStringFor("Shop.mdb"));
            QCOMPARE(setup->lblDatabaseName.caption(), "Shop");
            QCOMPARE(form<frmInvoiceHeader>().lblCurrentDatabase.caption(), "Shop");
        } else {
            QVERIFY(folder->writeFile("ConnectionString.txt", connectionFile("Shop.mdb.bak")));
            ScriptedMessageBox boxes;
            boxes.expect("could not be found.").expect(refused);
            form<frmMain>().Timer1_Timer();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            setup = &form<frmCustomSetup>();
            QCOMPARE(setup->txtMyConnection.text(), "");
            QCOMPARE(setup->lblDatabaseName.caption(), "(Not Conneted to a Database)");
            // Nothing was read from the backup.
            QCOMPARE(setup->txtMyCompanyName.text(), "");
            QCOMPARE(setup->txtNextCustomerRec.text(), "4001");
        }

        // The user saves the company block, goes back to the work-order window and makes a
        // work order: none of it reaches the backup.
        setup->txtMyCompanyName.setText("Typed Co");
        {
            ScriptedMessageBox boxes;
            if (!duringTheRun)
                boxes.expect("could not");
            setup->cmdSave_Click();
            setup->cmdMainMenu_Click();
            if (!duringTheRun)
                boxes.expect("could not be created");
            form<frmInvoiceHeader>().mnuFileNewWorkOrder_Click();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        }
        const auto backupValue = [](const QString &sql) {
            platform::Connection connection;
            platform::Recordset rs;
            if (!connection.open(qm::connectionStringFor("Shop.mdb.bak")) ||
                !rs.open(connection, sql) || rs.eof())
                return QStringLiteral("<none>");
            return rs.text(0);
        };
        QCOMPARE(backupValue("Select MyCompanyName from CustomSetupTable"), "Backup Co");
        QCOMPARE(backupValue("Select NextInvoiceRec from CustomSetupTable"), "2001");
        QCOMPARE(backupValue("Select count(*) from InvoiceTable"), "0");
        if (duringTheRun) {
            // The run went on with its own database.
            platform::Connection connection;
            platform::Recordset rs;
            QVERIFY(connection.open(qm::connectionStringFor("Shop.mdb")));
            QVERIFY(rs.open(connection, "Select count(*) from InvoiceTable"));
            QCOMPARE(rs.text(0), "2");
            QVERIFY(rs.open(connection, "Select MyCompanyName from CustomSetupTable"));
            QCOMPARE(rs.text(0), "Typed Co");
        }
    }

    // A good database: no message, the work-order window shows it, the setup window is loaded
    // but hidden and holds the setup record and the counters.
    void goodDatabase_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::newRow("with documents") << true;
        QTest::newRow("without documents") << false;
    }
    void goodDatabase()
    {
        QFETCH(bool, documents);
        QVERIFY(folder->copyTemplateDatabase("Acme Services.mdb"));
        QVERIFY(folder->writeFile("ConnectionString.txt", connectionFile("Acme Services.mdb")));
        QVERIFY(execute("Acme Services.mdb",
                        "Update CustomSetupTable set MyCompanyName = 'Acme Services Inc', "
                        "NextCustomerRec = 4711, TotalTaxRate = '.065'"));
        if (documents)
            QVERIFY(execute("Acme Services.mdb",
                            "Insert into InvoiceTable (InvoiceRecordNumber, InvoiceNumber, "
                            "InvoiceType, InvoiceStatus) values ('2001', '1001', 'ORDER', "
                            "'OPEN')"));

        // With no document at all the start-up ends on the empty window: no notice that a
        // document 0 was not found, no search dialog left open.
        ScriptedMessageBox boxes;
        form<frmMain>().Timer1_Timer();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));

        QVERIFY(!isLoaded<frmMain>());
        frmInvoiceHeader &main = form<frmInvoiceHeader>();
        QVERIFY(main.isVisible());
        QCOMPARE(main.lblInvoiceNumber.caption(), documents ? "1001" : "");
        QVERIFY(!isLoaded<DiaInvoiceSearch>() || !form<DiaInvoiceSearch>().isVisible());
        QCOMPARE(main.lblCurrentDatabase.caption(), "Acme Services");
        frmCustomSetup &setup = form<frmCustomSetup>();
        QVERIFY(!setup.isVisible());
        QCOMPARE(setup.txtMyConnection.text(), qm::connectionStringFor("Acme Services.mdb"));
        QCOMPARE(setup.lblDatabaseName.caption(), "Acme Services");
        QCOMPARE(setup.lblCurrentDatabase.caption(), "Acme Services");
        QCOMPARE(setup.txtMyCompanyName.text(), "Acme Services Inc");
        QCOMPARE(setup.txtTotalTaxRate.text(), ".065");
        QCOMPARE(setup.txtNextCustomerRec.text(), "4711");
        QCOMPARE(setup.txtNextInvoiceNumber.text(), documents ? "1002" : "1001");
        QCOMPARE(setup.lblYourNextInvoiceNumberWillBe.caption(), setup.txtNextInvoiceNumber.text());
    }

    // A database that is there but cannot be worked on is named with what is wrong with it,
    // before anything is read from it; the setup window follows, as on every failure.
    void unusableDatabaseIsSaidWhy_data()
    {
        QTest::addColumn<QString>("breaking");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString establish = "\r\n\r\nPlease establish a database connection on the next "
                                  "window.";
        QTest::newRow("no table")
            << "Drop table PartsTable" << QByteArray()
            << "The database ''Acme'' is not a complete Quillmere database: it has no table "
               "''PartsTable''." +
                   establish
            << "Database Incomplete";
        QTest::newRow("no column")
            << "Alter table InvoiceTable drop column InvoiceBalance" << QByteArray()
            << "The database ''Acme'' is not a complete Quillmere database: its table "
               "''InvoiceTable'' has no column ''InvoiceBalance''." +
                   establish
            << "Database Incomplete";
        QTest::newRow("not a database")
            << "" << QByteArray("not a database, just text")
            << "A database connection could not be established." + establish
            << "No Database Connection Found";
    }
    void unusableDatabaseIsSaidWhy()
    {
        QFETCH(QString, breaking);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QVERIFY(folder->copyTemplateDatabase("Acme.mdb"));
        QVERIFY(folder->writeFile("ConnectionString.txt", connectionFile("Acme.mdb")));
        if (!breaking.isEmpty())
            QVERIFY(execute("Acme.mdb", breaking));
        if (!content.isEmpty())
            QVERIFY(folder->writeFile("Acme.mdb", content));

        ScriptedMessageBox boxes;
        boxes.expect(message);
        form<frmMain>().Timer1_Timer();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().at(0).text, message);
        QCOMPARE(boxes.shown().at(0).title, title);
        QCOMPARE(boxes.shown().at(0).icon, int(platform::IconCritical));
        QVERIFY(!isLoaded<frmMain>());
        QVERIFY(form<frmCustomSetup>().isVisible());
        QCOMPARE(form<frmInvoiceHeader>().txtInvoiceRecordNumber.text(), "");
    }

    // A database another program is writing to is told apart from one that cannot be read;
    // once the write is over, it is usable.
    void databaseCheck()
    {
        QVERIFY(folder->copyTemplateDatabase("Acme.mdb"));
        const QString connection = qm::connectionStringFor("Acme.mdb");
        QCOMPARE(qm::checkBusinessDatabase(connection, 0).outcome, qm::DatabaseCheck::Usable);
        platform::sqlite::Database writer;
        QVERIFY(writer.open(folder->filePath("Acme.mdb"),
                            platform::sqlite::Database::OpenMode::ReadWrite));
        QVERIFY(writer.execute("BEGIN EXCLUSIVE"));
        QCOMPARE(qm::checkBusinessDatabase(connection, 0).outcome, qm::DatabaseCheck::Locked);
        QVERIFY(writer.execute("COMMIT"));
        QCOMPARE(qm::checkBusinessDatabase(connection, 0).outcome, qm::DatabaseCheck::Usable);
        QCOMPARE(qm::checkBusinessDatabase(qm::connectionStringFor("Gone.mdb"), 0).outcome,
                 qm::DatabaseCheck::Unreadable);
    }

    // A database another program holds locked at start-up is said so, then not used for the
    // run, as a refused connection string is not: the setup window opens at once,
    // unconnected, instead of waiting out the lock again on each of its reads once the
    // message is answered. The lock is real: a second connection holds BEGIN EXCLUSIVE.
    void lockedDatabaseIsNotUsedForTheRun()
    {
        QVERIFY(folder->copyTemplateDatabase("Acme.mdb"));
        QVERIFY(folder->writeFile("ConnectionString.txt", connectionFile("Acme.mdb")));
        QVERIFY(execute("Acme.mdb", "Update CustomSetupTable set MyCompanyName = 'Acme Inc', "
                                    "NextCustomerRec = 4711"));
        QVERIFY(execute("Acme.mdb", "Insert into InvoiceTable (InvoiceRecordNumber, "
                                    "InvoiceNumber, InvoiceType, InvoiceStatus) values "
                                    "('2001', '1001', 'ORDER', 'OPEN')"));
        platform::Connection::setBusyTimeout(20);
        const auto other = folder->lockedBy("Acme.mdb");
        QVERIFY(other);

        runUntilIdle(); // the splash window's timer runs the step
        const int before = platform::sqlite::busyWaitsRunOut();
        const auto unconnected = [] {
            frmCustomSetup &setup = form<frmCustomSetup>();
            QVERIFY(setup.isVisible());
            QCOMPARE(setup.txtMyConnection.text(), "");
            QCOMPARE(setup.lblDatabaseName.caption(), "(Not Conneted to a Database)");
            QCOMPARE(setup.txtMyCompanyName.text(), "");
            QCOMPARE(setup.txtNextCustomerRec.text(), "4001");
            QCOMPARE(form<frmInvoiceHeader>().lblInvoiceNumber.caption(), "");
        };
        {
            ScriptedMessageBox boxes;
            boxes.idleWhileShown().expect(
                "The database ''Acme'' is locked by another program that is writing to it.");
            form<frmMain>().Timer1_Timer();
            QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
            QCOMPARE(boxes.shown().at(0).title, "Database Locked");
        }
        // The start-up's look at the database waited, once; after OK nothing waits again.
        QCOMPARE(platform::sqlite::busyWaitsRunOut() - before, 1);
        QVERIFY(!isLoaded<frmMain>());
        QVERIFY(!isLoaded<frmInvoiceHeader>() || !form<frmInvoiceHeader>().isVisible());
        unconnected();

        // Nor later in the run, locked or not: opening the setup window again from the
        // work-order window reads nothing from it.
        for (const bool locked : {true, false}) {
            if (!locked)
                QVERIFY(other->execute("COMMIT"));
            runUntilIdle(); // the person clicks
            ScriptedMessageBox none;
            form<frmCustomSetup>().cmdMainMenu_Click();
            form<frmInvoiceHeader>().mnuFileCustomizeSetup_Click();
            QVERIFY2(none.allShown(), qPrintable(none.problems()));
            QCOMPARE(platform::sqlite::busyWaitsRunOut() - before, 1);
            unconnected();
        }
    }

    // The event loop runs while the step's first message is open, so the timer may tick
    // again then; the step runs once.
    void stepRunsOnceWhileItsMessageIsOpen()
    {
        frmMain &splash = form<frmMain>();
        QCOMPARE(splash.Timer1.interval(), 1000);
        int boxesShown = 0;
        platform::setMessageResponder([&](const platform::MessageRequest &) {
            if (++boxesShown == 1) {
                splash.Timer1.onTimer();
                splash.Timer1.onTimer();
            }
            return platform::MessageReply{};
        });
        splash.Timer1.onTimer();
        platform::setMessageResponder({});
        QVERIFY(!isLoaded<frmMain>());
        // Message A and the setup window's own message, nothing twice.
        QCOMPARE(boxesShown, 2);
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
