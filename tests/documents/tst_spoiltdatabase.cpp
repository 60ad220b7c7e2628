// The business database file deleted, replaced by another business's file, or overwritten by
// something that is no database while a work order is shown: each press on the work order
// gives one box that names what could not be done and why, and stores nothing.
#include "platform/messagebox.h"
#include "tests/support/fixedclock.h"
#include "tests/vehicles/vehiclefixture.h"
#include "window/frmInvoiceHeader.h"

#include <QFile>
#include <QTest>

// The fixture is rebuilt for every data row. init opens a fresh shop holding open work order 1002
// (record 2002) with one oil line, and cleanup takes the forms, shop and clock down in the reverse
// of their making, so no row starts on a file spoilt by the row before.
class tst_spoiltdatabase : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::FixedClock> clock;
    std::unique_ptr<VehicleShop> shop;

private slots:
    void init()
    {
        // The clock is made before the shop and held until after the shop is reset, so it is in
        // place for the whole time the document is loaded and pressed.
        clock =
            std::make_unique<testsupport::FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
        QVERIFY(shop->addDocument(
            "2002", "1002", "ORDER", "OPEN",
            {{"InvoiceBillToCustomerName", "Acme"}, {"InvoiceLaborDescription", "Oil change"}}));
        // The single item line, record 8001, is tied to the header by both record number and
        // document number. Qty 2 at 7.99 gives the stored 15.98. Update Item and Remove Item
        // select it as grid row 0.
        QVERIFY(shop->insert("PartsOnInvoiceTable", {{"PartsOnInvoiceRecordNumber", "8001"},
                                                     {"PartsOnInvoiceInvoiceRecordNumber", "2002"},
                                                     {"PartsOnInvoiceInvoiceNumber", "1002"},
                                                     {"PartsOnInvoicePartNumber", "OIL"},
                                                     {"PartsOnInvoicePartDescription", "Oil"},
                                                     {"PartsOnInvoiceQty", 2},
                                                     {"PartsOnInvoicePartCost", "4.00"},
                                                     {"PartsOnInvoicePartSellPrice", "7.99"},
                                                     {"PartsOnInvoiceTotalSellPrice", "15.98"},
                                                     {"PartsOnInvoiceTaxableYesNo", "T"}}));
        QVERIFY(shop->addCatalogueItem("7001", "OIL", "Oil", "4.00", "7.99"));
        shop->rereadCounters();
        // Any question raised while the document is loaded is answered Yes. The responder is
        // cleared straight after, so those answers do not mix with the boxes the test collects
        // later.
        platform::setMessageResponder([](const platform::MessageRequest &) {
            return platform::MessageReply{platform::Answer::Yes, {}};
        });
        shop->show("2002");
        platform::setMessageResponder({});
    }
    void cleanup()
    {
        // Clearing the responder here means nothing set by one row is still answering boxes during
        // the next row's init.
        platform::setMessageResponder({});
        platform::destroyAllForms();
        shop.reset();
        clock.reset();
    }

    // Builds 15 rows: three ways the file is spoilt, times five presses.
    void eachPressGivesOneBoxNamingWhatAndWhy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("said"); // the one box after the questions, title first
        const QString deleted = "The database file \"Shop.mdb\" does not exist.";
        const QString notADatabase = "\"Shop.mdb\" is not a database";
        // A replaced file opens, but it holds no record 2002, so every press, Close included, ends
        // in this same not-saved box.
        const QString notThere = "Database Error: Document number 1002 could not be saved; "
                                 "nothing was changed.\r\n\r\nNo document has the record number "
                                 "2002.";
        // The save's own box for a database it cannot read, as before: it says to mend the
        // connection, which is what a deleted or spoilt file needs.
        const QString connection = "Database Error: The database connection is ''Provider=";
        const QStringList files{"deleted", "replaced", "spoilt"};
        for (const QString &file : files) {
            // Only the deleted and spoilt rows use cause, because the replaced rows continue
            // before reaching it.
            const QString cause = file == "deleted" ? deleted : notADatabase;
            const auto row = [&](const char *press, const QString &said) {
                QTest::addRow("%s, %s", qPrintable(file), press) << file << press << said;
            };
            if (file == "replaced") {
                for (const char *press :
                     {"Add Item", "Update Item", "Remove Item", "Save", "Close"})
                    row(press, notThere);
                continue;
            }
            row("Add Item",
                "Database Error: The item could not be added to this work order.\r\n\r\n" + cause);
            row("Update Item", "Database Error: The item could not be updated.\r\n\r\n" + cause);
            // The text begins with ": " because the box for this press has an empty title, and the
            // test joins title + ": " + text.
            row("Remove Item", ": Part could not be removed.\r\n\r\n" + cause);
            // Only the opening of the connection box is pinned, because said is matched with
            // startsWith.
            row("Save", connection);
            row("Close", connection);
        }
    }
    void eachPressGivesOneBoxNamingWhatAndWhy()
    {
        QFETCH(QString, file);
        QFETCH(QString, press);
        QFETCH(QString, said);
        frmInvoiceHeader &w = shop->main();
        // The press as the person makes it, up to the click, before the file is spoilt.
        if (press == "Add Item") {
            // Each press is prepared while the file is still good. Anything the form reads from
            // the database before the click therefore succeeds, and only the click meets the
            // spoilt file.
            w.SSTab1.setTab(0);
            w.txtPartNumber.setFocus();
            QTest::keyClicks(w.txtPartNumber.widget(), "OIL");
        } else if (press == "Update Item" || press == "Remove Item") {
            w.SSTab1.setTab(0);
            // Moving the parts cursor and calling the row-change handler by hand loads the oil
            // line into the edit boxes. The compare proves the line was loaded before the file is
            // spoilt.
            w.AdodcPartsOnInvoice.moveTo(0);
            w.DataGridPartsOnInvoice_RowColChange();
            QCOMPARE(w.txtPartNumber.text(), "OIL");
            if (press == "Update Item") {
                w.txtQty.setFocus();
                // Selecting all first makes the typed "3" replace the quantity 2 instead of being
                // appended to it.
                w.txtQty.selectAll();
                QTest::keyClicks(w.txtQty.widget(), "3");
            }
        } else if (press == "Save") {
            w.SSTab1.setTab(1);
            w.txtLabor.setFocus();
            // Ctrl+End puts the caret after "Oil change", so the typed text is appended, giving
            // the "Oil change, brakes bled" checked at the end.
            QTest::keyClick(w.txtLabor.widget(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w.txtLabor.widget(), ", brakes bled");
        }

        const QString path = shop->folder->path() + "/Shop.mdb";
        if (file == "deleted") {
            QVERIFY(QFile::remove(path));
        } else if (file == "replaced") {
            QVERIFY(QFile::remove(path));
            // The file is replaced by a template database under the same name: it is readable, but
            // none of this business's rows are in it.
            QVERIFY(shop->folder->copyTemplateDatabase("Shop.mdb"));
        } else {
            QVERIFY(shop->folder->writeFile("Shop.mdb", "not a database, just text"));
        }
        // The spoilt bytes are kept to prove the press wrote nothing. The value is empty when the
        // file is gone.
        const QByteArray spoilt =
            QFile::exists(path) ? shop->folder->readFile("Shop.mdb") : QByteArray();

        QList<platform::MessageRequest> boxes;
        // Every box is recorded and answered Yes, so each confirming question lets the press go on
        // to the step that fails.
        platform::setMessageResponder([&boxes](const platform::MessageRequest &request) {
            boxes << request;
            return platform::MessageReply{platform::Answer::Yes, {}};
        });
        if (press == "Add Item")
            w.cmdAddPartToInvoice.click();
        else if (press == "Update Item")
            w.cmdUpdate.click();
        else if (press == "Remove Item")
            w.CmdDeletePart.click();
        else if (press == "Save")
            w.cmdFakeUpdate.click();
        else
            w.mnuFileCloseInvoice.click();
        platform::setMessageResponder({});

        // The questions the press asks first, then one box.
        QStringList texts;
        // Yes/No questions are dropped. What is left must be exactly one message, in the same
        // title-first form as the said column.
        for (const platform::MessageRequest &box : boxes)
            if (box.buttons != platform::YesNo)
                texts << box.title + ": " + box.text;
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.at(0).startsWith(said), qPrintable(texts.at(0)));

        // Nothing was stored: no file made, the spoilt one as it was, the other one unchanged.
        QCOMPARE(QFile::exists(path), file != "deleted");
        if (file == "spoilt")
            QCOMPARE(shop->folder->readFile("Shop.mdb"), spoilt);
        if (file == "replaced") {
            // The replaced file must still have no rows, so nothing was written into the other
            // business's database.
            QCOMPARE(shop->count("Select * from InvoiceTable"), 0);
            QCOMPARE(shop->count("Select * from PartsOnInvoiceTable"), 0);
        }
        // The window still shows the work order, with what was typed.
        QCOMPARE(w.lblInvoiceNumber.caption(), "1002");
        QCOMPARE(w.lblInvoiceStatus.caption(), "OPEN");
        QCOMPARE(w.lblInvoiceType.caption(), "ORDER");
        if (press == "Save")
            QCOMPARE(w.txtLabor.text(), "Oil change, brakes bled");
    }
};

QTEST_MAIN(tst_spoiltdatabase)
#include "tst_spoiltdatabase.moc"
