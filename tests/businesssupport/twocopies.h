#pragma once

// Two copies of the program on one business database, for the tests of what each copy sees
// of the other: the vehicle shop, open in this copy on its work order 1002 with the counters
// read as at start-up; the creators as the person runs them in this copy; the other copy's
// creator; and the table of rows stored the moment the other copy takes the database, which
// several test programs share out between them (it is long).
//
//     class tst_things : public TwoCopies
//     {
//         Q_OBJECT
//     private slots:
//         void init() { setUp(); }
//         void cleanup() { tearDown(); }
//         void rowStoredAsTheDatabaseIsTakenIsSaidAsStored_data()
//         {
//             storedRowsTable(StoredRow::Share::Records);
//         }
//         void rowStoredAsTheDatabaseIsTakenIsSaidAsStored() { storedRowIsSaidAsStored(); }
//     };

#include "platform/messagebox.h"
#include "shared/counters.h"
#include "tests/support/fixedclock.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/vehicles/vehiclefixture.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QAbstractItemView;
class QWidget;
namespace platform {
class TextBox;
}

class TwoCopies : public QObject
{
public:
    // A creator as the user runs it in this copy, the counters it numbers from, and the
    // boxes it brings up when it works (questions answered Yes) and before it can fail.
    struct Creator
    {
        QList<qm::Counter> counters;
        std::function<void()> create;
        QList<std::pair<QString, platform::Answer>> boxes = {};
        QList<std::pair<QString, platform::Answer>> boxesBeforeStoring = {};
    };

    static std::map<QString, Creator> creators();

    // The other copy's creator: the same protocol, a bare row with the keys it took.
    QStringList otherCopyAdds(const QList<qm::Counter> &counters);

    // The rows a grid or list shows, each as its cells' texts.
    static QStringList rowsOf(const QAbstractItemView *view);

    // What a window shows: the text, visibility and enabling of its boxes, labels and buttons,
    // and the rows of its grids and lists.
    static QStringList shownState(QWidget *window);

    int rowsWithKey(qm::Counter counter, const QString &key);

    QString stored(QLatin1StringView column);

    // Types over the whole text of a box, as the person does in the box New leaves ready.
    static void typeOver(platform::TextBox &box, const QString &text);

    // How the row a creator stored is said, the window that shows it, how that window reads it
    // again, and the next natural action with it (checking what that stored).
    struct StoredRow
    {
        QString table;
        std::function<QString(const QString &key)> name;
        std::function<QWidget *()> window;
        std::function<void()> readAgain;
        std::function<void(const QString &key, ScriptedMessageBox &next)> goOn;
        // Said after the row was stored, whatever the reads after it met.
        QStringList alsoSaid;
        // What is compared with the window read again, when not every control of it.
        std::function<QStringList()> shown;
        // The saves that follow the read-back, in order, and what the box says each could not
        // store when the lock stops it: taken from the connection the save opens (or, with
        // `fromBefore`, from the statement after the save before it) up to its write.
        struct Unsaved
        {
            // How its write starts: the statement that takes the write lock (a document's
            // save writes inside a transaction, which no other computer can come into).
            QString write;
            QString what;
            bool fromBefore = false;
            // The row already holds every value it would store: the save writes nothing, and
            // its last statement is the first read of the transaction `write` begins.
            bool writesNothing = false;
        };
        QList<Unsaved> unsaved;
        // Done in the window before the creator.
        std::function<void()> before;
        // The box the creator leaves ready to type over, as after every New.
        std::function<platform::TextBox &()> ready;
        // The creator as the user runs it, when another row of the table's: this row is that
        // creator after `before`.
        QString creator;
        // What the statement holds that reads what `before` changed, when a lock at it or
        // before it leaves the window showing what it had: then only `consistent` is checked.
        QString readFrom;
        std::function<void()> consistent;
        // The test program whose share of the table the row is.
        enum class Share { Records, Documents, Lines } share = Share::Records;
    };

    std::map<QString, StoredRow> storedRows();

protected:
    // The shop as every test starts from it; the forms and the shop gone again.
    void setUp();
    void tearDown();

    // The other copy takes the database the moment the new row is committed, or as any later
    // statement of the operation starts: the row is said as stored, once, by its number (never
    // as a connection fault, a missing record or a read to try again), the window shows it as
    // it shows the row read again, and the next natural action stores no second row. The data
    // of one share of the table, and the test of one row.
    void storedRowsTable(StoredRow::Share share);
    void storedRowIsSaidAsStored();

    std::unique_ptr<VehicleShop> shop;
    std::unique_ptr<testsupport::FixedClock> clock;
};
