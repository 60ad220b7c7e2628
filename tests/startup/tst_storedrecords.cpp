// Customers, vehicles, tax rates and catalogue items stored the moment another copy of the
// program takes the database.
// Each is said as stored, once, and shown as the window shows it read again (TwoCopies).
#include "tests/businesssupport/twocopies.h"

#include <QTest>

class tst_storedrecords : public TwoCopies
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void rowStoredAsTheDatabaseIsTakenIsSaidAsStored_data()
    {
        storedRowsTable(StoredRow::Share::Records);
    }
    void rowStoredAsTheDatabaseIsTakenIsSaidAsStored() { storedRowIsSaidAsStored(); }
};

QTEST_MAIN(tst_storedrecords)
#include "tst_storedrecords.moc"
