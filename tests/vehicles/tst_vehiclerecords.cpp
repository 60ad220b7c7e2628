/*
 * Exercises the vehicle record functions and query builders directly against a VehicleShop
 * database, with no window shown. Each test function gets a fresh shop from init and loses it in
 * cleanup. It seeds rows through the shop's insert helpers, calls one function such as addVehicle,
 * saveVehicle, deleteVehicle, setCurrentReading or composeVehicleSave, and reads the table back
 * through the shop. Search and picker queries go through keysOf, which turns a built query into
 * the ordered list of record numbers it returns. The printout tests drive printVehicleListCopy
 * over a refreshed Adodc while a RecordingPrinter captures pages and texts.
 */
#include "platform/datagrid.h"
#include "tests/support/formfixtures.h"
#include "tests/support/recordingprinter.h"
#include "tests/vehicles/vehiclefixture.h"
#include "vehicles/vehiclelist.h"
#include "vehicles/vehiclerecords.h"
#include "vehicles/vehiclesave.h"

#include <QTest>
#include <QWidget>

using namespace qm;

// The vehicle rows, the search queries and the vehicle list printout, without windows.
class tst_vehiclerecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<VehicleShop> shop;

    // Runs the built SQL with its bound values on a connection of its own, and returns each row's
    // EquipmentRecordNumber in the order the query sorts them. A failed open or query gives the
    // single entry "<failed>", which matches no expected list, so a broken query cannot pass as
    // one that found nothing.
    QStringList keysOf(const VehicleQuery &query)
    {
        platform::Connection connection;
        platform::Recordset rs;
        if (!connection.open(shop->connection) || !rs.open(connection, query.sql, query.values))
            return {"<failed>"};
        QStringList keys;
        for (; !rs.eof(); rs.moveNext())
            keys << rs.text("EquipmentRecordNumber");
        return keys;
    }

private slots:
    // Each test function starts on a new, freshly opened shop, and a failed open fails that
    // function before its body runs.
    void init()
    {
        shop = std::make_unique<VehicleShop>();
        QVERIFY(shop->open());
    }
    // Runs after every test function, so neither open forms nor the shop's rows carry over into
    // the next one.
    void cleanup()
    {
        platform::destroyAllForms();
        shop.reset();
    }

    // addVehicle reports success with an empty string. The new row takes the make "New Vehicle",
    // zero meters and interval, a Months unit and no owner, and the one date passed in becomes
    // both the last and the next service date.
    void newVehicleHoldsItsStartingValues()
    {
        platform::Connection db;
        QVERIFY(db.open(shop->connection));
        QCOMPARE(addVehicle(db, "3001", "FILTER SERVICE\r\nAir Filter:", QDate(2026, 3, 14)),
                 QString());
        std::optional<VehicleRecord> v;
        QCOMPARE(readVehicle(shop->connection, "3001", &v), VehicleRead::Found);
        QCOMPARE(v->make, "New Vehicle");
        QCOMPARE(v->lastHourMeter, "0");
        QCOMPARE(v->currentHourMeter, "0");
        QCOMPARE(v->serviceInterval, "0");
        QCOMPARE(v->serviceIntervalTime, "Months");
        QCOMPARE(v->commonPartsList, "FILTER SERVICE\r\nAir Filter:");
        QCOMPARE(v->ownerRecordNumber, "");
        QCOMPARE(v->lastServiceDate, QDate(2026, 3, 14));
        QCOMPARE(v->nextServiceDate, QDate(2026, 3, 14));
    }

    // Both refusals come back as message text and leave the table alone: it still holds the one
    // row added first, with its make unchanged.
    void newVehicleRefusesMissingOrTakenKey()
    {
        QVERIFY(shop->addVehicle("3001", "Old"));
        platform::Connection db;
        QVERIFY(db.open(shop->connection));
        QVERIFY(!addVehicle(db, "", {}, QDate(2026, 3, 14)).isEmpty());
        QVERIFY(!addVehicle(db, "3001", {}, QDate(2026, 3, 14)).isEmpty());
        QCOMPARE(shop->count("Select * from EquipmentTable"), 1);
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), "Old");
    }

    // The refusal names the vehicle's number, and reads whole without one.
    void saveNeverAddsARow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a number not on file")
            << "3999"
            << "The vehicle 3999 is no longer on file; nothing was saved.";
        QTest::newRow("no number") << ""
                                   << "The vehicle is no longer on file; nothing was saved.";
    }
    // saveVehicle only updates a row that exists: for a number not on file, or none at all, it
    // returns the refusal and the table stays empty.
    void saveNeverAddsARow()
    {
        QFETCH(QString, key);
        VehicleRecord v;
        v.recordNumber = key;
        v.make = "Ghost";
        QTEST(saveVehicle(shop->connection, v), "refusal");
        QCOMPARE(shop->count("Select * from EquipmentTable"), 0);
    }

    void saveWritesEveryColumn()
    {
        // The vehicle starts out owned by customer 4001, Acme. The record saved below leaves its
        // owner fields blank, and the checks show those blanks overwrite the stored owner, so a
        // save writes every column and not only the ones set.
        QVERIFY(shop->addVehicle("3001", "Old", "4001", "Acme"));
        VehicleRecord v;
        v.recordNumber = "3001";
        v.make = "2019 Hauler";
        v.engine = "V8 'big'";
        v.lastServiceDate = QDate(2026, 1, 2);
        v.nextServiceDate = QDate(2026, 7, 1);
        QCOMPARE(saveVehicle(shop->connection, v), QString());
        QCOMPARE(shop->vehicle("3001", "EquipmentMake"), "2019 Hauler");
        // Apostrophes in the engine are stored as typed.
        QCOMPARE(shop->vehicle("3001", "EquipmentEngine"), "V8 'big'");
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnerCustomerRecordNumber"), "");
        QCOMPARE(shop->vehicle("3001", "EquipmentOwnedByCustomer"), "");
        // Dates are stored as year-month-day text.
        QCOMPARE(shop->vehicle("3001", "EquipmentNextServiceDate"), "2026-07-01");
    }

    void deleteLeavesListedItemsAndDocuments()
    {
        QVERIFY(shop->addVehicle("3001", "Hauler"));
        QVERIFY(shop->insert("PartsOnEquipmentTable",
                             {{"PartsOnEquipmentRecordNumber", "1"},
                              {"PartsOnEquipmentEquipmentRecordNumber", "3001"}}));
        QVERIFY(shop->addDocument(
            "2001", "1001", "ORDER", "OPEN",
            {{"InvoiceEquipmentRecordNumber", "3001"}, {"InvoiceEquipmentMake", "Hauler"}}));
        // Deleting removes only the EquipmentTable row: the part listed against the vehicle stays,
        // and so does the order's copy of its number and make.
        QCOMPARE(deleteVehicle(shop->connection, "3001"), QString());
        QCOMPARE(shop->count("Select * from EquipmentTable"), 0);
        QCOMPARE(shop->count("Select * from PartsOnEquipmentTable"), 1);
        QCOMPARE(shop->document("2001", "InvoiceEquipmentRecordNumber"), "3001");
        QCOMPARE(shop->document("2001", "InvoiceEquipmentMake"), "Hauler");
    }

    void currentReadingAloneIsWritten()
    {
        QVERIFY(shop->addVehicle(
            "3001", "Hauler", {}, {},
            {{"EquipmentLastHourMeter", "100"}, {"EquipmentCurrentHourMeter", "150"}}));
        bool found = false;
        // Only the current meter is written; the last reading stays at 100.
        QCOMPARE(setCurrentReading(shop->connection, "3001", "175.5", &found), QString());
        QVERIFY(found);
        QCOMPARE(shop->vehicle("3001", "EquipmentCurrentHourMeter"), "175.5");
        QCOMPARE(shop->vehicle("3001", "EquipmentLastHourMeter"), "100");
        // An unknown vehicle is not an error: the message is empty and found comes back false, so
        // a caller has to check found to learn that nothing was written.
        QCOMPARE(setCurrentReading(shop->connection, "3999", "1", &found), QString());
        QVERIFY(!found);
    }

    // What a Save stores from the texts of the window's fields (merged with another computer's,
    // they need not be the boxes'): the stored forms, and the next PM date worked out for a
    // schedule on a calendar unit only.
    void composeVehicleSave_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("storedInterval");
        QTest::addColumn<QDate>("next");
        // For an hour-meter unit, a zero interval or an empty one, the next date passed in,
        // 9/9/2026, is kept unchanged.
        const QDate kept(2026, 9, 9);
        QTest::newRow("weeks: from the last PM date") << "2"
                                                      << "Weeks"
                                                      << "2" << QDate(2026, 1, 19);
        // The unit typed after the number is dropped, and 1.5 months from the last PM date,
        // 1/5/2026, is expected to land on 2/19/2026.
        QTest::newRow("months, typed with units") << "1.5 mo"
                                                  << "Months"
                                                  << "1.5" << QDate(2026, 2, 19);
        QTest::newRow("meter unit keeps it") << "250"
                                             << "Hours"
                                             << "250" << kept;
        QTest::newRow("no schedule keeps it") << "0"
                                              << "Months"
                                              << "0" << kept;
        QTest::newRow("empty interval is no schedule") << ""
                                                       << "Days"
                                                       << "0" << kept;
    }
    void composeVehicleSave()
    {
        QFETCH(QString, interval);
        QFETCH(QString, unit);
        VehicleRecord typed;
        typed.recordNumber = "3001";
        typed.make = "O'Brien's";
        typed.engine = "V8 'big'";
        typed.currentHourMeter = "12.50 hrs";
        typed.lastHourMeter = "";
        typed.lastServiceDate = QDate(2026, 1, 5);
        typed.serviceInterval = interval;
        typed.serviceIntervalTime = unit;
        typed.nextServiceDate = QDate(2026, 9, 9);
        // vehicleTexts turns the record into the texts a window would hold, so the parsing below
        // runs on strings. The 3/14/2026 date passed here does not set the next PM date: the
        // expected dates count from the last PM date, so two weeks from 1/5/2026 gives 1/19/2026.
        const VehicleRecord stored =
            qm::composeVehicleSave(vehicleTexts(typed), QDate(2026, 3, 14));
        // Apostrophes are removed from the make but kept in the engine. The current meter loses
        // its unit and trailing zero, so 12.50 hrs becomes 12.5, and an empty last meter is stored
        // as 0.
        QCOMPARE(stored.make, "OBriens");
        QCOMPARE(stored.engine, "V8 'big'");
        QCOMPARE(stored.currentHourMeter, "12.5");
        QCOMPARE(stored.lastHourMeter, "0");
        QTEST(stored.serviceInterval, "storedInterval");
        QCOMPARE(stored.lastServiceDate, QDate(2026, 1, 5));
        QTEST(stored.nextServiceDate, "next");
    }

    void search_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        const int make = int(VehicleSearchKey::Make);
        // Matching ignores case and finds the text anywhere in the column. Rows are sorted by make
        // with case ignored, so Alpha HAULER comes before Zeta Hauler.
        QTest::newRow("make, any case, anywhere") << make << "haul" << QStringList{"3002", "3001"};
        // With empty text every vehicle that has a make is listed, in make order (100% Trucks,
        // a_b, Alpha, aXb, Zeta). 3006, added with its record number alone, appears in no expected
        // list.
        QTest::newRow("empty text skips empty columns only")
            << make << "" << QStringList{"3005", "3003", "3002", "3004", "3001"};
        // _ and % in the text act as wildcards: _ matches exactly one character, so it finds both
        // a_b and aXb, while % matches any run, so zeta%r finds Zeta Hauler.
        QTest::newRow("underscore matches any one character")
            << make << "a_b" << QStringList{"3003", "3004"};
        QTest::newRow("percent matches any run") << make << "zeta%r" << QStringList{"3001"};
        // Under the customer key, the three vehicles added without an owner come first, then
        // Acme's 3001 and Bravo's 3002.
        QTest::newRow("customer sorts by owner name")
            << int(VehicleSearchKey::Customer) << ""
            << QStringList{"3005", "3003", "3004", "3001", "3002"};
        QTest::newRow("unit number")
            << int(VehicleSearchKey::UnitNumber) << "U-7" << QStringList{"3004"};
        QTest::newRow("model") << int(VehicleSearchKey::Model) << "rig" << QStringList{"3001"};
        QTest::newRow("serial") << int(VehicleSearchKey::Serial) << "VIN9" << QStringList{"3002"};
    }
    void search()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        QVERIFY(
            shop->addVehicle("3001", "Zeta Hauler", "4001", "Acme", {{"EquipmentModel", "Rig"}}));
        QVERIFY(shop->addVehicle("3002", "Alpha HAULER", "4002", "Bravo",
                                 {{"EquipmentSerial", "VIN9"}}));
        QVERIFY(shop->addVehicle("3003", "a_b Loader"));
        QVERIFY(shop->addVehicle("3004", "aXb Loader", {}, QString(),
                                 {{"EquipmentUnitNumber", "U-7"}}));
        QVERIFY(shop->addVehicle("3005", "100% Trucks"));
        // 3006 is given only its record number; every other column is left unset.
        QVERIFY(shop->insert("EquipmentTable", {{"EquipmentRecordNumber", "3006"}}));
        QCOMPARE(keysOf(vehicleSearchQuery(VehicleSearchKey(key), text)), keys);
    }

    void pickerQuery_data()
    {
        QTest::addColumn<QString>("billTo");
        QTest::addColumn<QString>("shipTo");
        QTest::addColumn<QStringList>("keys");
        // With the same bill-to and ship-to, or no ship-to, only 4001's two vehicles are listed,
        // Alpha before Zeta. A different ship-to adds 4002's vehicle, and Acme's 3003 sorts before
        // Zed Farm's two. 3004, owned by 4003, is never listed.
        QTest::newRow("same customer") << "4001"
                                       << "4001" << QStringList{"3002", "3001"};
        QTest::newRow("no ship-to") << "4001"
                                    << "" << QStringList{"3002", "3001"};
        QTest::newRow("two customers, by owner name")
            << "4001"
            << "4002" << QStringList{"3003", "3002", "3001"};
    }
    void pickerQuery()
    {
        QFETCH(QString, billTo);
        QFETCH(QString, shipTo);
        QFETCH(QStringList, keys);
        QVERIFY(shop->addVehicle("3001", "Zeta", "4001", "Zed Farm"));
        QVERIFY(shop->addVehicle("3002", "Alpha", "4001", "Zed Farm"));
        QVERIFY(shop->addVehicle("3003", "Zulu", "4002", "Acme"));
        QVERIFY(shop->addVehicle("3004", "Other", "4003", "Else"));
        QCOMPARE(keysOf(customerOwnedVehiclesQuery(billTo, shipTo)), keys);
    }

    void pageCount_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("pages");
        // The expected page count is the record count divided by 13, given as unrounded text: 26
        // gives 2, 13 gives 1, and 20 gives 20/13, shown as 1.53846153846154.
        QTest::newRow("26") << 26 << "2";
        QTest::newRow("20") << 20 << "1.53846153846154";
        QTest::newRow("13") << 13 << "1";
        QTest::newRow("none") << 0 << "0";
    }
    void pageCount()
    {
        QFETCH(int, records);
        QFETCH(QString, pages);
        QCOMPARE(vehicleListPageCount(records), pages);
    }

    void listPrintout_data()
    {
        QTest::addColumn<int>("vehicles");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("cardsOnLastPage");
        // Thirteen cards fill a page, and a new page follows the thirteenth. So 13 vehicles end on
        // a page that holds only its head, and 14 put one card there. With no vehicles, the single
        // page has only the head.
        QTest::newRow("13: a second page with its head alone") << 13 << 2 << 0;
        QTest::newRow("14") << 14 << 2 << 1;
        QTest::newRow("none: the head alone") << 0 << 1 << 0;
    }
    void listPrintout()
    {
        QFETCH(int, vehicles);
        QFETCH(int, pages);
        QFETCH(int, cardsOnLastPage);
        // Every vehicle gets a six-month interval and a last PM date of 1/5/2026, so each card has
        // those lines to print.
        for (int i = 0; i < vehicles; ++i)
            QVERIFY(shop->addVehicle(QString::number(3001 + i), "Make" + QString::number(i), {},
                                     "Owner" + QString::number(i),
                                     {{"EquipmentServiceInterval", "6"},
                                      {"EquipmentServiceIntervalTime", "Months"},
                                      {"EquipmentLastServiceDate", "2026-01-05"}}));
        platform::Adodc source;
        source.setConnectionString(shop->connection);
        const VehicleQuery query = allVehiclesQuery();
        source.setRecordSource(query.sql, query.values);
        QVERIFY(source.refresh());
        // The source is parked on its last row before printing, and moves are counted from here
        // on, to show where the print leaves it.
        source.moveLast();
        int moves = 0;
        source.onMoveComplete = [&moves] { ++moves; };

        testsupport::RecordingPrinter printer;
        // vehicleListHeadText wraps the sort column's name in doubled apostrophes, as the expected
        // head line below shows.
        QVERIFY(
            printVehicleListCopy(source, vehicleListHeadText("Unit Number"), QDate(2026, 3, 14)));
        QCOMPARE(printer.jobCount(), 1);
        QCOMPARE(printer.pageCount(), pages);
        // The cards are read where the rows are stored: a shown grid is not walked through
        // them, and the source ends on its first record.
        QCOMPARE(moves, vehicles > 0 ? 1 : 0);
        QCOMPARE(source.position(), 0);
        const QList<testsupport::PrintRecord> texts = printer.texts();
        QCOMPARE(texts.first().text,
                 "3/14/2026 VEHICLE LIST   (sorted by ''Unit Number'')     Page # 1");
        for (const auto &text : texts)
            QCOMPARE(text.x, 2000.0);
        // After the last new page: the head (two texts) and the cards (five lines each).
        int afterLastPage = 0;
        // The counter restarts at every NewPage, so at the end it holds only the texts placed on
        // the last page.
        for (const auto &record : printer.records()) {
            if (record.kind == testsupport::PrintRecord::NewPage)
                afterLastPage = 0;
            else if (record.kind == testsupport::PrintRecord::Text)
                ++afterLastPage;
        }
        QCOMPARE(afterLastPage, 2 + 5 * cardsOnLastPage);
        if (vehicles > 0) {
            // Empty columns still print their labels, and the next PM date is expected to print
            // blank.
            QVERIFY(printer.printedTexts().contains(
                "Make: Make0    Model:     Serial:     Unit:     Engine: "));
            QVERIFY(printer.printedTexts().contains("PM Service Interval: 6 Months"));
            QVERIFY(printer.printedTexts().contains(
                "Last PM Service Done: 1/5/2026    Next PM Service Due: "));
        }
    }

    void listPrintoutFailingBeforeFirstCardLeavesNoJob()
    {
        QVERIFY(shop->addVehicle("3001", "Hauler"));
        platform::Adodc source;
        source.setConnectionString(shop->connection);
        source.setRecordSource(allVehiclesQuery().sql);
        QVERIFY(source.refresh());
        testsupport::RecordingPrinter printer;
        // The recording printer is set to fail partway through the job. The print must then report
        // failure, count no job and leave no printer document open.
        printer.failAfter(4);
        QVERIFY(!printVehicleListCopy(source, vehicleListHeadText("Make"), QDate(2026, 3, 14)));
        QCOMPARE(printer.jobCount(), 0);
        QVERIFY(!platform::printer().documentOpen());
    }
};

QTEST_MAIN(tst_vehiclerecords)
#include "tst_vehiclerecords.moc"
