#pragma once

#include "documents/documentstore.h"
#include "documents/documenttotals.h"
#include "platform/fieldcontrol.h"
#include "shared/recordmerge.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class frmInvoiceHeader;

// What a save of the shown document stores, as plain functions over texts: the window's fields,
// each control beside the column it is stored in, which text of each is stored when another
// computer has changed the row since the window loaded it, and the whole row with its totals.
//
//     const QStringList texts = qm::mergedFieldTexts(shown, shownAtLoad, loaded, now.row, written);
//     const qm::SaveRow row = qm::composeSave(key, texts, now.lines, now.payments);
//
// Each list of texts holds one text a field, in the order of saveFields().
namespace qm {

// The groups of the document's fields that one action writes together (qm::FieldGroups bits):
// a customer applied writes its bill-to (in bill-to mode), its ship-to, the taxable flag, the
// tax exemption and the tax rate; a tax rate copied writes the rate and the taxable flag; a
// vehicle picked, or a reading entered for it, writes the vehicle block.
namespace DocumentGroup {
inline constexpr FieldGroups BillTo = 1u << 0;
inline constexpr FieldGroups ShipTo = 1u << 1;
inline constexpr FieldGroups Taxable = 1u << 2;
inline constexpr FieldGroups TaxExempt = 1u << 3;
inline constexpr FieldGroups TaxRate = 1u << 4;
inline constexpr FieldGroups Comments = 1u << 5;
inline constexpr FieldGroups Vehicle = 1u << 6;
// What applying a customer from the customer search writes: bill-to only when it is applied as
// the bill-to. Its reminder is no part of it: the save puts the reminder before the private
// comments as they stand at its write (ReminderPut), so another computer's comments stay.
inline constexpr FieldGroups AppliedShipTo = ShipTo | Taxable | TaxExempt | TaxRate;
inline constexpr FieldGroups AppliedBillTo = BillTo | AppliedShipTo;
// A customer the program puts on a document whole, with the private comments it sets there (a
// duplicate's header, a PM work order's owner).
inline constexpr FieldGroups CustomerBillTo = AppliedBillTo | Comments;
inline constexpr FieldGroups RateCopied = TaxRate | Taxable;
} // namespace DocumentGroup

// One field of the document that the save writes from the window.
struct SaveField
{
    enum Flag {
        Typed = 0x1, // a box the person types into while the document is open
        Date = 0x2,  // its text is the short date, "" for none
        // The person's own text, typed in a window of its own (the private comments): put
        // back after a refused save as a typed box is, but no box of this window.
        TypedElsewhere = 0x4,
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    const char *column;                               // the column it is stored in
    platform::FieldControl<frmInvoiceHeader> control; // the control that shows it
    FieldGroups group = 0;                            // what writes it with others
    Flags flags = {};
    // The column a load puts into its control, when it is not `column`.
    const char *loadedFrom = nullptr;

    const char *shownFrom() const { return loadedFrom ? loadedFrom : column; }
    bool typed() const { return flags.testFlag(Typed); }
    bool date() const { return flags.testFlag(Date); }
    bool typedElsewhere() const { return flags.testFlag(TypedElsewhere); }
};

// The fields, in the order the save writes them.
const QList<SaveField> &saveFields();

// The position of a field in saveFields(); -1 for a column no field is stored in.
qsizetype saveFieldIndex(const char *column);

// The groups of saveFields(), in their order.
const QList<FieldGroups> &saveFieldGroups();

// A customer's reminder that applying the customer put before the private comments in the
// window: the comments box's text before and after.
struct ReminderPut
{
    QString reminder;
    QString commentsBefore;
    QString commentsAfter;
};

// The text of each field that a save stores, by the rule every record's save follows
// (qm::mergedTexts): a field this window changed since the load (its text, or an action that
// wrote its group, `written`) keeps the window's text; any other takes what another computer
// stored since the load (where the row `now` differs from the row `loaded`), as a load would
// show it. A document loaded CLOSED and still CLOSED in the window takes no typed text: its
// boxes are locked, and text put back into them after a refused save waits there for a
// re-opening. A `reminder` the comments box still shows as it was put there goes before the
// comments so merged: those stored now, or the window's where it changed them before.
QStringList mergedFieldTexts(const QStringList &shown, const QStringList &shownAtLoad,
                             const StoredDocument &loaded, const StoredDocument &now,
                             FieldGroups written = 0, const ReminderPut *reminder = nullptr);

// How the document stands now against the one the window loaded: as loaded, or closed,
// re-opened or converted since (its status, type or close date stored differ), or gone. With
// StatusAndVehicle, one that carries another vehicle than loaded, or none, is
// VehicleChangedElsewhere: another record number, or, where it was loaded with vehicle text
// typed for it only (no record number), other text (make, model, serial or unit number).
enum class DocumentStanding { AsLoaded, ChangedElsewhere, VehicleChangedElsewhere, Gone };
DocumentStanding documentStanding(const StoredDocument &loaded,
                                  const std::optional<StoredDocument> &now,
                                  StandingCheck check = StandingCheck::Status);

// The guard of a write that changes a document's item lines, run on the write's own connection
// inside its transaction: how the document with the record number stands there against the row
// the window loaded (`loaded`; with none known, only whether it is there). `now` gets its row;
// where it no longer stands as loaded, its lines and payments too, for the window to show it as
// it is. nullopt, with `error`, when it could not be read.
std::optional<DocumentStanding> documentStandingAtWrite(platform::Connection &connection,
                                                        const QString &recordNumber,
                                                        const QString &invoiceNumber,
                                                        const StoredDocument *loaded,
                                                        DocumentNow *now, QString *error = nullptr);

// The guard before another document is shown: an OPEN document whose typed boxes show other
// text than the load left in them must be saved first.
bool typedTextNeedsSave(const QString &status, const QStringList &shown,
                        const QStringList &shownAtLoad);

// The row a save writes, and what it puts into the window's totals labels.
struct SaveRow
{
    QList<ColumnValue> values;
    SaveTotals totals;
    LineTotals lines;
};

// The row of the document with the record number from the texts of its fields, its item lines
// as stored (in the order they were added) and the amounts of its payments: every column the
// save writes, in the order it writes them. A date that is no date is left out (the column
// keeps what it holds), and so is a gross-profit percentage that cannot be formed.
SaveRow composeSave(const QString &recordNumber, const QStringList &texts,
                    const QList<ItemLine> &lines,
                    const QList<std::optional<QString>> &paymentAmounts);

} // namespace qm

Q_DECLARE_OPERATORS_FOR_FLAGS(qm::SaveField::Flags)
