// Item lines stored the moment another copy of the program takes the database: by Add Item,
// by Enter, by the catalogue's Post to Work Order, and after another computer added a line.
// Each is said as stored, once, and shown as the window shows it read again (TwoCopies).
#include "tests/businesssupport/twocopies.h"

#include <QTest>

class tst_storedlines : public TwoCopies
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void rowStoredAsTheDatabaseIsTakenIsSaidAsStored_data()
    {
        storedRowsTable(StoredRow::Share::Lines);
    }
    void rowStoredAsTheDatabaseIsTakenIsSaidAsStored() { storedRowIsSaidAsStored(); }
};

QTEST_MAIN(tst_storedlines)
#include "tst_storedlines.moc"
