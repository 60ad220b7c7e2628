/*
 * Loads one stored document, found by the number typed into the box, into the work-order window,
 * and runs the dialog that asks for that number. retrieve() strips apostrophes, hides the dialog
 * and has the window save any typed comments first. It then reads the row and either keeps the
 * window's document (Stayed), re-opens the dialog (NotFound), or clears the window and fills it
 * column by column (Shown). The window's panels are hidden while it is cleared and filled, and
 * shown again only at the end. On the Shown path the loaded row is handed to the window, and the
 * window's editing is locked when the status reads closed.
 */
#include "documents/DiaInvoiceSearch.h"

#include "documents/documentmessages.h"
#include "documents/documentstore.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QMenu>

using namespace Qt::StringLiterals;

DiaInvoiceSearch::DiaInvoiceSearch()
{
    setCaption(u"Retrieve Invoice"_s);
    setClientSize(5445, 2520);
    setWindowOptions(NoMaximizeButton | NoMinimizeButton | NotInTaskbar);
    centreOnScreen();

    Label2.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    txtInvoiceSearch.setFontBold(true);
    OKButton.onClick = [this] { OKButton_Click(); };
    CancelButton.onClick = [this] { CancelButton_Click(); };
    // Enter presses OK; Esc presses Cancel (the windows' rule for a button captioned Cancel).
    setDefaultButton(&OKButton);
    setWayOut(&CancelButton);
}

// Only a close asked for by the user is turned into a hide; for any other unload mode `cancel` is
// left as the caller passed it.
void DiaInvoiceSearch::Form_QueryUnload(bool &cancel, UnloadMode mode)
{
    if (mode == UnloadMode::User) {
        cancel = true;
        hide();
    }
}

void DiaInvoiceSearch::showForTyping()
{
    showModeless();
    txtInvoiceSearch.setFocus();
    txtInvoiceSearch.selectAll();
}

// The same apostrophe stripping as retrieve() does, so the number kept in the hidden box is the
// one an OK would have searched for.
void DiaInvoiceSearch::CancelButton_Click()
{
    txtInvoiceSearch.setText(qm::removeApostrophes(txtInvoiceSearch.text()));
    hide();
}

void DiaInvoiceSearch::OKButton_Click()
{
    retrieve();
}

DiaInvoiceSearch::Outcome DiaInvoiceSearch::retrieve()
{
    namespace T = qm::InvoiceTable;
    // The box is rewritten with the stripped text, so a retry after NotFound starts from the
    // number that was actually searched.
    const QString number = qm::removeApostrophes(txtInvoiceSearch.text());
    txtInvoiceSearch.setText(number);
    // Hidden before any work; on the NotFound path showForTyping() shows the dialog again.
    hide();

    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // Comments typed into the document shown (the dialog is modeless: the user may have typed
    // while it was open) are saved before the row is read, so a reload of that very document
    // reads them back instead of the text stored before.
    if (!main.typedTextSavedFirst()) {
        main.setPanelsVisible(true);
        return Outcome::Stayed;
    }
    const QString connectionString = platform::form<frmCustomSetup>().txtMyConnection.text();
    qm::StoredDocument row;
    const qm::ReadOutcome outcome = qm::readDocumentByNumber(connectionString, number, &row);
    // No setPanelsVisible(true) here: the panels are left as they were before this call.
    if (outcome == qm::ReadOutcome::Failed) {
        // The window keeps its document; the callers go on and show their panels again.
        if (platform::lockToldByOperation())
            return Outcome::Stayed;
        const qm::MessageText message = qm::databaseReadErrorMessage(connectionString);
        platform::msgBox(message.text, platform::IconCritical, message.title);
        return Outcome::Stayed;
    }
    if (outcome == qm::ReadOutcome::NotFound) {
        // The panels come back before the box, so the window is visible behind it; the document
        // shown is left untouched.
        main.setPanelsVisible(true);
        const qm::MessageText message = qm::invoiceNotFoundMessage(number);
        platform::msgBox(message.text, platform::OkOnly, message.title);
        showForTyping();
        return Outcome::NotFound;
    }

    // Panels stay hidden from here through the clear and every fill, until the second to last
    // step.
    main.setPanelsVisible(false);
    main.cmdClearInvoice_Click();

    // A column without a value leaves the control as the clear left it.
    const auto toLabel = [&row](const char *column, platform::Label &label) {
        if (row.has(column))
            label.setCaption(row.text(column));
    };
    const auto toBox = [&row](const char *column, platform::TextBox &box) {
        if (row.has(column))
            box.setText(row.text(column));
    };
    toBox(T::InvoiceRecordNumber, main.txtInvoiceRecordNumber);
    toLabel(T::InvoiceNumber, main.lblInvoiceNumber);
    toLabel(T::InvoiceType, main.lblInvoiceType);
    toLabel(T::InvoiceStatus, main.lblInvoiceStatus);
    toLabel(T::InvoiceOpenDate, main.lblInvoiceOpenDate);
    toLabel(T::InvoiceCloseDate, main.lblInvoiceClosedDate);
    toLabel(T::InvoiceDatePaid, main.lblDatePaid);
    toLabel(T::InvoiceBalance, main.lblBalanceDue);

    toLabel(T::InvoiceBillToCustomerNumber, main.lblCustomerRecordNumber);
    // The bill-to customer number fills both the record-number and the account-number labels.
    toLabel(T::InvoiceBillToCustomerNumber, main.lblCustomerAccountNumber);
    toLabel(T::InvoiceBillToCustomerName, main.lblCustomerName);
    toLabel(T::InvoiceBillToCustomerAddress1, main.lblCustomerAddress1);
    toLabel(T::InvoiceBillToCustomerAddress2, main.lblCustomerAddress2);
    toLabel(T::InvoiceBillToCustomerCity, main.lblCustomerCity);
    toLabel(T::InvoiceBillToCustomerState, main.lblCustomerState);
    toLabel(T::InvoiceBillToCustomerZip, main.lblCustomerZip);
    toLabel(T::InvoiceBillToCustomerPhoneNumber, main.lblCustomerPhoneNumber);
    toLabel(T::InvoiceBillToCustomerFaxNumber, main.lblCustomerFaxNumber);
    toLabel(T::InvoiceBillToCustomerContactName, main.lblCustomerContact);

    toBox(T::InvoiceShipToCustomerNumber, main.txtCustomerRecordNumber);
    // Likewise, the ship-to number fills both the record-number and the account-number boxes.
    toBox(T::InvoiceShipToCustomerNumber, main.txtCustomerAccountNumber);
    toBox(T::InvoiceShipToCustomerName, main.txtCustomerName);
    toBox(T::InvoiceShipToCustomerAddress1, main.txtCustomerAddress1);
    toBox(T::InvoiceShipToCustomerAddress2, main.txtCustomerAddress2);
    toBox(T::InvoiceShipToCustomerCity, main.txtCustomerCity);
    toBox(T::InvoiceShipToCustomerState, main.txtCustomerState);
    toBox(T::InvoiceShipToCustomerZip, main.txtCustomerZip);
    toBox(T::InvoiceShipToCustomerPhoneNumber, main.txtCustomerPhoneNumber);
    toBox(T::InvoiceShipToCustomerFaxNumber, main.txtCustomerFaxNumber);
    toBox(T::InvoiceShipToCustomerContactName, main.txtCustomerContactName);

    toBox(T::InvoiceCustomerPONumber, main.txtCustomerPurchaseOrder);
    toBox(T::InvoiceCustomerShipVia, main.txtShipVia);

    toBox(T::InvoiceEquipmentRecordNumber, main.txtEquipmentRecordNumber);
    toLabel(T::InvoiceEquipmentMake, main.lblMake);
    toLabel(T::InvoiceEquipmentModel, main.lblModel);
    toLabel(T::InvoiceEquipmentSerial, main.lblSerial);
    toLabel(T::InvoiceEquipmentUnitNumber, main.lblUnitNumber);
    toLabel(T::InvoiceEquipmentHourMeter, main.lblHourMeter);

    // The holder too: the comments shown are the stored ones, nothing typed to save.
    toBox(T::InvoiceLaborDescription, main.txtLabor);
    main.txtLaborHolder.setText(main.txtLabor.text());

    toBox(T::InvoiceTaxableYesNo, main.txtCustomerDefaultTaxableYesNo);
    toBox(T::InvoiceTaxRate, main.txtTotalTaxRate);
    toBox(T::InvoiceTaxState, main.txtTaxState);
    toLabel(T::CustomerTaxLocationCode, main.lblTaxLocationCode);
    toBox(T::InvoiceLocalTaxRate, main.txtLocalTaxRate);
    toBox(T::InvoiceStateTaxRate, main.txtStateTaxRate);
    toBox(T::InvoiceCustomerTaxExemptNumber, main.txtCustomerSalesTaxExemptNumber);
    toBox(T::InvoiceCustomerTaxExemptState, main.txtCustomerSalesTaxExemptState);

    toLabel(T::InvoiceTaxableItems, main.lblTaxableItems);
    toLabel(T::InvoiceNonTaxableItems, main.lblNonTaxableItems);
    toLabel(T::InvoiceTotalParts, main.lblTotalParts);
    toLabel(T::InvoiceTaxAmount, main.lblTaxAmount);
    toLabel(T::InvoiceTotal, main.lblInvoiceAmount);
    toLabel(T::InvoiceCostOfSales, main.lblCostOfSales);
    toLabel(T::InvoiceGrossProfit, main.lblTotalGrossProfit);
    toLabel(T::InvoiceGPPercent, main.lblGPPercent);

    toBox(T::InvoicePrivateComments, main.txtPrivateComments);
    main.rememberLoaded(row);

    // The test is made on the caption after the load: a row without a status column leaves
    // whatever status the clear set.
    const bool closed = main.lblInvoiceStatus.caption() == qm::kStatusClosed;
    main.Frame1.setEnabled(!closed);
    main.Frame3.setEnabled(!closed);
    main.Frame4.setEnabled(!closed);
    main.Frame2.setEnabled(!closed);
    main.txtLabor.setLocked(closed);
    // Closed documents lose both close entries. An open document enables them only when it has an
    // invoice number; with an empty number they keep their previous state.
    if (closed) {
        main.mnuFileCloseInvoice.setEnabled(false);
        main.mnuFileClose.setEnabled(false);
    } else if (!main.lblInvoiceNumber.caption().isEmpty()) {
        main.mnuFileCloseInvoice.setEnabled(true);
        main.mnuFileClose.setEnabled(true);
    }

    // These two clicks run while the panels are still hidden, and after the frames and menus above
    // have been set.
    main.cmdParts_Click();
    main.cmdMainMenu_Click();
    main.setPanelsVisible(true);
    hide();
    return Outcome::Shown;
}
