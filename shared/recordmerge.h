#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace platform {
class Connection;
class Recordset;
} // namespace platform

// What a save of a record shown in a window stores while another copy of the program on the
// database may store the same record meanwhile: one rule for the document and for every record
// window. A window lists the fields it shows, one text each, in the order of its own table of
// fields; it remembers their texts as it showed the record (ShownRecord), and at its save it
// reads the record as stored now, inside the write (rewriteRecord), and stores what mergedTexts
// makes of the two.
//
//     const qm::RecordWrite written = qm::rewriteRecord(
//         connectionString, "Select * from ThingTable where ThingRecordNumber = ?", {key},
//         [&](platform::Connection &, platform::Recordset &row) {
//             const QStringList texts = shown.merged(shownNow, thingTexts(row), thingGroups());
//             return row.setValue("ThingName", texts.at(0)) && ...;
//         });
//     if (written.outcome == qm::RecordWriteOutcome::Gone) ...
//
// The same rule holds for what a window copies into another record, or decides from what it
// shows (a customer applied to a document, a document's header copied into a duplicate, a
// default taken over by a new record, a reading a service is recorded at, whether a date may be
// written): the value comes from the record as stored at the write, read inside the write's own
// transaction, except where the person changed it in this window since it was shown (what
// ShownRecord::merged keeps). Where the record as stored no longer allows the action (deleted,
// closed, re-opened, another vehicle on the document), nothing is stored and one box says so.
namespace qm {

// Bits naming the groups of fields that one action of a window writes together (a customer
// applied, a vehicle picked, a tax rate copied); each window names its own. 0: no group.
using FieldGroups = quint32;

// The text of each field a save stores:
// - a field this window changed since it showed the record keeps the window's text (`shown`).
//   Changed means its text differs from the one the showing left there (`shownAtShowing`), or
//   an action of the window wrote its group since (`writtenTogether`): then every field of the
//   group is the window's, also one whose text is as it was shown, so that no customer, vehicle
//   or rate is stored half from one computer and half from the other;
// - any other field takes what is stored now, as a showing of the record puts it into the
//   window (`storedNow`), where that differs from what the window's showing was made from
//   (`storedAtShowing`): what another computer stored since stays;
// - every other field keeps the window's text.
// So where both computers changed a field, the later save's text is stored. `groups` holds each
// field's group (0 for none); the lists hold one text a field.
QStringList mergedTexts(const QStringList &shown, const QStringList &shownAtShowing,
                        const QStringList &storedAtShowing, const QStringList &storedNow,
                        const QList<FieldGroups> &groups, FieldGroups writtenTogether);

// Whether the window changed the field at `index` since it showed the record, as mergedTexts
// decides it.
bool changedHere(qsizetype index, const QStringList &shown, const QStringList &shownAtShowing,
                 const QList<FieldGroups> &groups, FieldGroups writtenTogether);

// What a window knows of the record it shows: its fields' texts as the showing left them, and the
// groups of fields an action of the window has written since.
class ShownRecord
{
public:
    // A record was shown with these texts; no action has written since.
    void remember(const QStringList &texts)
    {
        atShowing_ = texts;
        written_ = 0;
        known_ = true;
    }
    // No record is shown (or none was read): a save stores the window's texts as they are.
    void forget()
    {
        atShowing_.clear();
        written_ = 0;
        known_ = false;
    }
    bool known() const { return known_; }
    const QStringList &textsAtShowing() const { return atShowing_; }

    // An action of the window has written these groups of fields together.
    void markWrittenTogether(FieldGroups groups) { written_ |= groups; }
    FieldGroups writtenTogether() const { return written_; }

    // The texts a save stores over the record as stored now (`storedNow`, as a showing of it
    // gives them): mergedTexts against this showing. Without a showing known, the window's.
    QStringList merged(const QStringList &shown, const QStringList &storedNow,
                       const QList<FieldGroups> &groups) const
    {
        if (!known_)
            return shown;
        return mergedTexts(shown, atShowing_, atShowing_, storedNow, groups, written_);
    }

private:
    QStringList atShowing_;
    FieldGroups written_ = 0;
    bool known_ = false;
};

// How a rewrite of one stored record went.
enum class RecordWriteOutcome {
    Written,    // stored, or the row already held every value
    NoDatabase, // the database could not be opened; nothing was stored
    NotRead,    // the row could not be read; nothing was stored
    Gone,       // no row is there any more; nothing was stored (and no row is added)
    Declined,   // the caller's assignment declined; nothing was stored
    Refused,    // the database refused the change, or its write lock; the row stays as it was
};
struct RecordWrite
{
    RecordWriteOutcome outcome = RecordWriteOutcome::NotRead;
    QString error;     // the database's words, when it failed
    bool busy = false; // it failed on another connection's lock: trying again later may work
    bool ok() const { return outcome == RecordWriteOutcome::Written; }
};

// Rewrites the one row a query finds (its first) on a connection of its own. `assign` reads the
// row as it stands at the write, with anything else it needs read on the same connection, and
// assigns the values to store (Recordset::setValue); false declines the write. It runs inside
// one write transaction, so nothing another copy of the program stores can come between what it
// read and what is written. A row that already holds every value is not written and takes no
// write lock: `assign` runs first under a read lock, and again under the write lock when the row
// would change, so it must only read and assign. Nothing is ever added.
RecordWrite
rewriteRecord(const QString &connectionString, const QString &sql, const QVariantList &parameters,
              const std::function<bool(platform::Connection &, platform::Recordset &row)> &assign);

} // namespace qm
