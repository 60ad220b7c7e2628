#include "documents/documentsave.h"

#include "shared/tables.h"
#include "shared/values.h"

namespace qm {

namespace {

namespace T = InvoiceTable;
using G = SaveField::Group;

QString statusOf(const QStringList &texts)
{
    return texts.value(saveFieldIndex(T::InvoiceStatus));
}

} // namespace

const QList<SaveField> &saveFields()
{
    static const QList<SaveField> fields{
        {T::InvoiceNumber, T::InvoiceNumber},
        {T::InvoiceStatus, T::InvoiceStatus},
        {T::InvoiceOpenDate, T::InvoiceOpenDate, G::Single, false, true},
        {T::InvoiceCloseDate, T::InvoiceCloseDate, G::Single, false, true},
        {T::InvoiceType, T::InvoiceType},
        // The load shows the customer number in both labels.
        {T::InvoiceBillToCustomerRecordNumber, T::InvoiceBillToCustomerNumber, G::BillTo},
        {T::InvoiceBillToCustomerNumber, T::InvoiceBillToCustomerNumber, G::BillTo},
        {T::InvoiceBillToCustomerName, T::InvoiceBillToCustomerName, G::BillTo},
        {T::InvoiceBillToCustomerAddress1, T::InvoiceBillToCustomerAddress1, G::BillTo},
        {T::InvoiceBillToCustomerAddress2, T::InvoiceBillToCustomerAddress2, G::BillTo},
        {T::InvoiceBillToCustomerCity, T::InvoiceBillToCustomerCity, G::BillTo},
        {T::InvoiceBillToCustomerState, T::InvoiceBillToCustomerState, G::BillTo},
        {T::InvoiceBillToCustomerZip, T::InvoiceBillToCustomerZip, G::BillTo},
        {T::InvoiceBillToCustomerPhoneNumber, T::InvoiceBillToCustomerPhoneNumber, G::BillTo},
        {T::InvoiceBillToCustomerFaxNumber, T::InvoiceBillToCustomerFaxNumber, G::BillTo},
        {T::InvoiceBillToCustomerContactName, T::InvoiceBillToCustomerContactName, G::BillTo},
        {T::InvoiceShipToCustomerRecordNumber, T::InvoiceShipToCustomerNumber},
        {T::InvoiceShipToCustomerNumber, T::InvoiceShipToCustomerNumber},
        {T::InvoiceShipToCustomerName, T::InvoiceShipToCustomerName, G::Single, true},
        {T::InvoiceShipToCustomerAddress1, T::InvoiceShipToCustomerAddress1, G::Single, true},
        {T::InvoiceShipToCustomerAddress2, T::InvoiceShipToCustomerAddress2, G::Single, true},
        {T::InvoiceShipToCustomerCity, T::InvoiceShipToCustomerCity, G::Single, true},
        {T::InvoiceShipToCustomerState, T::InvoiceShipToCustomerState, G::Single, true},
        {T::InvoiceShipToCustomerZip, T::InvoiceShipToCustomerZip, G::Single, true},
        {T::InvoiceShipToCustomerPhoneNumber, T::InvoiceShipToCustomerPhoneNumber, G::Single, true},
        {T::InvoiceShipToCustomerFaxNumber, T::InvoiceShipToCustomerFaxNumber, G::Single, true},
        {T::InvoiceShipToCustomerContactName, T::InvoiceShipToCustomerContactName, G::Single, true},
        {T::InvoiceCustomerPONumber, T::InvoiceCustomerPONumber, G::Single, true},
        {T::InvoiceCustomerShipVia, T::InvoiceCustomerShipVia, G::Single, true},
        {T::InvoiceEquipmentRecordNumber, T::InvoiceEquipmentRecordNumber, G::Vehicle},
        {T::InvoiceEquipmentMake, T::InvoiceEquipmentMake, G::Vehicle},
        {T::InvoiceEquipmentModel, T::InvoiceEquipmentModel, G::Vehicle},
        {T::InvoiceEquipmentSerial, T::InvoiceEquipmentSerial, G::Vehicle},
        {T::InvoiceEquipmentUnitNumber, T::InvoiceEquipmentUnitNumber, G::Vehicle},
        {T::InvoiceEquipmentHourMeter, T::InvoiceEquipmentHourMeter, G::Vehicle},
        {T::InvoiceLaborDescription, T::InvoiceLaborDescription, G::Single, true},
        {T::InvoiceTaxableYesNo, T::InvoiceTaxableYesNo},
        {T::InvoiceTaxRate, T::InvoiceTaxRate, G::TaxRate},
        {T::InvoiceTaxState, T::InvoiceTaxState, G::TaxRate},
        {T::CustomerTaxLocationCode, T::CustomerTaxLocationCode, G::TaxRate},
        {T::InvoiceLocalTaxRate, T::InvoiceLocalTaxRate, G::TaxRate},
        {T::InvoiceStateTaxRate, T::InvoiceStateTaxRate, G::TaxRate},
        {T::InvoiceCustomerTaxExemptNumber, T::InvoiceCustomerTaxExemptNumber, G::Single, true},
        {T::InvoiceCustomerTaxExemptState, T::InvoiceCustomerTaxExemptState, G::Single, true},
        {T::InvoiceDatePaid, T::InvoiceDatePaid, G::Single, false, true},
        {T::InvoicePrivateComments, T::InvoicePrivateComments},
    };
    return fields;
}

qsizetype saveFieldIndex(const char *column)
{
    const QList<SaveField> &fields = saveFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (qstrcmp(fields.at(i).column, column) == 0)
            return i;
    return -1;
}

QStringList mergedFieldTexts(const QStringList &shown, const QStringList &shownAtLoad,
                             const StoredDocument &loaded, const StoredDocument &now)
{
    const QList<SaveField> &fields = saveFields();
    const auto changedHere = [&](qsizetype i) { return shown.value(i) != shownAtLoad.value(i); };
    bool groupChanged[4] = {};
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).group != G::Single && changedHere(i))
            groupChanged[fields.at(i).group] = true;
    const bool lockedBoxes =
        loaded.text(T::InvoiceStatus) == kStatusClosed && statusOf(shown) == kStatusClosed;

    QStringList texts;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const SaveField &field = fields.at(i);
        const QString stored = now.text(field.shownFrom);
        if (field.typed && lockedBoxes) {
            texts << stored;
            continue;
        }
        const bool windows = field.group == G::Single ? changedHere(i) : groupChanged[field.group];
        if (!windows && stored != loaded.text(field.shownFrom))
            texts << stored;
        else
            texts << shown.value(i);
    }
    return texts;
}

DocumentStanding documentStanding(const StoredDocument &loaded,
                                  const std::optional<StoredDocument> &now)
{
    if (!now)
        return DocumentStanding::Gone;
    for (const char *column : {T::InvoiceStatus, T::InvoiceType, T::InvoiceCloseDate})
        if (now->text(column) != loaded.text(column))
            return DocumentStanding::ChangedElsewhere;
    return DocumentStanding::AsLoaded;
}

bool typedTextNeedsSave(const QString &status, const QStringList &shown,
                        const QStringList &shownAtLoad)
{
    if (status != kStatusOpen)
        return false;
    const QList<SaveField> &fields = saveFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).typed && shown.value(i) != shownAtLoad.value(i))
            return true;
    return false;
}

SaveRow composeSave(const QString &recordNumber, const QStringList &texts,
                    const QList<ItemLine> &lines,
                    const QList<std::optional<QString>> &paymentAmounts)
{
    const auto text = [&texts](const char *column) { return texts.value(saveFieldIndex(column)); };
    SaveRow row;
    row.lines = computeLineTotals(lines);
    row.totals = computeSaveTotals(
        {row.lines.taxableItems, row.lines.nonTaxableItems, row.lines.costOfSales,
         row.lines.grossProfit, text(T::InvoiceTaxableYesNo), text(T::InvoiceTaxRate),
         text(T::InvoiceLocalTaxRate), text(T::InvoiceStateTaxRate), paymentAmounts});

    QList<ColumnValue> &values = row.values;
    const auto add = [&values, &texts](qsizetype i) {
        const SaveField &field = saveFields().at(i);
        if (!field.date) {
            values.append({field.column, texts.value(i)});
            return;
        }
        // A text that is no date leaves the column as it is.
        if (const std::optional<QDate> date = dateForColumn(texts.value(i)))
            values.append({field.column, *date});
    };
    values.append({T::InvoiceRecordNumber, recordNumber});
    const qsizetype datePaid = saveFieldIndex(T::InvoiceDatePaid);
    for (qsizetype i = 0; i < datePaid; ++i)
        add(i);
    const SaveTotals &totals = row.totals;
    values << ColumnValue{T::InvoiceTaxableItems, row.lines.taxableItems}
           << ColumnValue{T::InvoiceNonTaxableItems, row.lines.nonTaxableItems}
           << ColumnValue{T::InvoiceTotalParts, totals.totalParts}
           << ColumnValue{T::InvoiceTaxAmount, totals.taxAmount}
           << ColumnValue{T::InvoiceTotal, totals.invoiceAmount}
           << ColumnValue{T::InvoiceCostOfSales, totals.costOfSales}
           << ColumnValue{T::InvoiceGrossProfit, totals.grossProfit};
    if (totals.gpPercent)
        values << ColumnValue{T::InvoiceGPPercent, *totals.gpPercent};
    for (qsizetype i = datePaid; i < saveFields().size(); ++i)
        add(i);
    values << ColumnValue{T::InvoiceBalance, totals.balance}
           << ColumnValue{T::InvoiceLocalTaxAmount, totals.localTaxAmount}
           << ColumnValue{T::InvoiceStateTaxAmount, totals.stateTaxAmount};
    return row;
}

} // namespace qm
