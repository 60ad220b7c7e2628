#pragma once

#include "platform/fieldcontrol.h"
#include "platform/recordset.h"
#include "shared/recordmerge.h"

#include <QList>
#include <QString>
#include <QStringList>

class frmParts;
class frmAddPartsToSystem;

// The catalogue's database steps that are rules of their own: the fields the two item windows
// show and store, their updates of an item, the delete guard and the delete of one item.
namespace qm {

// A box of an item window, beside the PartsTable column it shows and its save stores.
template <class Form> using ItemField = platform::BoundField<Form>;

// The catalogue window's boxes of the loaded item, in the order of the row: record number,
// item number, description, cost, mark-up, sell price, notes.
const QList<ItemField<frmParts>> &catalogueFields();

// The item editor's boxes of the item found: record number, item number, description, cost,
// mark-up, sell price. It shows no notes and never writes them.
const QList<ItemField<frmAddPartsToSystem>> &editorFields();

// An item's row (the current row of `row`) as a window shows it: each field's column text,
// "" where the column has no value. Every showing of an item goes through it, and so does what
// an update reads of the row as stored at the write.
template <class Form>
QStringList itemTexts(const QList<ItemField<Form>> &fields, const platform::Recordset &row)
{
    QStringList texts;
    for (const ItemField<Form> &field : fields)
        texts << row.text(QString::fromLatin1(field.column));
    return texts;
}

// How an update of an item on file went.
struct ItemUpdate
{
    RecordWrite write;
    // Written: the texts of the fields the values stored were made from (the window's changes
    // over the row as stored at the write), the sell price stored, and the "Sell Rate
    // Correction" to say now, "" for none: said when the window changed the cost, mark-up or
    // sell price and another computer's change made the price a mark-up stores other than the
    // one the window's own boxes gave.
    QStringList texts;
    QString sellPrice;
    QString correction;
};

// Update Item: the row of `recordNumber` rewritten from the catalogue window's texts `shown`
// (one a catalogueFields() field, taken before the save changed any box), merged over the row
// as stored at the write by `showing`. Item number and description without apostrophes, cost
// as money text, the sell price by the catalogue's mark-up rule, the mark-up in its number
// form, the notes as typed. No row is ever added.
ItemUpdate updateCatalogueItem(const QString &connectionString, const QString &recordNumber,
                               const QStringList &shown, const ShownRecord &showing);

// The item editor's update of an item on file: the same over editorFields(), storing the item
// number without apostrophes, description and mark-up as typed, cost as money text and the
// sell price by the editor's mark-up rule. The notes keep what is stored.
ItemUpdate updateEditedItem(const QString &connectionString, const QString &recordNumber,
                            const QStringList &shown, const ShownRecord &showing);

// Why an update stored nothing, as both windows say it after "The item could not be updated.".
QString whyItemNotUpdated(const RecordWrite &write);

// Whether an item may go: an item line of an OPEN document (work order or estimate) that
// carries the item number, letter case included, keeps it. Closed invoices never do.
struct ItemUse
{
    enum Outcome { Free, InUse, Failed };
    Outcome outcome = Failed;
    QString invoiceNumber; // InUse: the first such document found
    QString customerName;  //   and its bill-to name
    QString error;         // Failed: why
};
ItemUse openDocumentUsingItem(const QString &connectionString, const QString &partNumber);

// The catalogue row of this key, read whole; false (with `error`) when it cannot be read,
// and false with an empty error when there is no such item.
struct CatalogueItem
{
    QString recordNumber;
    QString partNumber;
    QString description;
};
bool readCatalogueItem(const QString &connectionString, const QString &recordNumber,
                       CatalogueItem *item, QString *error = nullptr);

// Deletes the catalogue row of this key; item lines stay as they are.
bool deleteCatalogueItem(const QString &connectionString, const QString &recordNumber,
                         QString *error = nullptr);

} // namespace qm
