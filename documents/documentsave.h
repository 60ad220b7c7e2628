#pragma once

#include "documents/documentstore.h"
#include "documents/documenttotals.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a save of the shown document stores, as plain functions over texts: the window's fields
// and the columns they go to, which text of each is stored when another computer has changed
// the row since the window loaded it, and the whole row with its totals.
//
//     const QStringList texts = qm::mergedFieldTexts(shown, shownAtLoad, loaded, now.row);
//     const qm::SaveRow row = qm::composeSave(key, texts, now.lines, now.payments);
//
// Each list of texts holds one text a field, in the order of saveFields().
namespace qm {

// One field of the document that the save writes from the window.
struct SaveField
{
    const char *column;    // the column it is stored in
    const char *shownFrom; // the column a load puts into its control
    // Fields that change together (a customer applied, a vehicle picked, a tax rate copied):
    // when the window changed one of them, the window's text of every one is stored, so that
    // no customer, vehicle or rate is stored half from one computer, half from the other.
    enum Group { Single, BillTo, Vehicle, TaxRate };
    Group group = Single;
    // A box the person types into while the document is open.
    bool typed = false;
    // A date: its text is the short date, "" for none.
    bool date = false;
};

// The fields, in the order the save writes them.
const QList<SaveField> &saveFields();

// The position of a field in saveFields(); -1 for a column no field is stored in.
qsizetype saveFieldIndex(const char *column);

// The text of each field that a save stores:
// - a field whose window text differs from the one the load left there (`shownAtLoad`) was
//   changed by this window, by the person or by an operation (a customer applied, a vehicle
//   picked), and its window text is stored; in a group, one changed field stores them all;
// - a field the window did not change takes what another computer stored since the load
//   (where the row `now` differs from the row `loaded`), as a load would show it;
// - any other field keeps its window text.
// A document loaded CLOSED and still CLOSED in the window takes no typed text: its boxes are
// locked, and text put back into them after a refused save waits there for a re-opening.
QStringList mergedFieldTexts(const QStringList &shown, const QStringList &shownAtLoad,
                             const StoredDocument &loaded, const StoredDocument &now);

// How the document stands now against the one the window loaded: as loaded, or closed,
// re-opened or converted since (its status, type or close date stored differ), or gone.
enum class DocumentStanding { AsLoaded, ChangedElsewhere, Gone };
DocumentStanding documentStanding(const StoredDocument &loaded,
                                  const std::optional<StoredDocument> &now);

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
