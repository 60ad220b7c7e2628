/*
 * Tests the record counters held in CustomSetupTable of the Shop.mdb template. It covers turning a
 * box's text into a number, reading each counter's last/next pair, advancing one counter, skipping
 * keys already in use, finding the first free number, failing when the database, setup row or
 * setup table is missing, and adding a numbered row through addNumberedRow. Each database test
 * copies the template into a fresh TemporaryProgramFolder and reaches it through the shop
 * connection string. The helpers below open their own platform::Connection on every call. Keys are
 * inserted directly, so they are taken without the counter having moved.
 */
#include "shared/counters.h"

#include "platform/recordset.h"
#include "shared/connection.h"
#include "tests/support/temporaryprogramfolder.h"

#include <QTest>

using namespace qm;

class tst_counters : public QObject
{
    Q_OBJECT

    const QString shop = connectionStringFor("Shop.mdb");

    // The open and the statement are joined with &&, so a failed open returns false without
    // running the SQL.
    bool execute(const QString &sql, const QVariantList &values = {})
    {
        platform::Connection connection;
        return connection.open(shop) && connection.execute(sql, values);
    }
    // An empty list means readCounter found nothing, while "<null>" marks a single null column, so
    // comparisons can tell a missing row from null values.
    QStringList storedPair(Counter counter)
    {
        const std::optional<StoredCounter> stored = readCounter(shop, counter);
        if (!stored)
            return {};
        return {stored->last.value_or("<null>"), stored->next.value_or("<null>")};
    }
    // Inserts a row that carries only the counter's key, which puts that key in use without
    // advancing the counter.
    bool insertKey(Counter counter, const QString &key)
    {
        const CounterColumns &c = counterColumns(counter);
        return execute(QString("Insert into %1 (%2) values (?)").arg(c.table, c.keyColumn), {key});
    }

private slots:
    void counterNumber_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<qint64>("number");
        // Expected parsing: leading blanks are skipped, reading stops at the first non-digit, so
        // "4001x" and "4001.9" give 4001, and empty text, letters or a number too large for qint64
        // give 0.
        QTest::newRow("digits") << "4001" << qint64(4001);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("leading blanks") << "  4001" << qint64(4001);
        QTest::newRow("trailing text") << "4001x" << qint64(4001);
        QTest::newRow("decimals cut") << "4001.9" << qint64(4001);
        QTest::newRow("too large") << QString(400, QChar(u'9')) << qint64(0);
    }
    void counterNumber()
    {
        QFETCH(QString, box);
        QFETCH(qint64, number);
        QCOMPARE(qm::counterNumber(box), number);
    }

    void templatePairs()
    {
        testsupport::TemporaryProgramFolder folder;
        QVERIFY(folder.copyTemplateDatabase("Shop.mdb"));
        // Every counter must start at the initial pair that counterColumns declares, so the
        // template database and the column table agree.
        for (Counter counter : kAllCounters) {
            const CounterColumns &c = counterColumns(counter);
            QCOMPARE(storedPair(counter), (QStringList{c.initialLast, c.initialNext}));
        }
    }

    // Each counter's advance touches its own pair only, and the box wins over the stored pair.
    void advance_data()
    {
        QTest::addColumn<int>("counter");
        for (Counter counter : kAllCounters)
            QTest::newRow(counterColumns(counter).lastColumn.data()) << int(counter);
    }
    void advance()
    {
        QFETCH(int, counter);
        testsupport::TemporaryProgramFolder folder;
        QVERIFY(folder.copyTemplateDatabase("Shop.mdb"));
        const CounterResult result = advanceCounter(shop, Counter(counter), "4501");
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.pair.last, "4501");
        QCOMPARE(result.pair.next, "4502");
        // Each counter other than the advanced one must still hold its template pair, which would
        // catch an advance writing into columns it does not own.
        for (Counter other : kAllCounters) {
            const CounterColumns &c = counterColumns(other);
            const QStringList expected = other == Counter(counter)
                                             ? QStringList{"4501", "4502"}
                                             : QStringList{c.initialLast, c.initialNext};
            QCOMPARE(storedPair(other), expected);
        }
    }

    void newCustomerThenNext()
    {
        testsupport::TemporaryProgramFolder folder;
        QVERIFY(folder.copyTemplateDatabase("Shop.mdb"));
        // Key 4001 is inserted as if its row had just been saved; advancing with box "4001" then
        // stores 4001/4002, so the box's own number is not treated as a conflict.
        QVERIFY(insertKey(Counter::Customer, "4001"));
        const CounterResult result = advanceCounter(shop, Counter::Customer, "4001");
        QVERIFY(result.ok);
        QCOMPARE(storedPair(Counter::Customer), (QStringList{"4001", "4002"}));
    }

    // A key stored without its advance (or brought in otherwise) is skipped, never reissued.
    void takenKeysAreSkipped_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("next");
        QTest::newRow("free") << QStringList{} << "4001"
                              << "4002";
        QTest::newRow("next one taken") << QStringList{"4002"} << "4001"
                                        << "4003";
        // Trace: 4002 through 4004 are taken and 4005 is free, so next is 4005; the taken 4006
        // above the gap plays no part.
        QTest::newRow("a run taken") << QStringList{"4002", "4003", "4004", "4006"} << "4001"
                                     << "4005";
        QTest::newRow("taken far above") << QStringList{"9000"} << "4001"
                                         << "4002";
        QTest::newRow("taken below") << QStringList{"3999", "4000"} << "4001"
                                     << "4002";
        // The expected next is 3, the first number past the taken 1 and 2, for a box that holds no
        // number.
        QTest::newRow("empty box") << QStringList{"1", "2"} << ""
                                   << "3";
        // Runs longer than the key lookups made one by one go to the table-wide search.
        const auto run = [](int first, int last) {
            QStringList keys;
            for (int key = first; key <= last; ++key)
                keys << QString::number(key);
            return keys;
        };
        QTest::newRow("a long run taken") << run(4002, 4200) << "4001"
                                          << "4201";
        // 4101 is the only hole; the keys taken after it must not push next past it.
        QTest::newRow("a gap after a long run") << run(4002, 4100) + run(4102, 4150) << "4001"
                                                << "4101";
        // 4002 through 4065 are 64 taken keys, so the free 4066 is the 65th number tried after the
        // box.
        QTest::newRow("a gap at the end of the lookups")
            << run(4002, 4065) + run(4067, 4070) << "4001"
            << "4066";
    }
    void takenKeysAreSkipped()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, box);
        QFETCH(QString, next);
        testsupport::TemporaryProgramFolder folder;
        QVERIFY(folder.copyTemplateDatabase("Shop.mdb"));
        for (const QString &key : taken)
            QVERIFY(insertKey(Counter::Equipment, key));
        const CounterResult result = advanceCounter(shop, Counter::Equipment, box);
        QVERIFY(result.ok);
        QCOMPARE(result.pair.next, next);
        // Confirms against the table itself that the issued next key is free.
        QCOMPARE(isKeyTaken(shop, Counter::Equipment, next), std::optional<bool>(false));
    }

    void firstFree()
    {
        testsupport::TemporaryProgramFolder folder;
        QVERIFY(folder.copyTemplateDatabase("Shop.mdb"));
        // Trace: Parts is empty so 7001 is free; after 7001 and 7002 are inserted, the first free
        // number from 7001 is 7003.
        QCOMPARE(firstFreeNumber(shop, Counter::Parts, 7001), std::optional<qint64>(7001));
        QVERIFY(insertKey(Counter::Parts, "7001"));
        QVERIFY(insertKey(Counter::Parts, "7002"));
        QCOMPARE(firstFreeNumber(shop, Counter::Parts, 7001), std::optional<qint64>(7003));
        QCOMPARE(isKeyTaken(shop, Counter::Parts, "7001"), std::optional<bool>(true));
        // Document numbers are checked in their own column, not the record-number column.
        QVERIFY(execute("Insert into InvoiceTable (InvoiceRecordNumber, InvoiceNumber) "
                        "values ('2001', '1001')"));
        // 1001 sits in InvoiceNumber, so the document counter moves to 1002; the record counter
        // looks at InvoiceRecordNumber, which holds only 2001, so 1001 stays free.
        QCOMPARE(firstFreeNumber(shop, Counter::InvoiceNumber, 1001), std::optional<qint64>(1002));
        QCOMPARE(firstFreeNumber(shop, Counter::InvoiceRecord, 1001), std::optional<qint64>(1001));
    }

    void advanceFailures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("database");
        // With no database copied, the setup SQL is never run and Shop.mdb does not exist.
        QTest::newRow("no database") << "" << false;
        QTest::newRow("no setup row") << "Delete from CustomSetupTable" << true;
        QTest::newRow("no setup table") << "Drop table CustomSetupTable" << true;
    }
    void advanceFailures()
    {
        QFETCH(QString, setup);
        QFETCH(bool, database);
        testsupport::TemporaryProgramFolder folder;
        if (database) {
            QVERIFY(folder.copyTemplateDatabase("Shop.mdb"));
            QVERIFY(execute(setup));
        }
        const CounterResult result = advanceCounter(shop, Counter::Customer, "4001");
        QVERIFY(!result.ok);
        // Every failure returns the same leading message, and readCounter afterwards finds no pair
        // to return.
        QVERIFY(result.error.startsWith("The record counter could not be saved."));
        QVERIFY(!readCounter(shop, Counter::Customer));
    }

    // A column without a number reads as no value, so the setup window's box keeps its own.
    void columnsWithoutNumberReadAsMissing_data()
    {
        QTest::addColumn<QVariant>("stored");
        // Only the last column is overwritten; the customer's next column keeps its template
        // value, which the final check expects to be "4001".
        QTest::newRow("null") << QVariant();
        QTest::newRow("letters") << QVariant("abc");
        QTest::newRow("a number with text after it") << QVariant("4711x");
        QTest::newRow("empty text") << QVariant("");
    }
    void columnsWithoutNumberReadAsMissing()
    {
        QFETCH(QVariant, stored);
        testsupport::TemporaryProgramFolder folder;
        QVERIFY(folder.copyTemplateDatabase("Shop.mdb"));
        QVERIFY(execute("Update CustomSetupTable set LastCustomerRec = ?", {stored}));
        const std::optional<StoredCounter> read = readCounter(shop, Counter::Customer);
        QVERIFY(read);
        QCOMPARE(read->last, std::nullopt);
        QCOMPARE(read->next, std::optional<QString>("4001"));
    }

    // A counter whose next column holds no positive number goes on from the setup window's
    // box, past the keys in use, and the pair stored with the new row mends the counter. A
    // stored number is taken as always, whatever the box says.
    void counterWithoutNumberGoesOnFromTheBox_data()
    {
        QTest::addColumn<QVariant>("storedNext");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("key"); // empty: nothing may be stored
        QTest::newRow("null") << QVariant() << "4001" << QStringList{} << "4001";
        QTest::newRow("null, the box's number in use")
            << QVariant() << "4001" << QStringList{"4001", "4002"} << "4003";
        QTest::newRow("letters") << QVariant("abc") << "4001" << QStringList{} << "4001";
        QTest::newRow("a number with text after it")
            << QVariant("4711x") << "4001" << QStringList{} << "4001";
        // Zero and negative next values count as no number; only the positive 4711 wins over the
        // box's 4001.
        QTest::newRow("zero") << QVariant(0) << "4001" << QStringList{} << "4001";
        QTest::newRow("negative") << QVariant(-3) << "4001" << QStringList{} << "4001";
        QTest::newRow("a number") << QVariant(4711) << "4001" << QStringList{} << "4711";
        QTest::newRow("a number, in use")
            << QVariant(4711) << "4001" << QStringList{"4711"} << "4712";
        // With neither a stored number nor a number in the box, no key can be chosen, and the
        // expected empty key marks a refusal.
        QTest::newRow("null, an empty box") << QVariant() << "" << QStringList{} << "";
        QTest::newRow("letters, a box of letters")
            << QVariant("abc") << "abc" << QStringList{} << "";
    }
    void counterWithoutNumberGoesOnFromTheBox()
    {
        QFETCH(QVariant, storedNext);
        QFETCH(QString, box);
        QFETCH(QStringList, taken);
        QFETCH(QString, key);
        // Each counter gets its own fresh copy, so rows and pairs from the previous counter cannot
        // change the next one's outcome.
        for (Counter counter : kAllCounters) {
            const CounterColumns &c = counterColumns(counter);
            testsupport::TemporaryProgramFolder folder;
            QVERIFY(folder.copyTemplateDatabase("Shop.mdb"));
            // Sets last to NULL and next to the data row's value, so both columns are in a known
            // state before the add.
            QVERIFY(execute(QString("Update CustomSetupTable set %1 = NULL, %2 = ?")
                                .arg(c.lastColumn, c.nextColumn),
                            {storedNext}));
            for (const QString &used : taken)
                QVERIFY(insertKey(counter, used));
            const QString insert =
                QString("Insert into %1 (%2) values (?)").arg(c.table, c.keyColumn);
            // addNumberedRow picks a key for each listed counter and hands the keys to the
            // callback, which inserts the row with the first key and reports a failure through the
            // error pointer; the box texts are given in the same order as the counters.
            const NumberedRow added =
                addNumberedRow(shop, {counter},
                               [&insert](platform::Connection &connection, const QStringList &keys,
                                         QString *error) {
                                   if (connection.execute(insert, {keys.at(0)}))
                                       return true;
                                   *error = connection.errorText();
                                   return false;
                               },
                               {box});
            const QString all = QString("Select * from %1").arg(c.table);
            platform::Connection connection;
            platform::Recordset rs;
            QVERIFY(connection.open(shop) && rs.open(connection, all));
            // On refusal the table must hold only the pre-inserted keys, and both columns must
            // still be null.
            if (key.isEmpty()) {
                QVERIFY(!added.ok);
                QCOMPARE(added.error, "The record counter could not be read or advanced.\r\n\r\n"
                                      "The company setup holds no next record number.");
                QCOMPARE(rs.recordCount(), taken.size());
                QCOMPARE(storedPair(counter), (QStringList{"<null>", "<null>"}));
                continue;
            }
            QVERIFY2(added.ok, qPrintable(added.error));
            QCOMPARE(added.keys, QStringList{key});
            QCOMPARE(rs.recordCount(), taken.size() + 1);
            // Trace for the "a number, in use" row: 4711 is taken, so the key is 4712 and the
            // stored next is 4713.
            const QString next = counterText(qm::counterNumber(key) + 1);
            QCOMPARE(storedPair(counter), (QStringList{key, next}));
            // One pair comes back for the one counter, and it matches what was stored in the
            // table.
            QCOMPARE(added.pairs.size(), std::size_t(1));
            QCOMPARE(added.pairs.front().second.last, key);
            QCOMPARE(added.pairs.front().second.next, next);
        }
    }

    void highestInvoice()
    {
        testsupport::TemporaryProgramFolder folder;
        QVERIFY(folder.copyTemplateDatabase("Shop.mdb"));
        // An empty invoice table reports "0", not no value.
        QCOMPARE(highestInvoiceNumber(shop), std::optional<QString>("0"));
        // Numeric order, not text order: 999 < 1000 < 10000.
        int record = 2001;
        for (const char *number : {"1000", "999", "10000", "1500"})
            QVERIFY(execute("Insert into InvoiceTable (InvoiceRecordNumber, InvoiceNumber) "
                            "values (?, ?)",
                            {QString::number(record++), number}));
        QCOMPARE(highestInvoiceNumber(shop), std::optional<QString>("10000"));
        // A database that cannot be opened gives nullopt, which keeps it apart from the "0" of an
        // empty table.
        QCOMPARE(highestInvoiceNumber(connectionStringFor("Missing.mdb")), std::nullopt);
    }
};

QTEST_MAIN(tst_counters)
#include "tst_counters.moc"
