/*
 * Defines the document save as one table of fields, with pure functions driven by that table. Each
 * entry ties a column to the window control that shows it, the action groups that write it and its
 * flags. Where a load fills the field from another column, the entry names that column too. An
 * entry's position is the index of its text in every text list passed around. mergedFieldTexts
 * turns the window's texts and the rows stored at load and now into the texts to store,
 * documentStanding judges the stored row against the loaded one, typedTextNeedsSave guards leaving
 * an edited open document, and composeSave turns merged texts and item lines into the columns of
 * one update.
 */
#include "documents/documentsave.h"

#include "customers/customerrules.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "window/frmInvoiceHeader.h"

namespace qm {

namespace {

namespace T = InvoiceTable;
namespace G = DocumentGroup;
using F = SaveField;
using W = frmInvoiceHeader;

QString statusOf(const QStringList &texts)
{
    // QStringList::value gives an empty text for an index of -1 or a list too short, so such a
    // list reads as having no status.
    return texts.value(saveFieldIndex(T::InvoiceStatus));
}

} // namespace

const QList<SaveField> &saveFields()
{
    // Built once, on the first call, and never changed afterwards. Its order fixes the index into
    // every text list, so inserting an entry moves every later position. A field whose group is 0
    // is written by no action and merges by its own text only. The two record-number entries are
    // compared at merge through their customer-number columns, but are stored into their own
    // columns.
    static const QList<SaveField> fields{
        {T::InvoiceNumber, &W::lblInvoiceNumber},
        {T::InvoiceStatus, &W::lblInvoiceStatus},
        {T::InvoiceOpenDate, &W::lblInvoiceOpenDate, 0, F::Date},
        {T::InvoiceCloseDate, &W::lblInvoiceClosedDate, 0, F::Date},
        {T::InvoiceType, &W::lblInvoiceType},
        // The load shows the customer number in both labels.
        {T::InvoiceBillToCustomerRecordNumber,
         &W::lblCustomerRecordNumber,
         G::BillTo,
         {},
         T::InvoiceBillToCustomerNumber},
        {T::InvoiceBillToCustomerNumber, &W::lblCustomerAccountNumber, G::BillTo},
        {T::InvoiceBillToCustomerName, &W::lblCustomerName, G::BillTo},
        {T::InvoiceBillToCustomerAddress1, &W::lblCustomerAddress1, G::BillTo},
        {T::InvoiceBillToCustomerAddress2, &W::lblCustomerAddress2, G::BillTo},
        {T::InvoiceBillToCustomerCity, &W::lblCustomerCity, G::BillTo},
        {T::InvoiceBillToCustomerState, &W::lblCustomerState, G::BillTo},
        {T::InvoiceBillToCustomerZip, &W::lblCustomerZip, G::BillTo},
        {T::InvoiceBillToCustomerPhoneNumber, &W::lblCustomerPhoneNumber, G::BillTo},
        {T::InvoiceBillToCustomerFaxNumber, &W::lblCustomerFaxNumber, G::BillTo},
        {T::InvoiceBillToCustomerContactName, &W::lblCustomerContact, G::BillTo},
        // Applying a customer leaves the ship-to record number as it is.
        {T::InvoiceShipToCustomerRecordNumber,
         &W::txtCustomerRecordNumber,
         0,
         {},
         T::InvoiceShipToCustomerNumber},
        {T::InvoiceShipToCustomerNumber, &W::txtCustomerAccountNumber, G::ShipTo},
        {T::InvoiceShipToCustomerName, &W::txtCustomerName, G::ShipTo, F::Typed},
        {T::InvoiceShipToCustomerAddress1, &W::txtCustomerAddress1, G::ShipTo, F::Typed},
        {T::InvoiceShipToCustomerAddress2, &W::txtCustomerAddress2, G::ShipTo, F::Typed},
        {T::InvoiceShipToCustomerCity, &W::txtCustomerCity, G::ShipTo, F::Typed},
        {T::InvoiceShipToCustomerState, &W::txtCustomerState, G::ShipTo, F::Typed},
        {T::InvoiceShipToCustomerZip, &W::txtCustomerZip, G::ShipTo, F::Typed},
        {T::InvoiceShipToCustomerPhoneNumber, &W::txtCustomerPhoneNumber, G::ShipTo, F::Typed},
        {T::InvoiceShipToCustomerFaxNumber, &W::txtCustomerFaxNumber, G::ShipTo, F::Typed},
        {T::InvoiceShipToCustomerContactName, &W::txtCustomerContactName, G::ShipTo, F::Typed},
        {T::InvoiceCustomerPONumber, &W::txtCustomerPurchaseOrder, 0, F::Typed},
        {T::InvoiceCustomerShipVia, &W::txtShipVia, 0, F::Typed},
        {T::InvoiceEquipmentRecordNumber, &W::txtEquipmentRecordNumber, G::Vehicle},
        {T::InvoiceEquipmentMake, &W::lblMake, G::Vehicle},
        {T::InvoiceEquipmentModel, &W::lblModel, G::Vehicle},
        {T::InvoiceEquipmentSerial, &W::lblSerial, G::Vehicle},
        {T::InvoiceEquipmentUnitNumber, &W::lblUnitNumber, G::Vehicle},
        {T::InvoiceEquipmentHourMeter, &W::lblHourMeter, G::Vehicle},
        {T::InvoiceLaborDescription, &W::txtLabor, 0, F::Typed},
        {T::InvoiceTaxableYesNo, &W::txtCustomerDefaultTaxableYesNo, G::Taxable},
        {T::InvoiceTaxRate, &W::txtTotalTaxRate, G::TaxRate},
        {T::InvoiceTaxState, &W::txtTaxState, G::TaxRate},
        {T::CustomerTaxLocationCode, &W::lblTaxLocationCode, G::TaxRate},
        {T::InvoiceLocalTaxRate, &W::txtLocalTaxRate, G::TaxRate},
        {T::InvoiceStateTaxRate, &W::txtStateTaxRate, G::TaxRate},
        {T::InvoiceCustomerTaxExemptNumber, &W::txtCustomerSalesTaxExemptNumber, G::TaxExempt,
         F::Typed},
        {T::InvoiceCustomerTaxExemptState, &W::txtCustomerSalesTaxExemptState, G::TaxExempt,
         F::Typed},
        {T::InvoiceDatePaid, &W::lblDatePaid, 0, F::Date},
        {T::InvoicePrivateComments, &W::txtPrivateComments, G::Comments, F::TypedElsewhere},
    };
    // The reference is to a static, so it stays valid for the program's life.
    return fields;
}

const QList<FieldGroups> &saveFieldGroups()
{
    // Derived once from saveFields, which keeps each group at the same index as its field.
    static const QList<FieldGroups> groups = platform::fieldGroups(saveFields());
    return groups;
}

qsizetype saveFieldIndex(const char *column)
{
    return platform::fieldIndex(saveFields(), column);
}

QStringList mergedFieldTexts(const QStringList &shown, const QStringList &shownAtLoad,
                             const StoredDocument &loaded, const StoredDocument &now,
                             FieldGroups written, const ReminderPut *reminder)
{
    const QList<SaveField> &fields = saveFields();
    QStringList storedAtLoad;
    QStringList storedNow;
    // The stored texts are read as a load shows them (shownFrom), so they line up with the
    // window's texts. For the ship-to record number, the ship-to customer number is what gets
    // compared.
    for (const SaveField &field : fields) {
        storedAtLoad << loaded.text(field.shownFrom());
        storedNow << now.text(field.shownFrom());
    }
    // The locked boxes of a closed invoice count as unchanged, whatever they show.
    QStringList fromWindow = shown;
    // Both tests are needed: a document loaded CLOSED that the window now shows OPEN keeps its
    // typed text. Only Typed boxes are reset to what the load left in them. The private comments,
    // being TypedElsewhere, keep the window's text.
    if (loaded.text(T::InvoiceStatus) == kStatusClosed && statusOf(shown) == kStatusClosed)
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields.at(i).typed())
                fromWindow[i] = shownAtLoad.value(i);
    // The reminder is merged as what the window's comments were before it was put there, and
    // then goes before the comments the merge gives. Comments changed since it was put there
    // are the person's own text, reminder and all.
    const qsizetype comments = saveFieldIndex(T::InvoicePrivateComments);
    // With no reminder this is false. Example: the load showed A, the reminder turned the box into
    // the after text, and another computer has since stored B. The merge sees A, unchanged against
    // the load, takes B, and the reminder then goes before B. If the person edited the box
    // afterwards, the test fails and their text merges as it stands.
    const bool reminderWaits = reminder && fromWindow.value(comments) == reminder->commentsAfter;
    if (reminderWaits)
        fromWindow[comments] = reminder->commentsBefore;
    QStringList texts =
        mergedTexts(fromWindow, shownAtLoad, storedAtLoad, storedNow, saveFieldGroups(), written);
    if (reminderWaits)
        texts[comments] = privateCommentsWithReminder(reminder->reminder, texts.at(comments));
    return texts;
}

DocumentStanding documentStanding(const StoredDocument &loaded,
                                  const std::optional<StoredDocument> &now, StandingCheck check)
{
    // A row that is no longer stored is Gone before anything is compared.
    if (!now)
        return DocumentStanding::Gone;
    // Status, type and close date are tested first. So a document that was both closed and given
    // another vehicle elsewhere is ChangedElsewhere, even under StatusAndVehicle.
    for (const char *column : {T::InvoiceStatus, T::InvoiceType, T::InvoiceCloseDate})
        if (now->text(column) != loaded.text(column))
            return DocumentStanding::ChangedElsewhere;
    // StandingCheck::Status stops here and never looks at the vehicle.
    if (check != StandingCheck::StatusAndVehicle)
        return DocumentStanding::AsLoaded;
    // Any difference counts here, including a record number that was cleared or newly set.
    if (now->text(T::InvoiceEquipmentRecordNumber) != loaded.text(T::InvoiceEquipmentRecordNumber))
        return DocumentStanding::VehicleChangedElsewhere;
    // Vehicle text typed onto the document only has no record: the text is the vehicle. Its
    // reading is none of it, as a new reading leaves a vehicle with a record the same.
    if (loaded.text(T::InvoiceEquipmentRecordNumber).isEmpty())
        for (const char *column : {T::InvoiceEquipmentMake, T::InvoiceEquipmentModel,
                                   T::InvoiceEquipmentSerial, T::InvoiceEquipmentUnitNumber})
            if (now->text(column) != loaded.text(column))
                return DocumentStanding::VehicleChangedElsewhere;
    // For a vehicle loaded with a record number, only that number is compared.
    return DocumentStanding::AsLoaded;
}

bool typedTextNeedsSave(const QString &status, const QStringList &shown,
                        const QStringList &shownAtLoad)
{
    // Any status other than OPEN needs no save, whatever the boxes show.
    if (status != kStatusOpen)
        return false;
    const QList<SaveField> &fields = saveFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).typed() && shown.value(i) != shownAtLoad.value(i))
            return true;
    return false;
}

SaveRow composeSave(const QString &recordNumber, const QStringList &texts,
                    const QList<ItemLine> &lines,
                    const QList<std::optional<QString>> &paymentAmounts)
{
    // A column that no field is stored in reads as empty text, because its index is -1.
    const auto text = [&texts](const char *column) { return texts.value(saveFieldIndex(column)); };
    SaveRow row;
    // The lines are computed first because the totals are formed from their taxable, non-taxable,
    // cost and gross-profit sums.
    row.lines = computeLineTotals(lines);
    row.totals = computeSaveTotals(
        {row.lines.taxableItems, row.lines.nonTaxableItems, row.lines.costOfSales,
         row.lines.grossProfit, text(T::InvoiceTaxableYesNo), text(T::InvoiceTaxRate),
         text(T::InvoiceLocalTaxRate), text(T::InvoiceStateTaxRate), paymentAmounts});

    QList<ColumnValue> &values = row.values;
    const auto add = [&values, &texts](qsizetype i) {
        const SaveField &field = saveFields().at(i);
        // A field that is not a date is written as its text, even when that text is empty.
        if (!field.date()) {
            values.append({field.column, texts.value(i)});
            return;
        }
        // A text that is no date leaves the column as it is.
        if (const std::optional<QDate> date = dateForColumn(texts.value(i)))
            values.append({field.column, *date});
    };
    // The key, every field, then the totals: one update stores them together, so their order
    // is only the one they are listed in.
    values.append({T::InvoiceRecordNumber, recordNumber});
    // Going by index keeps each text with its own field. A text list shorter than saveFields gives
    // empty texts for the missing fields.
    for (qsizetype i = 0; i < saveFields().size(); ++i)
        add(i);
    const SaveTotals &totals = row.totals;
    // The two item sums are written as the lines gave them; the remaining columns come from the
    // computed totals.
    values << ColumnValue{T::InvoiceTaxableItems, row.lines.taxableItems}
           << ColumnValue{T::InvoiceNonTaxableItems, row.lines.nonTaxableItems}
           << ColumnValue{T::InvoiceTotalParts, totals.totalParts}
           << ColumnValue{T::InvoiceTaxAmount, totals.taxAmount}
           << ColumnValue{T::InvoiceTotal, totals.invoiceAmount}
           << ColumnValue{T::InvoiceCostOfSales, totals.costOfSales}
           << ColumnValue{T::InvoiceGrossProfit, totals.grossProfit};
    // The percentage is left out when it cannot be formed, so the stored value stays as it was.
    if (totals.gpPercent)
        values << ColumnValue{T::InvoiceGPPercent, *totals.gpPercent};
    values << ColumnValue{T::InvoiceBalance, totals.balance}
           << ColumnValue{T::InvoiceLocalTaxAmount, totals.localTaxAmount}
           << ColumnValue{T::InvoiceStateTaxAmount, totals.stateTaxAmount};
    // The totals and lines are returned along with the values, for the window's totals labels.
    return row;
}

} // namespace qm
