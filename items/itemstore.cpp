#include "items/itemstore.h"

#include "platform/recordset.h"
#include "shared/tables.h"

using namespace Qt::StringLiterals;

namespace qm {

ItemUse openDocumentUsingItem(const QString &connectionString, const QString &partNumber)
{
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
        use.error = !connection.isOpen() ? connection.errorText() : rs.errorText();
        return use;
    }
    if (rs.eof()) {
        use.outcome = ItemUse::Free;
        return use;
    }
    use.outcome = ItemUse::InUse;
    use.invoiceNumber = rs.text(u"InvoiceNumber"_s);
    use.customerName = rs.text(u"InvoiceBillToCustomerName"_s);
    return use;
}

bool readCatalogueItem(const QString &connectionString, const QString &recordNumber,
                       CatalogueItem *item, QString *error)
{
    namespace C = PartsTable;
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString) ||
        !rs.open(connection, u"Select * from PartsTable where PartsPartRecordNumber = ?"_s,
                 {recordNumber})) {
        if (error)
            *error = !connection.isOpen() ? connection.errorText() : rs.errorText();
        return false;
    }
    if (rs.eof()) {
        if (error)
            error->clear();
        return false;
    }
    item->recordNumber = rs.text(QString::fromLatin1(C::PartsPartRecordNumber));
    item->partNumber = rs.text(QString::fromLatin1(C::PartsPartNumber));
    item->description = rs.text(QString::fromLatin1(C::PartsPartDescription));
    return true;
}

bool deleteCatalogueItem(const QString &connectionString, const QString &recordNumber,
                         QString *error)
{
    platform::Connection connection;
    const bool deleted =
        connection.open(connectionString) &&
        connection.execute(u"Delete from PartsTable where PartsPartRecordNumber = ?"_s,
                           {recordNumber});
    if (!deleted && error)
        *error = connection.errorText();
    return deleted;
}

} // namespace qm
