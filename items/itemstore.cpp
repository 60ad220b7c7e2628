/*
 * Ties the two item windows to PartsTable. Their field lists pair each box with a column. Both
 * updates run one shared rewrite that merges the window's texts over the row as stored, builds the
 * values to write with that window's own pricing rule, and decides whether a Sell Rate Correction
 * must be said. The use guard, the read of one item and the delete each open their own connection
 * for a single statement and report failure through their result or an optional error text.
 */
#include "items/itemstore.h"

#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "items/itemrules.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

namespace C = PartsTable;

// The columns an update writes, in its order, and the sell price among them.
struct ItemValues
{
    // Column name and text pairs, set on the row in this order; the first refused set stops the
    // rest.
    QList<std::pair<const char *, QString>> columns;
    QString sellPrice;
};

// The rewrite both windows' updates share: `compose` makes the values to store from the texts
// of the fields, as the window's own save makes them from its boxes.
template <class Form>
ItemUpdate updateItem(const QString &connectionString, const QString &recordNumber,
                      const QList<ItemField<Form>> &fields, const QStringList &shown,
                      const ShownRecord &showing,
                      const std::function<ItemValues(const QStringList &)> &compose)
{
    // The same groups go to both the merge and the change check, so the two judge fields alike.
    const QList<FieldGroups> groups = platform::fieldGroups(fields);
    ItemUpdate update;
    update.write = rewriteRecord(
        connectionString, u"Select * from PartsTable where PartsPartRecordNumber = ?"_s,
        {recordNumber}, [&](platform::Connection &, platform::Recordset &row) {
            // The window's texts are laid over the row as it is stored at this write, so another
            // computer's changes to fields the window left alone are kept.
            update.texts = showing.merged(shown, itemTexts(fields, row), groups);
            const ItemValues values = compose(update.texts);
            update.sellPrice = values.sellPrice;
            // Returning false at the first column the row refuses stops any further columns and
            // reports the failure to rewriteRecord.
            for (const auto &[column, value] : values.columns)
                if (!row.setValue(QString::fromLatin1(column), value))
                    return false;
            return true;
        });
    // The callback may have filled in the texts and the price before the write failed; clearing
    // them keeps a failed update from looking written.
    if (!update.write.ok()) {
        update.texts.clear();
        update.sellPrice.clear();
        return update;
    }
    bool priceChangedHere = false;
    // With no known showing there is nothing to compare against, so priceChangedHere stays false
    // and no correction is said.
    if (showing.known())
        for (const char *column : {C::PartsPartCost, C::PartsPartMarkUp, C::PartsPartSellPrice})
            priceChangedHere = priceChangedHere || changedHere(platform::fieldIndex(fields, column),
                                                               shown, showing.textsAtShowing(),
                                                               groups, showing.writtenTogether());
    // compose(shown) prices the window's boxes alone. If the window changed the cost to 10 with
    // its mark-up at 2 (20.00) while another computer stored a mark-up of 3, the merged row stores
    // 30.00, and the warning names mark-up 3 and 30.00.
    update.correction = storedPriceCorrectionText(
        priceChangedHere, update.texts.value(platform::fieldIndex(fields, C::PartsPartMarkUp)),
        update.sellPrice, compose(shown).sellPrice);
    return update;
}

} // namespace

const QList<ItemField<frmParts>> &catalogueFields()
{
    using W = frmParts;
    // Kept in the row's order. The positions fieldIndex returns here are the indexes into every
    // texts list the updates use.
    static const QList<ItemField<W>> fields{
        {C::PartsPartRecordNumber, &W::txtPartsPartRecordNumber},
        {C::PartsPartNumber, &W::txtPartsPartNumber},
        {C::PartsPartDescription, &W::txtPartsPartDescription},
        {C::PartsPartCost, &W::txtPartsPartCost},
        {C::PartsPartMarkUp, &W::txtPartsPartMarkUp},
        {C::PartsPartSellPrice, &W::txtPartsPartSellPrice},
        {C::PartsPartNotes, &W::txtPartsPartNotes},
    };
    return fields;
}

const QList<ItemField<frmAddPartsToSystem>> &editorFields()
{
    using W = frmAddPartsToSystem;
    // There is no notes field, so the editor's update never writes the notes column.
    static const QList<ItemField<W>> fields{
        {C::PartsPartRecordNumber, &W::txtPartsPartRecordNumber},
        {C::PartsPartNumber, &W::txtPartsPartNumber},
        {C::PartsPartDescription, &W::txtPartsPartDescription},
        {C::PartsPartCost, &W::txtPartsPartCost},
        {C::PartsPartMarkUp, &W::txtPartsPartMarkUp},
        {C::PartsPartSellPrice, &W::txtPartsPartSellPrice},
    };
    return fields;
}

ItemUpdate updateCatalogueItem(const QString &connectionString, const QString &recordNumber,
                               const QStringList &shown, const ShownRecord &showing)
{
    return updateItem(
        connectionString, recordNumber, catalogueFields(), shown, showing,
        [](const QStringList &texts) {
            // Looks up by column name in the field list, so the values follow catalogueFields()
            // even if its order changes.
            const auto text = [&texts](const char *column) {
                return texts.value(platform::fieldIndex(catalogueFields(), column));
            };
            const QString markUp = text(C::PartsPartMarkUp);
            ItemValues values;
            // Priced from the mark-up as typed, before its number form. "1.50" prices at cost ×
            // 1.5 and is stored as "1.5"; "" keeps the typed price and is stored as "0", which
            // still reads as no mark-up.
            values.sellPrice =
                catalogueSellPrice(text(C::PartsPartCost), markUp, text(C::PartsPartSellPrice));
            values.columns = {
                {C::PartsPartSellPrice, values.sellPrice},
                {C::PartsPartNumber, removeApostrophes(text(C::PartsPartNumber))},
                {C::PartsPartDescription, removeApostrophes(text(C::PartsPartDescription))},
                {C::PartsPartCost, toMoneyText(text(C::PartsPartCost))},
                {C::PartsPartMarkUp, catalogueMarkUp(markUp)},
                {C::PartsPartNotes, text(C::PartsPartNotes)},
            };
            return values;
        });
}

ItemUpdate updateEditedItem(const QString &connectionString, const QString &recordNumber,
                            const QStringList &shown, const ShownRecord &showing)
{
    return updateItem(connectionString, recordNumber, editorFields(), shown, showing,
                      [](const QStringList &texts) {
                          const auto text = [&texts](const char *column) {
                              return texts.value(platform::fieldIndex(editorFields(), column));
                          };
                          ItemValues values;
                          values.sellPrice =
                              editorSellPrice(text(C::PartsPartCost), text(C::PartsPartMarkUp),
                                              text(C::PartsPartSellPrice));
                          // Unlike the catalogue update, the mark-up is stored as typed and the
                          // description keeps its apostrophes.
                          values.columns = {
                              {C::PartsPartNumber, removeApostrophes(text(C::PartsPartNumber))},
                              {C::PartsPartDescription, text(C::PartsPartDescription)},
                              {C::PartsPartCost, toMoneyText(text(C::PartsPartCost))},
                              {C::PartsPartMarkUp, text(C::PartsPartMarkUp)},
                              {C::PartsPartSellPrice, values.sellPrice},
                          };
                          return values;
                      });
}

QString whyItemNotUpdated(const RecordWrite &write)
{
    // A failure that carries no error text is reported as a missing item, the same as Gone.
    if (write.outcome == RecordWriteOutcome::Gone || write.error.isEmpty())
        return u"The item is no longer in the system."_s;
    return write.error;
}

ItemUse openDocumentUsingItem(const QString &connectionString, const QString &partNumber)
{
    // Starts as Failed, so the error return needs to set only the text.
    ItemUse use;
    platform::Connection connection;
    platform::Recordset rs;
    // One query over the open documents' lines instead of one per document; the item number
    // compares with letter case, as the guard always has.
    if (!connection.open(connectionString) ||
        !rs.open(connection,
                 u"Select InvoiceNumber, InvoiceBillToCustomerName from InvoiceTable inner join "
                 "PartsOnInvoiceTable on PartsOnInvoiceInvoiceRecordNumber = InvoiceRecordNumber "
                 "where InvoiceStatus = 'OPEN' and PartsOnInvoicePartNumber = ? COLLATE BINARY "
                 "order by InvoiceTable.rowid limit 1"_s,
                 {partNumber})) {
        // The error comes from the step that failed: the connection if it never opened, otherwise
        // the query.
        use.error = !connection.isOpen() ? connection.errorText() : rs.errorText();
        return use;
    }
    // No matching line in any OPEN document, so the item may go.
    if (rs.eof()) {
        use.outcome = ItemUse::Free;
        return use;
    }
    // With limit 1 in rowid order, the document reported is the earliest stored open one that uses
    // the item.
    use.outcome = ItemUse::InUse;
    use.invoiceNumber = rs.text(u"InvoiceNumber"_s);
    use.customerName = rs.text(u"InvoiceBillToCustomerName"_s);
    return use;
}

bool readCatalogueItem(const QString &connectionString, const QString &recordNumber,
                       CatalogueItem *item, QString *error)
{
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) ||
        !rs.open(connection, u"Select * from PartsTable where PartsPartRecordNumber = ?"_s,
                 {recordNumber})) {
        if (error)
            *error = !connection.isOpen() ? connection.errorText() : rs.errorText();
        return false;
    }
    // No such row gives false with the error emptied, which callers can tell apart from a failed
    // read.
    if (rs.eof()) {
        if (error)
            error->clear();
        return false;
    }
    // Only three columns are copied. item must point at a CatalogueItem, because it is written to
    // without a check.
    item->recordNumber = rs.text(QString::fromLatin1(C::PartsPartRecordNumber));
    item->partNumber = rs.text(QString::fromLatin1(C::PartsPartNumber));
    item->description = rs.text(QString::fromLatin1(C::PartsPartDescription));
    return true;
}

bool deleteCatalogueItem(const QString &connectionString, const QString &recordNumber,
                         QString *error)
{
    platform::Connection connection;
    // No use check is made here; the row is deleted whether or not any document carries its
    // number.
    const bool deleted =
        connection.open(connectionString) &&
        connection.execute(u"Delete from PartsTable where PartsPartRecordNumber = ?"_s,
                           {recordNumber});
    // The connection's error text covers both a failed open and a failed statement.
    if (!deleted && error)
        *error = connection.errorText();
    return deleted;
}

} // namespace qm
