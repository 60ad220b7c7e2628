// The document operations of the work-order window: loading, saving, creating, stepping,
// closing, re-opening and converting the shown document. The arithmetic lives in
// documenttotals, the rules in documentrules and the SQL in documentstore; these members
// read the window's controls, call them and write the results back.
#include "window/frmInvoiceHeader.h"

#include "customers/customerrules.h"
#include "customers/frmCustomerSearch.h"
#include "documents/DiaEditDates.h"
#include "documents/DiaInvoiceSearch.h"
#include "documents/documentmessages.h"
#include "documents/documentrules.h"
#include "documents/documentsave.h"
#include "documents/documentstore.h"
#include "documents/documenttotals.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"

#include <QMenu>

using namespace Qt::StringLiterals;
namespace T = qm::InvoiceTable;

namespace {

QString currentConnection()
{
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

platform::Answer tell(const qm::MessageText &message, int style)
{
    return platform::msgBox(message.text, style, message.title);
}

// The header a duplicate takes over from the closed invoice, by the columns its fields are
// stored in, in the order it is put back.
const QList<const char *> &duplicateHeader()
{
    static const QList<const char *> columns{T::InvoiceBillToCustomerNumber,
                                             T::InvoiceBillToCustomerRecordNumber,
                                             T::InvoiceBillToCustomerName,
                                             T::InvoiceBillToCustomerAddress1,
                                             T::InvoiceBillToCustomerAddress2,
                                             T::InvoiceBillToCustomerCity,
                                             T::InvoiceBillToCustomerState,
                                             T::InvoiceBillToCustomerZip,
                                             T::InvoiceBillToCustomerPhoneNumber,
                                             T::InvoiceBillToCustomerFaxNumber,
                                             T::InvoiceBillToCustomerContactName,
                                             T::InvoiceCustomerPONumber,
                                             T::InvoiceEquipmentMake,
                                             T::InvoiceEquipmentModel,
                                             T::InvoiceEquipmentSerial,
                                             T::InvoiceEquipmentUnitNumber,
                                             T::InvoiceEquipmentHourMeter,
                                             T::InvoiceShipToCustomerNumber,
                                             T::InvoiceShipToCustomerName,
                                             T::InvoiceShipToCustomerAddress1,
                                             T::InvoiceShipToCustomerAddress2,
                                             T::InvoiceShipToCustomerCity,
                                             T::InvoiceShipToCustomerState,
                                             T::InvoiceShipToCustomerZip,
                                             T::InvoiceShipToCustomerPhoneNumber,
                                             T::InvoiceShipToCustomerFaxNumber,
                                             T::InvoiceShipToCustomerContactName,
                                             T::InvoiceCustomerShipVia,
                                             T::InvoiceLaborDescription,
                                             T::InvoicePrivateComments,
                                             T::InvoiceTaxableYesNo,
                                             T::CustomerTaxLocationCode,
                                             T::InvoiceLocalTaxRate,
                                             T::InvoiceStateTaxRate,
                                             T::InvoiceTaxState,
                                             T::InvoiceTaxRate,
                                             T::InvoiceCustomerTaxExemptNumber,
                                             T::InvoiceCustomerTaxExemptState};
    return columns;
}

// Puts the header of the closed invoice as stored into the window's fields the save writes
// those columns from: each field gets what the close stored from it, another computer's
// customer too, where the window's labels from before the close would bring back the old one.
void showDuplicateHeader(frmInvoiceHeader &w, const qm::StoredDocument &closed)
{
    const QList<qm::SaveField> &fields = qm::saveFields();
    for (const char *column : duplicateHeader())
        fields.at(qm::saveFieldIndex(column)).control.setText(w, closed.text(column));
}

// Shows the document with the labels changed (each to its caption, in the order given) and
// saves it, with `allowed` checked at the write. Where the save stores nothing, the labels are
// put back as they were, so the window never claims a change the row does not hold; unless
// another computer's close, re-opening or conversion refused it, since the window then shows
// the document as it is now.
bool saveRelabelled(frmInvoiceHeader &w,
                    const QList<std::pair<platform::Label *, QString>> &captions,
                    const qm::DocumentCheck &allowed = {}, qm::SaveOutcome *outcome = nullptr)
{
    return w.saveAction(
        [&captions] {
            for (const auto &[label, caption] : captions)
                label->setCaption(caption);
        },
        outcome, allowed);
}

// Loads a document number through the invoice-search loader, with the panels hidden meanwhile.
void loadNumber(frmInvoiceHeader &w, const QString &number)
{
    w.setPanelsVisible(false);
    DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
    search.txtInvoiceSearch.setText(number);
    search.OKButton_Click();
    w.setPanelsVisible(true);
}

// Writes a new document row of the type from what the window shows, numbered from the
// counters, and loads it with its item part, then runs `then` (the rest of the creation, its
// reads ended by a lock as the load's are). On failure it says so and leaves the window and
// the counters as they were, so no number is used up and no half-made document shows. True
// when the new document is stored and shown; a read-back that failed has said so.
bool createDocument(frmInvoiceHeader &w, QLatin1StringView type,
                    const std::function<void()> &then = {})
{
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    const QString kind = type == qm::kTypeEstimate ? u"Estimate"_s : u"Work Order"_s;
    // The new document copies the company default tax.
    if (!setup.companySetupRead())
        return false;

    // What the window holds here was put into it since it was emptied (a customer applied from
    // the list), never a stored document's header: "Open New Work Order" is enabled only while
    // no document is shown, and F6, a new estimate, the close's duplicate and the PM work order
    // empty the window first.
    const qm::DocumentTax windowTax{w.txtTotalTaxRate.text(), w.txtTaxState.text(),
                                    w.lblTaxLocationCode.caption(), w.txtLocalTaxRate.text(),
                                    w.txtStateTaxRate.text()};

    QList<qm::ColumnValue> values{
        {T::InvoiceRecordNumber, QString()},
        {T::InvoiceNumber, QString()},
        {T::InvoiceOpenDate, platform::today()},
        {T::InvoiceStatus, QString(qm::kStatusOpen)},
        {T::InvoiceType, QString(type)},
        {T::InvoiceBillToCustomerNumber, w.lblCustomerAccountNumber.caption()},
        {T::InvoiceBillToCustomerName,
         qm::newDocumentBillToName(w.lblCustomerRecordNumber.caption(),
                                   w.lblCustomerName.caption())},
        {T::InvoiceBillToCustomerAddress1, w.lblCustomerAddress1.caption()},
        {T::InvoiceBillToCustomerAddress2, w.lblCustomerAddress2.caption()},
        {T::InvoiceBillToCustomerCity, w.lblCustomerCity.caption()},
        {T::InvoiceBillToCustomerState, w.lblCustomerState.caption()},
        {T::InvoiceBillToCustomerZip, w.lblCustomerZip.caption()},
        {T::InvoiceBillToCustomerPhoneNumber, w.lblCustomerPhoneNumber.caption()},
        {T::InvoiceBillToCustomerFaxNumber, w.lblCustomerFaxNumber.caption()},
        {T::InvoiceBillToCustomerContactName, w.lblCustomerContact.caption()},
        {T::InvoiceShipToCustomerNumber, w.txtCustomerAccountNumber.text()},
        {T::InvoiceShipToCustomerName, w.txtCustomerName.text()},
        {T::InvoiceShipToCustomerAddress1, w.txtCustomerAddress1.text()},
        {T::InvoiceShipToCustomerAddress2, w.txtCustomerAddress2.text()},
        {T::InvoiceShipToCustomerCity, w.txtCustomerCity.text()},
        {T::InvoiceShipToCustomerState, w.txtCustomerState.text()},
        {T::InvoiceShipToCustomerZip, w.txtCustomerZip.text()},
        {T::InvoiceShipToCustomerPhoneNumber, w.txtCustomerPhoneNumber.text()},
        {T::InvoiceShipToCustomerFaxNumber, w.txtCustomerFaxNumber.text()},
        {T::InvoiceShipToCustomerContactName, w.txtCustomerContactName.text()},
        {T::InvoiceCustomerPONumber, w.txtCustomerPurchaseOrder.text()},
        {T::InvoiceCustomerShipVia, w.txtShipVia.text()},
        {T::InvoiceEquipmentRecordNumber, w.txtEquipmentRecordNumber.text()},
        {T::InvoiceEquipmentMake, w.lblMake.caption()},
        {T::InvoiceEquipmentModel, w.lblModel.caption()},
        {T::InvoiceEquipmentSerial, w.lblSerial.caption()},
        {T::InvoiceEquipmentUnitNumber, w.lblUnitNumber.caption()},
        {T::InvoiceEquipmentHourMeter, w.lblHourMeter.caption()},
        {T::InvoiceLaborDescription, w.txtLabor.text()},
        {T::InvoiceTaxableYesNo, w.txtCustomerDefaultTaxableYesNo.text()},
        // The tax, at the write (below).
        {T::InvoiceTaxRate, QString()},
        {T::InvoiceTaxState, QString()},
        {T::CustomerTaxLocationCode, QString()},
        {T::InvoiceLocalTaxRate, QString()},
        {T::InvoiceStateTaxRate, QString()},
        {T::InvoiceCustomerTaxExemptNumber, w.txtCustomerSalesTaxExemptNumber.text()},
        {T::InvoiceCustomerTaxExemptState, w.txtCustomerSalesTaxExemptState.text()},
        {T::InvoiceTaxableItems, w.lblTaxableItems.caption()},
        {T::InvoiceNonTaxableItems, w.lblNonTaxableItems.caption()},
        {T::InvoiceTotalParts, w.lblTotalParts.caption()},
        {T::InvoiceTaxAmount, w.lblTaxAmount.caption()},
        {T::InvoiceTotal, w.lblInvoiceAmount.caption()},
        {T::InvoiceCostOfSales, w.lblCostOfSales.caption()},
        {T::InvoiceGrossProfit, w.lblTotalGrossProfit.caption()},
        {T::InvoiceGPPercent, w.lblGPPercent.caption()},
        {T::InvoiceBalance, QString(qm::kPaidBalance)},
        {T::InvoicePrivateComments, w.txtPrivateComments.text()},
        {T::InvoiceLocalTaxAmount, 0.0},
        {T::InvoiceStateTaxAmount, 0.0},
    };

    // The numbers are the stored counters', taken in the insert's own transaction: another
    // copy of the program on this database may have used the ones the setup window shows.
    // The window takes the new document's numbers; the new row holds the comments the window
    // shows, so nothing typed is left to save.
    const auto takeNumbers = [&w](const QStringList &keys) {
        w.txtLaborHolder.setText(w.txtLabor.text());
        w.lblInvoiceNumber.setCaption(keys.at(0));
        w.txtInvoiceRecordNumber.setText(keys.at(1));
        if (!w.txtPrivateComments.text().isEmpty())
            w.cmdPrivateComments_Click();
    };
    // Whether the read-back showed the new row: one that failed has said so and emptied the
    // window, and nothing more is done as if the document were shown.
    bool shown = false;
    const qm::NumberedRow added = setup.addNumberedRow(
        {qm::Counter::InvoiceNumber, qm::Counter::InvoiceRecord},
        [&](platform::Connection &connection, const QStringList &keys, QString *error) {
            values[0].value = keys.at(1);
            values[1].value = keys.at(0);
            // The company default as stored now, where this computer did not change it: one
            // set on another computer since start-up is the one taken.
            const std::optional<frmCustomSetup::NewRecordDefaults> defaults =
                setup.newRecordDefaults(connection, error);
            if (!defaults)
                return false;
            const qm::DocumentTax tax = qm::newDocumentTax(
                windowTax, {defaults->totalTaxRate, defaults->taxState, defaults->locationCode,
                            defaults->localTaxRate, defaults->stateTaxRate});
            const auto set = [&values](const char *column, const QString &text) {
                for (qm::ColumnValue &value : values)
                    if (qstrcmp(value.column, column) == 0)
                        value.value = text;
            };
            set(T::InvoiceTaxRate, tax.totalTaxRate);
            set(T::InvoiceTaxState, tax.taxState);
            set(T::CustomerTaxLocationCode, tax.locationCode);
            set(T::InvoiceLocalTaxRate, tax.localTaxRate);
            set(T::InvoiceStateTaxRate, tax.stateTaxRate);
            return qm::addDocument(connection, values, error);
        },
        {[type](const QStringList &keys) { return qm::documentName(QString(type), keys.at(0)); },
         [&](const QStringList &keys) {
             takeNumbers(keys);
             shown = w.cmdGetCurrentInvoice_Click();
         },
         [&](const QStringList &keys) {
             // A new document has no payments, and no item lines: the clear before it emptied
             // the grid.
             takeNumbers(keys);
             w.showDocument(qm::writtenDocument(values), qm::sumPayments({}));
             w.showItemPart();
             // The empty grid's row change, as reading the lines gives it (Add Item ready),
             // whatever the entry row held before the clear.
             w.DataGridPartsOnInvoice_RowColChange();
             w.showGridLineTotals();
         },
         {[&w, &shown](const QStringList &) {
              if (shown)
                  w.cmdParts_Click();
          },
          [&then, &shown](const QStringList &) {
              if (shown && then)
                  then();
          }}});
    if (!added.ok) {
        tell(qm::documentNotCreatedMessage(kind, added.error), platform::IconCritical);
        return false;
    }
    // Another computer's lock at the read-back has said the document was stored, and shows it
    // as written.
    return shown || !added.readBack;
}

} // namespace

// ---- The save ---------------------------------------------------------------------------

void frmInvoiceHeader::cmdSave_Click()
{
    saveShownDocument();
}

bool frmInvoiceHeader::saveShownDocument(qm::SaveOutcome *outcome,
                                         const std::function<void()> &sayVehicleChanged,
                                         const qm::DocumentCheck &allowed,
                                         const QString &storedBefore)
{
    // Everything the save stores is taken from the window before anything it calls runs: a
    // setup window that was discarded is made anew by the first read of the connection
    // string, and its load empties this window.
    const QString key = txtInvoiceRecordNumber.text();
    if (key.isEmpty())
        return false;
    // An OPEN document never carries a close date.
    if (lblInvoiceStatus.caption() == qm::kStatusOpen)
        lblInvoiceClosedDate.setCaption(QString());
    const QStringList shown = documentFieldTexts();
    // Without the row the fields were loaded from, the window's fields are stored as shown.
    const bool fromLoad = key == loadedKey_;
    const QStringList shownAtLoad = fromLoad ? documentFieldTextsAtLoad() : shown;
    const qm::FieldGroups written = fromLoad ? shown_.writtenTogether() : 0;
    const std::optional<qm::ReminderPut> reminder =
        fromLoad && reminderToStore_ && reminderToStore_->key == key
            ? std::optional(reminderToStore_->put)
            : std::nullopt;
    const qm::StoredDocument loaded = loadedRow_;
    const QString number = lblInvoiceNumber.caption();
    const QString type = lblInvoiceType.caption();

    const QString connection = currentConnection();
    const bool emptiedMeanwhile = txtInvoiceRecordNumber.text() != key;

    qm::DocumentNow now;
    qm::SaveRow row;
    QString error;
    const qm::SaveOutcome saved = qm::saveDocument(
        connection, key, number, fromLoad ? &loaded : nullptr, allowed,
        [&](const qm::DocumentNow &stored) {
            const QStringList texts =
                fromLoad ? qm::mergedFieldTexts(shown, shownAtLoad, loaded, stored.row, written,
                                                reminder ? &*reminder : nullptr)
                         : shown;
            row = qm::composeSave(key, texts, stored.lines, stored.payments);
            return row.values;
        },
        &now, &error, nullptr,
        sayVehicleChanged ? qm::StandingCheck::StatusAndVehicle : qm::StandingCheck::Status);
    if (outcome)
        *outcome = saved;
    switch (saved) {
    case qm::SaveOutcome::Written:
        break;
    case qm::SaveOutcome::ReadFailed:
        if (!platform::lockToldByOperation()) {
            qm::MessageText message = qm::databaseReadErrorMessage(connection);
            // What the caller stored first is said first; the database's words say why.
            if (!storedBefore.isEmpty())
                message.text = qm::documentNotSavedMessage(number, message.text, storedBefore).text;
            tell(message, platform::IconCritical);
        }
        return false;
    case qm::SaveOutcome::ChangedElsewhere:
        // Named as the window showed it before a close, re-opening or conversion relabelled it.
        showChangedElsewhere(now, fromLoad ? loaded.text(T::InvoiceType) : type, number, shown,
                             shownAtLoad, storedBefore);
        return false;
    case qm::SaveOutcome::VehicleChangedElsewhere:
        showAsStoredNow(now, shown, shownAtLoad);
        sayVehicleChanged();
        return false;
    case qm::SaveOutcome::NoLongerAllowed:
        // The caller's condition refused the document as stored; the caller says why.
        showAsStoredNow(now, shown, shownAtLoad);
        return false;
    case qm::SaveOutcome::Gone: {
        // Nothing can hold what the window shows any more: said once, the person may move on.
        // A later save with nothing changed since (the program's close after its comments'
        // return, say) says nothing more.
        const bool toldAlready = goneToldFor_ == key && shown == shownAtLoad && !written;
        shown_.remember(shown);
        reminderToStore_.reset();
        txtLaborHolder.setText(txtLabor.text());
        goneToldFor_ = key;
        if (!toldAlready)
            tell(qm::documentNotSavedMessage(number, error, storedBefore), platform::IconCritical);
        return false;
    }
    case qm::SaveOutcome::Refused:
        // Nothing was stored; the window keeps what the user sees, so nothing typed is lost
        // and the save can be tried again.
        if (!platform::lockToldByOperation())
            tell(qm::documentNotSavedMessage(number, error, storedBefore), platform::IconCritical);
        return false;
    }

    // The totals are shown once stored, as the reload shows them (which another computer's
    // lock may stop).
    lblTaxableItems.setCaption(row.lines.taxableItems);
    lblNonTaxableItems.setCaption(row.lines.nonTaxableItems);
    lblCostOfSales.setCaption(row.totals.costOfSales);
    lblTotalGrossProfit.setCaption(row.totals.grossProfit);
    lblTotalParts.setCaption(row.totals.totalParts);
    lblTaxAmount.setCaption(row.totals.taxAmount);
    lblInvoiceAmount.setCaption(row.totals.invoiceAmount);
    lblBalanceDue.setCaption(row.totals.balance);
    // The row holds what the window shows now, so the reload has no typed text to save first.
    shown_.remember(documentFieldTexts());
    reminderToStore_.reset();
    txtLaborHolder.setText(txtLabor.text());
    if (emptiedMeanwhile) {
        // Shown again as stored, its item part with it.
        txtInvoiceRecordNumber.setText(key);
        cmdGetCurrentInvoice_Click();
        cmdParts_Click();
        return true;
    }
    cmdGetCurrentInvoice_Click();
    // Lines another computer changed are stored in the totals; the grid shows them too.
    if (!qm::showsLines(AdodcPartsOnInvoice.recordset(), now))
        cmdGetParts_Click();
    return true;
}

bool frmInvoiceHeader::saveAction(const std::function<void()> &change, qm::SaveOutcome *outcome,
                                  const qm::DocumentCheck &allowed)
{
    const QStringList before = documentFieldTexts();
    const qm::ShownRecord shownBefore = shown_;
    change();
    qm::SaveOutcome saved = qm::SaveOutcome::Written;
    const bool written = saveShownDocument(&saved, {}, allowed);
    if (outcome)
        *outcome = saved;
    if (written)
        return true;
    if (saved == qm::SaveOutcome::Refused || saved == qm::SaveOutcome::ReadFailed ||
        saved == qm::SaveOutcome::Gone) {
        const QList<qm::SaveField> &fields = qm::saveFields();
        const QStringList now = documentFieldTexts();
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (now.value(i) != before.value(i))
                fields.at(i).control.setText(*this, before.value(i));
        shown_ = shownBefore;
    }
    return false;
}

void frmInvoiceHeader::showAsStoredNow(const qm::DocumentNow &now, const QStringList &shown,
                                       const QStringList &shownAtLoad)
{
    showDocument(now.row, qm::sumPayments(now.payments));
    // What the person typed goes back into its box; a closed document's boxes keep it, locked,
    // for the person to copy or to store once the document is re-opened.
    const QList<qm::SaveField> &fields = qm::saveFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        if ((fields.at(i).typed() || fields.at(i).typedElsewhere()) &&
            shown.value(i) != shownAtLoad.value(i))
            fields.at(i).control.setText(*this, shown.value(i));
    showItemPart();
    if (!qm::showsLines(AdodcPartsOnInvoice.recordset(), now))
        cmdGetParts_Click();
}

void frmInvoiceHeader::showChangedElsewhere(const qm::DocumentNow &now, const QString &shownType,
                                            const QString &shownNumber, const QStringList &shown,
                                            const QStringList &shownAtLoad,
                                            const QString &storedBefore)
{
    namespace T = qm::InvoiceTable;
    showAsStoredNow(now, shown, shownAtLoad);
    // Said over the document as it is now.
    tell(qm::documentChangedElsewhereMessage(shownType, shownNumber, now.row.text(T::InvoiceStatus),
                                             now.row.text(T::InvoiceType),
                                             now.row.text(T::InvoiceCloseDate), storedBefore),
         platform::IconExclamation);
}

bool frmInvoiceHeader::documentStandsAsLoaded(
    const std::function<void(const QString &cause)> &sayNotDone,
    const std::function<void()> &sayVehicleChanged)
{
    const QString key = txtInvoiceRecordNumber.text();
    if (key.isEmpty() || key != loadedKey_)
        return true;
    const QString number = lblInvoiceNumber.caption();
    const QString connection = currentConnection();
    qm::DocumentNow now;
    QString error;
    const qm::ReadOutcome read = qm::readDocumentNow(connection, key, number, &now, &error);
    if (read == qm::ReadOutcome::Failed) {
        if (platform::lockToldByOperation())
            return false;
        if (platform::lastFailureWasBusy())
            tell(qm::databaseReadErrorMessage(connection), platform::IconCritical);
        else
            sayNotDone(error);
        return false;
    }
    const qm::DocumentStanding standing = qm::documentStanding(
        loadedRow_, read == qm::ReadOutcome::Found ? std::optional(now.row) : std::nullopt,
        sayVehicleChanged ? qm::StandingCheck::StatusAndVehicle : qm::StandingCheck::Status);
    if (standing == qm::DocumentStanding::AsLoaded)
        return true;
    if (standing == qm::DocumentStanding::VehicleChangedElsewhere) {
        showAsStoredNow(now, documentFieldTexts(), documentFieldTextsAtLoad());
        sayVehicleChanged();
        return false;
    }
    sayNoLongerAsLoaded(standing, now, error);
    return false;
}

bool frmInvoiceHeader::documentStandsAtWrite(platform::Connection &connection,
                                             StandingAtWrite *found) const
{
    const QString key = txtInvoiceRecordNumber.text();
    found->error.clear();
    // Without the row the window loaded, only a document that is gone refuses.
    found->standing = qm::documentStandingAtWrite(connection, key, lblInvoiceNumber.caption(),
                                                  key == loadedKey_ ? &loadedRow_ : nullptr,
                                                  &found->now, &found->error);
    return found->standing == qm::DocumentStanding::AsLoaded;
}

void frmInvoiceHeader::sayNoLongerAsLoaded(qm::DocumentStanding standing,
                                           const qm::DocumentNow &now, const QString &error)
{
    const QString number = lblInvoiceNumber.caption();
    if (standing == qm::DocumentStanding::Gone) {
        tell(qm::documentNotSavedMessage(number, error), platform::IconCritical);
        return;
    }
    showChangedElsewhere(now, lblInvoiceType.caption(), number, documentFieldTexts(),
                         documentFieldTextsAtLoad());
}

QString frmInvoiceHeader::billToNameAt(const qm::StoredDocument &now)
{
    if (txtInvoiceRecordNumber.text() != loadedKey_)
        return lblCustomerName.caption();
    return textsStoredOver(now).value(qm::saveFieldIndex(T::InvoiceBillToCustomerName));
}

QStringList frmInvoiceHeader::textsStoredOver(const qm::StoredDocument &now)
{
    // The rule the save stores the document's fields by.
    return qm::mergedFieldTexts(documentFieldTexts(), documentFieldTextsAtLoad(), loadedRow_, now,
                                shown_.writtenTogether());
}

std::optional<QStringList> frmInvoiceHeader::fieldTextsAsSaveWouldStore()
{
    const QString key = txtInvoiceRecordNumber.text();
    if (key.isEmpty() || key != loadedKey_)
        return documentFieldTexts();
    const QString connection = currentConnection();
    qm::StoredDocument now;
    switch (qm::readDocumentByRecordNumber(connection, key, &now)) {
    case qm::ReadOutcome::Found:
        return textsStoredOver(now);
    case qm::ReadOutcome::NotFound:
        return documentFieldTexts();
    case qm::ReadOutcome::Failed:
        break;
    }
    if (!platform::lockToldByOperation())
        tell(qm::databaseReadErrorMessage(connection), platform::IconCritical);
    return std::nullopt;
}

void frmInvoiceHeader::rememberLoaded(const qm::StoredDocument &row)
{
    loadedKey_ = txtInvoiceRecordNumber.text();
    loadedRow_ = row;
    shown_.remember(documentFieldTexts());
    reminderToStore_.reset();
    goneToldFor_.clear();
}

void frmInvoiceHeader::putReminderBeforeComments(const QString &reminder)
{
    if (reminder.isEmpty())
        return;
    const QString before = txtPrivateComments.text();
    txtPrivateComments.setText(qm::privateCommentsWithReminder(reminder, before));
    reminderToStore_ = ReminderToStore{txtInvoiceRecordNumber.text(),
                                       {reminder, before, txtPrivateComments.text()}};
}

QStringList frmInvoiceHeader::documentFieldTexts()
{
    return platform::fieldTexts(*this, qm::saveFields());
}

QStringList frmInvoiceHeader::documentFieldTextsAtLoad()
{
    // With no load to compare with, the labour text as last loaded is the one known.
    QStringList texts = shown_.known() ? shown_.textsAtShowing() : documentFieldTexts();
    const qsizetype labour = qm::saveFieldIndex(qm::InvoiceTable::InvoiceLaborDescription);
    if (labour < texts.size())
        texts[labour] = txtLaborHolder.text();
    return texts;
}

// ---- Loading by record number -----------------------------------------------------------

bool frmInvoiceHeader::cmdGetCurrentInvoice_Click()
{
    // No key, no document to load. What the emptied window holds (a customer applied ahead of
    // a new work order) stays, and nobody is told of a document that was never asked for.
    if (txtInvoiceRecordNumber.text().isEmpty())
        return false;
    // Every way of showing a document comes through here (or through the loader by number,
    // which does the same): comments typed into the document shown are saved before the row
    // is read, also when it is that very document. When they cannot be saved the window
    // stays on its document, the typed text with it.
    if (!typedTextSavedFirst())
        return false;

    const QString connection = currentConnection();
    qm::StoredDocument row;
    QString error;
    const qm::ReadOutcome outcome =
        qm::readDocumentByRecordNumber(connection, txtInvoiceRecordNumber.text(), &row, &error);
    if (outcome != qm::ReadOutcome::Found) {
        // A creation whose read-back this is says the lock itself, and shows its row.
        if (outcome == qm::ReadOutcome::Failed && platform::lockToldByOperation())
            return false;
        // The key no longer matches what the window shows. Empty the window rather than leave
        // one document's fields under another's key, where the next save would write them over
        // a row they do not belong to.
        if (outcome == qm::ReadOutcome::Failed)
            tell(qm::databaseReadErrorMessage(connection), platform::IconCritical);
        else
            tell(qm::documentNotFoundMessage(QString()), platform::IconExclamation);
        cmdClearInvoice_Click();
        return false;
    }
    // The payment window copies this sum; after a failed read it must not show another
    // document's.
    const auto payments = qm::readPaymentAmounts(connection, row.text(T::InvoiceNumber));
    if (!payments && platform::lockToldByOperation())
        return false;
    showDocument(row, payments ? qm::sumPayments(*payments) : QString());
    return true;
}

void frmInvoiceHeader::showDocument(const qm::StoredDocument &row, const QString &totalApplied)
{
    const auto toLabel = [&row](const char *column, platform::Label &label) {
        label.setCaption(row.text(column));
    };
    const auto toBox = [&row](const char *column, platform::TextBox &box) {
        box.setText(row.text(column));
    };
    toBox(T::InvoiceRecordNumber, txtInvoiceRecordNumber);
    toLabel(T::InvoiceNumber, lblInvoiceNumber);
    toLabel(T::InvoiceOpenDate, lblInvoiceOpenDate);
    toLabel(T::InvoiceCloseDate, lblInvoiceClosedDate);
    toLabel(T::InvoiceStatus, lblInvoiceStatus);
    toLabel(T::InvoiceType, lblInvoiceType);

    toLabel(T::InvoiceBillToCustomerNumber, lblCustomerRecordNumber);
    toLabel(T::InvoiceBillToCustomerNumber, lblCustomerAccountNumber);
    toLabel(T::InvoiceBillToCustomerName, lblCustomerName);
    toLabel(T::InvoiceBillToCustomerAddress1, lblCustomerAddress1);
    toLabel(T::InvoiceBillToCustomerAddress2, lblCustomerAddress2);
    toLabel(T::InvoiceBillToCustomerCity, lblCustomerCity);
    toLabel(T::InvoiceBillToCustomerState, lblCustomerState);
    toLabel(T::InvoiceBillToCustomerZip, lblCustomerZip);
    toLabel(T::InvoiceBillToCustomerPhoneNumber, lblCustomerPhoneNumber);
    toLabel(T::InvoiceBillToCustomerFaxNumber, lblCustomerFaxNumber);
    toLabel(T::InvoiceBillToCustomerContactName, lblCustomerContact);

    toBox(T::InvoiceShipToCustomerNumber, txtCustomerRecordNumber);
    toBox(T::InvoiceShipToCustomerNumber, txtCustomerAccountNumber);
    toBox(T::InvoiceShipToCustomerName, txtCustomerName);
    toBox(T::InvoiceShipToCustomerAddress1, txtCustomerAddress1);
    toBox(T::InvoiceShipToCustomerAddress2, txtCustomerAddress2);
    toBox(T::InvoiceShipToCustomerCity, txtCustomerCity);
    toBox(T::InvoiceShipToCustomerState, txtCustomerState);
    toBox(T::InvoiceShipToCustomerZip, txtCustomerZip);
    toBox(T::InvoiceShipToCustomerPhoneNumber, txtCustomerPhoneNumber);
    toBox(T::InvoiceShipToCustomerFaxNumber, txtCustomerFaxNumber);
    toBox(T::InvoiceShipToCustomerContactName, txtCustomerContactName);

    toBox(T::InvoiceCustomerPONumber, txtCustomerPurchaseOrder);
    toBox(T::InvoiceCustomerShipVia, txtShipVia);

    toBox(T::InvoiceEquipmentRecordNumber, txtEquipmentRecordNumber);
    toLabel(T::InvoiceEquipmentMake, lblMake);
    toLabel(T::InvoiceEquipmentModel, lblModel);
    toLabel(T::InvoiceEquipmentSerial, lblSerial);
    toLabel(T::InvoiceEquipmentUnitNumber, lblUnitNumber);
    toLabel(T::InvoiceEquipmentHourMeter, lblHourMeter);

    toBox(T::InvoiceLaborDescription, txtLabor);
    toBox(T::InvoiceLaborDescription, txtLaborHolder);

    toBox(T::InvoiceTaxableYesNo, txtCustomerDefaultTaxableYesNo);
    toBox(T::InvoiceTaxRate, txtTotalTaxRate);
    toBox(T::InvoiceTaxState, txtTaxState);
    toLabel(T::CustomerTaxLocationCode, lblTaxLocationCode);
    toBox(T::InvoiceLocalTaxRate, txtLocalTaxRate);
    toBox(T::InvoiceStateTaxRate, txtStateTaxRate);
    toBox(T::InvoiceCustomerTaxExemptNumber, txtCustomerSalesTaxExemptNumber);
    toBox(T::InvoiceCustomerTaxExemptState, txtCustomerSalesTaxExemptState);

    toLabel(T::InvoiceTaxableItems, lblTaxableItems);
    toLabel(T::InvoiceNonTaxableItems, lblNonTaxableItems);
    toLabel(T::InvoiceTotalParts, lblTotalParts);
    toLabel(T::InvoiceTaxAmount, lblTaxAmount);
    toLabel(T::InvoiceTotal, lblInvoiceAmount);
    toLabel(T::InvoiceCostOfSales, lblCostOfSales);
    toLabel(T::InvoiceGrossProfit, lblTotalGrossProfit);
    toLabel(T::InvoiceGPPercent, lblGPPercent);

    // Once more: the reactions of the fields in between may have changed these.
    toLabel(T::InvoiceType, lblInvoiceType);
    toLabel(T::InvoiceStatus, lblInvoiceStatus);
    toLabel(T::InvoiceOpenDate, lblInvoiceOpenDate);
    toLabel(T::InvoiceCloseDate, lblInvoiceClosedDate);

    toLabel(T::InvoiceDatePaid, lblDatePaid);
    toLabel(T::InvoiceBalance, lblBalanceDue);
    toBox(T::InvoicePrivateComments, txtPrivateComments);

    rememberLoaded(row);

    const QString status = lblInvoiceStatus.caption();
    const bool closed = status == qm::kStatusClosed;
    lblClosedInvoice.setVisible(closed);

    lblTotalApplied.setCaption(totalApplied);

    chkDuplicateInvoice.setVisible(!closed);
    for (platform::Frame *frame : {&Frame1, &Frame3, &Frame4, &Frame2})
        frame->setEnabled(!closed);
    for (platform::CommandButton *button :
         {&cmdEditMeterOnly, &cmdEditEquipment, &cmdClearTruck, &cmdCompletePmService,
          &cmdFindEquipment, &cmdOverrideVehicle})
        button->setEnabled(!closed);
    txtLabor.setLocked(closed);
    if (closed) {
        mnuFileCloseInvoice.setEnabled(false);
        mnuFileClose.setEnabled(false);
    } else if (!lblInvoiceNumber.caption().isEmpty()) {
        mnuFileCloseInvoice.setEnabled(true);
        mnuFileClose.setEnabled(true);
    }

    if (txtPrivateComments.text().isEmpty())
        cmdPrivateComments.setBackColour(platform::colours::ButtonFace);
    else if (!lblInvoiceNumber.caption().isEmpty())
        cmdPrivateComments.setBackColour(platform::colours::Yellow);

    if (status == qm::kStatusOpen || closed) {
        mnuFileReOpen.setEnabled(closed);
        mnuFileEditDatesOnClosedInvoice.setEnabled(closed);
    }
}

bool frmInvoiceHeader::cmdGetParts_Click()
{
    const QString key = txtInvoiceRecordNumber.text();
    AdodcPartsOnInvoice.setConnectionString(currentConnection());
    if (key.isEmpty())
        AdodcPartsOnInvoice.setRecordSource(
            u"select * from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = ?"_s,
            {u"QWERMNBVPOIUZXCV"_s});
    else
        AdodcPartsOnInvoice.setRecordSource(qm::documentLinesSql(), {key});
    // The setup window mends a connection; a database another computer keeps busy needs none.
    const bool read = AdodcPartsOnInvoice.refresh();
    if (!read && key.isEmpty() && !platform::lastFailureWasBusy())
        platform::form<frmCustomSetup>().showModeless();
    return read;
}

// ---- The item-line totals ---------------------------------------------------------------

void frmInvoiceHeader::cmdRefresh_Click()
{
    if (!cmdGetParts_Click()) {
        // The totals stay as the document holds them: put at zero, the next save would store
        // a document without its lines.
        if (!platform::lastFailureWasBusy())
            platform::form<frmCustomSetup>().showModeless();
        return;
    }
    showGridLineTotals();
}

void frmInvoiceHeader::showGridLineTotals()
{
    // Summed from the lines the grid shows, so the two never disagree, and a save stores the
    // totals of every line the window holds.
    resetLineTotals();
    showItemLines(qm::itemLinesOf(AdodcPartsOnInvoice.recordset()));
}

void frmInvoiceHeader::resetLineTotals()
{
    for (platform::Label *label : {&lblTotalParts, &lblCostOfSales, &lblTotalGrossProfit,
                                   &lblGPPercent, &lblTaxableItems, &lblNonTaxableItems})
        label->setCaption(u"0.00"_s);
}

void frmInvoiceHeader::showItemLines(const QList<qm::ItemLine> &lines)
{
    const qm::LineTotals totals = qm::computeLineTotals(lines);
    lblCostOfSales.setCaption(totals.costOfSales);
    lblTotalGrossProfit.setCaption(totals.grossProfit);
    lblGPPercent.setCaption(totals.gpPercent);
    lblTaxableItems.setCaption(totals.taxableItems);
    lblNonTaxableItems.setCaption(totals.nonTaxableItems);
    // The sub total shown is that of the lines shown, also when the save that follows cannot
    // store it.
    lblTotalParts.setCaption(totals.subTotal);

    txtPartNumber.setText(QString());
    txtDescription.setText(QString());
    txtQty.setText(u"1"_s);
    txtCost.setText(QString());
    txtSellRate.setText(QString());
    txtPartNumber.setFocus();
    txtPartNumber.selectAll();
}

// ---- The item part and the return -------------------------------------------------------

void frmInvoiceHeader::cmdParts_Click()
{
    showItemPart();
    cmdRefresh_Click();
}

void frmInvoiceHeader::showItemPart()
{
    txtInvoiceNumber.setText(lblInvoiceNumber.caption());
    lblStatusFlag.setCaption(lblInvoiceStatus.caption() + u' ' + lblInvoiceType.caption());
    const QString status = lblInvoiceStatus.caption();
    const bool hide = txtInvoiceRecordNumber.text().isEmpty() || status == qm::kStatusClosed;
    const bool showRow = status == qm::kStatusOpen;
    if (hide || showRow) {
        for (platform::Control *control : std::initializer_list<platform::Control *>{
                 &cmdAddPartToInvoice, &cmdUpdate, &CmdDeletePart, &cmdTaxableYesNo,
                 &cmdSearchForParts, &txtPartNumber, &txtQty, &txtDescription, &txtCost,
                 &txtSellRate, &txtTotal, &txtTaxableYesNo})
            control->setVisible(showRow && !hide);
    }
}

void frmInvoiceHeader::cmdMainMenu_Click()
{
    cmdSave_Click();
    showModeless();
}

bool frmInvoiceHeader::openDocument(const QString &recordNumber)
{
    // The load would refuse too, but the item part and the save of the return must not run
    // on the document that stays either.
    if (!typedTextSavedFirst())
        return false;
    txtInvoiceRecordNumber.setText(recordNumber);
    cmdGetCurrentInvoice_Click();
    cmdParts_Click();
    cmdMainMenu_Click();
    return true;
}

// ---- New work order ---------------------------------------------------------------------

bool frmInvoiceHeader::cmdAdd_Click()
{
    if (!typedTextSavedFirst())
        return false;
    if (lblCustomerRecordNumber.caption().isEmpty())
        cmdClearInvoice_Click();
    if (!createDocument(*this, qm::kTypeOrder))
        return false;
    SSTab1.setTab(0);
    return true;
}

bool frmInvoiceHeader::mnuFileNewWorkOrder_Click()
{
    if (!typedTextSavedFirst())
        return false;
    cmdClearInvoice_Click();
    return cmdAdd_Click();
}

void frmInvoiceHeader::mnuFileCloseWorkOrder_Click()
{
    mnuFileNewWorkOrder_Click();
}

// ---- Stepping ---------------------------------------------------------------------------

namespace {

void runStep(frmInvoiceHeader &w, const qm::StepChoice &choice)
{
    switch (choice.kind) {
    case qm::StepChoice::BeginningOfFile:
        tell(qm::beginningOfFileMessage(w.Frame8.caption(), choice.number), platform::IconCritical);
        return;
    case qm::StepChoice::EndOfNumbering: {
        const auto answer =
            tell(qm::endOfNumberingQuestion(w.Frame8.caption(), w.lblInvoiceNumber.caption()),
                 platform::YesNo | platform::IconCritical);
        if (answer != platform::Answer::Yes)
            return;
        // Announced only where it was made: a creation that failed, or typed comments of the
        // document shown that could not be saved first, have said so, and the window may still
        // show that document.
        if (!w.mnuFileNewWorkOrder_Click())
            return;
        tell(qm::newWorkOrderCreatedMessage(w.lblInvoiceNumber.caption()), platform::OkOnly);
        return;
    }
    case qm::StepChoice::LoadNumber:
        // The loader saves typed labour text first, and stays when that fails.
        loadNumber(w, choice.number);
        return;
    }
}

// The first document's number; false (after saying so) when the database cannot be read.
bool readFirst(qm::EndNumber *first)
{
    const QString connection = currentConnection();
    *first = qm::firstInvoiceNumber(connection);
    if (!first->ok)
        tell(qm::databaseReadErrorMessage(connection), platform::IconCritical);
    return first->ok;
}

} // namespace

void frmInvoiceHeader::cmdFirstInvoice_Click()
{
    qm::EndNumber first;
    if (readFirst(&first))
        runStep(*this, qm::firstStep(first.number, lblInvoiceNumber.caption()));
}

void frmInvoiceHeader::cmdPreviousInvoice_Click()
{
    qm::EndNumber first;
    if (readFirst(&first))
        runStep(*this, qm::previousStep(first.number, lblInvoiceNumber.caption()));
}

namespace {

// The last document number handed out, as stored: another copy of the program on this
// database may have made documents since the setup window read it.
QString lastNumberHandedOut()
{
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    setup.cmdFindLastInvoice_Click();
    return setup.txtLastInvoiceNumber.text();
}

} // namespace

void frmInvoiceHeader::cmdNextInvoice_Click()
{
    runStep(*this, qm::nextStep(lblInvoiceNumber.caption(), lastNumberHandedOut()));
}

void frmInvoiceHeader::cmdLastInvoice_Click()
{
    bool failed = false;
    const qm::StepChoice choice =
        qm::lastStep(lblInvoiceNumber.caption(), lastNumberHandedOut(), [&failed] {
            const qm::EndNumber last = qm::lastInvoiceNumber(currentConnection());
            failed = !last.ok;
            return last.number;
        });
    if (failed) {
        tell(qm::databaseReadErrorMessage(currentConnection()), platform::IconCritical);
        return;
    }
    runStep(*this, choice);
}

// ---- Closing into an invoice ------------------------------------------------------------

void frmInvoiceHeader::mnuFileClose_Click()
{
    mnuFileCloseInvoice_Click();
}

void frmInvoiceHeader::mnuFileDuplicateInvoice_Click()
{
    // Duplicating happens only through closing; this entry is never shown.
}

void frmInvoiceHeader::mnuFileCloseInvoice_Click()
{
    if (lblInvoiceType.caption() == qm::kTypeEstimate) {
        tell(qm::closeEstimateRefusedMessage(), platform::IconCritical);
        return;
    }
    if (!typedTextSavedFirst())
        return;
    if (txtInvoiceRecordNumber.text().isEmpty()) {
        tell(qm::closeNoDocumentMessage(), platform::OkOnly);
        return;
    }
    // The questions are asked of the lines and totals as stored now, and the close's write
    // stores nothing where the lines stored by then are others: another computer may change
    // them after this window showed them, or while a question waits.
    if (!closeFiguresShownAsStored())
        return;
    // The questions' figures are those of these lines (closeFiguresShownAsStored saw to it).
    const QList<QVariantList> linesAsked = qm::lineRowsOf(AdodcPartsOnInvoice.recordset());
    const qm::DocumentCheck asAsked = [linesAsked](const qm::DocumentNow &stored) {
        return stored.lineRows == linesAsked;
    };
    if (AdodcPartsOnInvoice.recordCount() == 0) {
        SSTab1.setTab(0);
        if (tell(qm::closeNoSalesQuestion(), platform::YesNo | platform::IconExclamation) !=
            platform::Answer::Yes)
            return;
    }
    if (qm::closeAsksNegativeGrossProfit(lblTotalGrossProfit.caption())) {
        SSTab1.setTab(0);
        if (tell(qm::closeNegativeGrossProfitQuestion(),
                 platform::YesNo | platform::IconExclamation) != platform::Answer::Yes)
            return;
    }
    SSTab1.setTab(1);
    if (tell(qm::closeFinalCheckQuestion(lblTotalSales.caption(), lblTotalGrossProfit.caption(),
                                         lblGPPercent.caption()),
             platform::YesNo | platform::IconCritical) != platform::Answer::Yes)
        return;

    const QString closedNumber = lblInvoiceNumber.caption();
    const QString closedKey = txtInvoiceRecordNumber.text();
    const bool duplicate = chkDuplicateInvoice.value() != 0 &&
                           tell(qm::closeDuplicateQuestion(),
                                platform::YesNo | platform::IconCritical) == platform::Answer::Yes;

    // Where the save stores nothing the work order stays open and shown, nothing claims a
    // close, and the save has said why; lines changed since the questions are said here.
    qm::SaveOutcome saved = qm::SaveOutcome::Written;
    if (!saveRelabelled(*this,
                        {{&lblInvoiceType, QString(qm::kTypeInvoice)},
                         {&lblInvoiceStatus, QString(qm::kStatusClosed)},
                         {&lblInvoiceClosedDate, qm::formatShortDate(platform::today())}},
                        asAsked, &saved)) {
        if (saved == qm::SaveOutcome::NoLongerAllowed)
            tell(qm::closeLinesChangedElsewhereMessage(closedNumber), platform::IconExclamation);
        return;
    }

    // The duplicate bills whom the invoice bills as the close stored it: another computer may
    // have applied a customer since this window showed the work order.
    qm::StoredDocument closed;
    if (duplicate) {
        QString error;
        const qm::ReadOutcome read =
            qm::readDocumentByRecordNumber(currentConnection(), closedKey, &closed, &error);
        if (read != qm::ReadOutcome::Found) {
            if (read == qm::ReadOutcome::NotFound)
                error = u"No document has the record number %1."_s.arg(closedKey);
            tell(qm::duplicateNotMadeMessage(closedNumber, error), platform::IconCritical);
            return;
        }
    }

    showModeless();
    cmdClearInvoice_Click();
    mnuFileClearForm_Click();

    if (!duplicate) {
        if (tell(qm::printClosedInvoiceQuestion(closedNumber),
                 platform::YesNo | platform::IconQuestion) != platform::Answer::Yes)
            return;
        DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
        search.showModeless();
        search.txtInvoiceSearch.setText(closedNumber);
        // The invoice is printed only where the window shows it: a load that failed has said
        // so, and left the window empty or the dialog open for another number.
        if (search.retrieve() == DiaInvoiceSearch::Outcome::Shown)
            cmdPrint_Click();
        return;
    }

    tell(qm::duplicateNoticeMessage(closedNumber), platform::OkOnly);
    if (!cmdAdd_Click())
        return; // the creation has said why; there is nothing to copy the header into
    showDuplicateHeader(*this, closed);
    {
        namespace G = qm::DocumentGroup;
        markWrittenTogether(G::CustomerBillTo | G::Vehicle);
    }
    const QString newNumber = lblInvoiceNumber.caption();
    // The duplicate is offered for printing only with the header it was made for stored: a
    // save that stored nothing has said so, and that the work order was made without it.
    if (!saveShownDocument(
            nullptr, {}, {},
            qm::createdEmptyText(newNumber,
                                 u"the header and comments copied from invoice "_s + closedNumber)))
        return;
    if (tell(qm::printDuplicateQuestion(newNumber), platform::YesNo | platform::IconQuestion) ==
        platform::Answer::Yes)
        cmdPrint_Click();
}

bool frmInvoiceHeader::closeFiguresShownAsStored()
{
    const QString key = txtInvoiceRecordNumber.text();
    const QString connection = currentConnection();
    qm::DocumentNow now;
    const qm::ReadOutcome read =
        qm::readDocumentNow(connection, key, lblInvoiceNumber.caption(), &now);
    if (read == qm::ReadOutcome::Failed) {
        if (!platform::lockToldByOperation())
            tell(qm::databaseReadErrorMessage(connection), platform::IconCritical);
        return false;
    }
    // A document gone, or closed, re-opened or converted elsewhere, is refused by the close's
    // save, which says so and shows it as it is.
    if (read == qm::ReadOutcome::NotFound ||
        (key == loadedKey_ &&
         qm::documentStanding(loadedRow_, now.row) != qm::DocumentStanding::AsLoaded))
        return true;
    const qm::LineTotals stored = qm::computeLineTotals(now.lines);
    if (qm::showsLines(AdodcPartsOnInvoice.recordset(), now) &&
        lblTotalSales.caption() == stored.subTotal &&
        lblTotalGrossProfit.caption() == stored.grossProfit)
        return true;
    // The save's reload shows the document as stored, its lines with it; the save itself
    // stores only what this window changed, which the close would store as well.
    return saveShownDocument();
}

// ---- Re-opening -------------------------------------------------------------------------

void frmInvoiceHeader::mnuFileReOpen_Click()
{
    if (!typedTextSavedFirst())
        return;
    if (tell(qm::reopenQuestion(lblInvoiceNumber.caption()),
             platform::YesNo | platform::IconCritical) != platform::Answer::Yes)
        return;
    if (!qm::canReopen(lblInvoiceNumber.caption(), lblInvoiceStatus.caption()))
        return;

    // The row is still a closed invoice where the save stores nothing; so is the window again.
    if (!saveRelabelled(*this, {{&lblInvoiceStatus, QString(qm::kStatusOpen)},
                                {&lblInvoiceType, QString(qm::kTypeOrder)},
                                {&lblInvoiceClosedDate, QString()}}))
        return;

    const QList<platform::Control *> rebuilt{&Frame3, &Frame1, &Frame5, &Frame8, &lblTotal};
    for (platform::Control *control : rebuilt)
        control->setVisible(false);
    DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
    search.txtInvoiceSearch.setText(lblInvoiceNumber.caption());
    search.OKButton_Click();
    for (platform::Control *control : rebuilt)
        control->setVisible(true);

    txtPartNumber.setText(QString());
    bool ok = false;
    const QString partNumber = AdodcPartsOnInvoice.text(
        QLatin1StringView(qm::PartsOnInvoiceTable::PartsOnInvoicePartNumber), &ok);
    if (ok)
        txtPartNumber.setText(partNumber);
}

// ---- Estimates --------------------------------------------------------------------------

void frmInvoiceHeader::mnuFileOpenEstimate_Click()
{
    if (!typedTextSavedFirst())
        return;
    if (tell(qm::newEstimateQuestion(), platform::YesNo | platform::IconQuestion) !=
        platform::Answer::Yes)
        return;
    cmdClearInvoice_Click();
    // New item lines take their document number from the item part, which the creation
    // prepares as a new work order's, so they never carry the number of the document shown
    // before.
    // A customer list that another computer's lock keeps from being read is no list to pick
    // from: the creation says the lock, and Bill To opens the search anew.
    createDocument(*this, qm::kTypeEstimate, [this] {
        const platform::BusyWatch search;
        cmdFindBillToCustomer_Click();
        if (search.metLock()) {
            platform::unload<frmCustomerSearch>();
            return;
        }
        tell(qm::selectCustomerForEstimateMessage(), platform::OkOnly);
    });
}

void frmInvoiceHeader::mnuFileConvertEstimateToWorkOrder_Click()
{
    if (!typedTextSavedFirst())
        return;
    if (tell(qm::convertEstimateQuestion(lblInvoiceNumber.caption()),
             platform::YesNo | platform::IconCritical) != platform::Answer::Yes)
        return;
    if (!qm::canConvertEstimate(lblInvoiceStatus.caption(), lblInvoiceType.caption(),
                                txtInvoiceRecordNumber.text()))
        return;
    saveRelabelled(*this, {{&lblInvoiceType, QString(qm::kTypeOrder)}});
}

// ---- Dates of a closed invoice ----------------------------------------------------------

void frmInvoiceHeader::mnuFileEditDatesOnClosedInvoice_Click()
{
    if (!typedTextSavedFirst())
        return;
    if (!qm::canEditDates(lblInvoiceStatus.caption(), lblInvoiceNumber.caption()))
        return;
    platform::form<DiaEditDates>().openFor();
}

// ---- No delete --------------------------------------------------------------------------

// A single document is never deleted from this window; the invoice purge of the reports is
// the only way documents go.
void frmInvoiceHeader::cmdDelete_Click() {}
void frmInvoiceHeader::mnuFileDeleteInvoice_Click() {}
