/*
 * Runs the "Apply Customer" window: a grid of customers bound to AdodcCustomer, narrowed as a name
 * is typed, from which Select copies one customer into the work-order window (frmInvoiceHeader).
 * The static finders ask their change questions before showing the window and set txtCameFrom to
 * "BillTo" or "ShipTo". The bill-to finder also stores which document and which old bill-to the
 * person agreed to replace, in billToAnsweredFor_ and billToAnsweredOver_. Select checks those
 * against the document shown at that moment, asking again on a mismatch, then reads the customer
 * again by record number before copying it. Select, New and the back button each unload the window
 * when they finish.
 */
#include "customers/frmCustomerSearch.h"

#include "customers/customerrecords.h"
#include "customers/frmCustomerSetup.h"
#include "documents/documentsave.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/failedread.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;
using platform::msgBox;
namespace C = qm::CustomerTable;
namespace T = qm::InvoiceTable;

frmCustomerSearch::frmCustomerSearch()
{
    setCaption(u"Apply Customer"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox);

    Label3.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    Label3.setTransparent(true);
    Label1.setTransparent(true);
    cmdAdd.setToolTip(u"Setup a New Customer"_s);
    cmdAdd.setPicture(platform::standardPicture(QStyle::SP_FileIcon));
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdSelect.setFontBold(true);
    // Stays disabled until DataGridCustomer_Click finds a current row with a record number.
    cmdSelect.setEnabled(false);
    txtSearchCustomerName.setBackColour(platform::colours::Yellow);
    txtSearchCustomerName.setFontBold(true);
    txtCameFrom.setVisible(false);
    setDefaultButton(&cmdSelect);

    txtSearchCustomerName.onChange = [this] { txtSearchCustomerName_Change(); };
    DataGridCustomer.onClick = [this] { DataGridCustomer_Click(); };
    DataGridCustomer.onDblClick = [this] { DataGridCustomer_DblClick(); };
    cmdSelect.onClick = [this] { cmdSelect_Click(); };
    cmdAdd.onClick = [this] { cmdAdd_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
}

std::vector<platform::GridColumn> frmCustomerSearch::gridColumns()
{
    std::vector<platform::GridColumn> columns{
        {C::CustomerRecordNumber, QString(), 2040},
        {C::CustomerAccountNumber, u"Account #"_s},
        {C::CustomerName, u"Customer"_s, 2700},
        {C::CustomerAddress1, u"Address1"_s, 2000},
        {C::CustomerAddress2, u"Address2"_s, 2000},
        {C::CustomerCity, u"City"_s, 1500},
        {C::CustomerState, u"State"_s, 600},
        {C::CustomerZip, u"Zip"_s},
        {C::CustomerPhoneNumber, u"Phone #"_s, 1300},
        {C::CustomerFaxNumber, u"Fax #"_s, 1300},
        {C::CustomerContactName, u"Contact Name"_s, 1800},
    };
    // The columns headed by their column names, each as wide as its name.
    const std::pair<const char *, int> named[] = {
        {C::CustomerDefaultTaxableYesNo, 2505},
        {C::CustomerSalesTaxExemptNumber, 2775},
        {C::CustomerSalesTaxExemptState, 2535},
        {C::CustomerDiscountRateOnParts, 2535},
        {C::CustomerDiscountRateOnLabor, 2595},
        {C::CustomerOnCODYesNo, 1935},
        {C::CustomerCreditLimit, 1710},
        {C::CustomerBalanceDue, 1785},
        {C::CustomerTaxState, 1515},
        {C::CustomerTotalTaxRate, 1845},
        {C::CustomerSalesTaxRecordNumber, 2745},
        {C::MiscCustomerInformation, 2115},
        {C::CustomerTaxLocationCode, 2205},
        {C::CustomerLocalTaxRate, 1890},
        {C::CustomerStateTaxRate, 1875},
        {C::CustomerNameShip, 1650},
        {C::CustomerAddress1Ship, 1950},
        {C::CustomerAddress2Ship, 1950},
        {C::CustomerCityShip, 1500},
        {C::CustomerStateShip, 1590},
        {C::CustomerZipShip, 1440},
        {C::CustomerPhoneNumberShip, 2325},
        {C::CustomerFaxNumberShip, 2100},
        {C::CustomerContactNameShip, 2250},
    };
    for (const auto &[field, width] : named)
        columns.emplace_back(QString::fromLatin1(field), QString(), width);
    return columns;
}

void frmCustomerSearch::Form_Load()
{
    // The connection string is read from the setup window each time the form loads, and it is set
    // before the record source and refresh that use it.
    AdodcCustomer.setConnectionString(platform::form<frmCustomSetup>().txtMyConnection.text());
    moveTo(45, 0);
    // All customers, by name; the search in txtSearchCustomerName_Change keeps the same order.
    AdodcCustomer.setRecordSource(u"Select * from CustomerTable order by CustomerName"_s);
    AdodcCustomer.refresh();
}

// --- opening ---------------------------------------------------------------------------------

void frmCustomerSearch::setSelectCaptionFor(const QString &status)
{
    // A status that is neither open nor empty leaves the caption as it was, at first "Apply to
    // Work Order" from the button's declaration.
    if (status == qm::kStatusOpen)
        cmdSelect.setCaption(u"Apply to Work Order"_s);
    else if (status.isEmpty())
        cmdSelect.setCaption(u"Select"_s);
}

std::optional<QString> frmCustomerSearch::billToReplaced(frmInvoiceHeader &document)
{
    // An empty text means there is nothing to confirm; it is kept apart from nullopt, which means
    // the document could not be read.
    if (document.lblInvoiceStatus.caption() != qm::kStatusOpen)
        return QString();
    const std::optional<QStringList> texts = document.fieldTextsAsSaveWouldStore();
    if (!texts)
        return std::nullopt;
    // QStringList::value gives an empty string for an index out of range, which is read here as no
    // bill-to customer.
    return texts->value(qm::saveFieldIndex(T::InvoiceBillToCustomerRecordNumber));
}

bool frmCustomerSearch::billToChangeConfirmed()
{
    return msgBox(u"Are you sure you want to change the Bill To information on this form?"_s,
                  platform::OkCancel | platform::IconCritical,
                  u"CHANGE BILL TO INFO"_s) == platform::Answer::Ok;
}

void frmCustomerSearch::openForBillTo()
{
    frmInvoiceHeader &document = platform::form<frmInvoiceHeader>();
    const std::optional<QString> replaced = billToReplaced(document);
    // A document that cannot be read opens nothing. A document with a bill-to (say "17") opens the
    // window only after OK, and nothing is asked when there is none.
    if (!replaced || (!replaced->isEmpty() && !billToChangeConfirmed()))
        return;
    frmCustomerSearch &search = platform::form<frmCustomerSearch>();
    search.showModeless();
    search.setSelectCaptionFor(document.lblInvoiceStatus.caption());
    search.txtCameFrom.setText(u"BillTo"_s);
    // Stored for cmdSelect_Click, which asks again when the shown document or its bill-to is no
    // longer the one agreed to here.
    search.billToAnsweredFor_ = document.txtInvoiceRecordNumber.text();
    search.billToAnsweredOver_ = *replaced;
}

void frmCustomerSearch::openForShipTo()
{
    frmInvoiceHeader &document = platform::form<frmInvoiceHeader>();
    const QString status = document.lblInvoiceStatus.caption();
    // Of the customers as the document's save would store them: another computer may have
    // applied one to a document this window shows without.
    const std::optional<QStringList> texts = document.fieldTextsAsSaveWouldStore();
    if (!texts)
        return;
    const auto stored = [&texts](const char *column) {
        return texts->value(qm::saveFieldIndex(column));
    };
    // Asked only for an open document that already has a ship-to customer; for any other status
    // the finder goes on without asking.
    if (status == qm::kStatusOpen && !stored(T::InvoiceShipToCustomerRecordNumber).isEmpty() &&
        msgBox(u"Are you sure you want to change the Ship To information on this form?"_s,
               platform::OkCancel | platform::IconCritical,
               u"CHANGE SHIP TO INFO"_s) != platform::Answer::Ok)
        return;
    // A ship-to customer needs a bill-to customer first.
    if (stored(T::InvoiceBillToCustomerRecordNumber).isEmpty())
        return;
    frmCustomerSearch &search = platform::form<frmCustomerSearch>();
    search.showModeless();
    search.setSelectCaptionFor(status);
    search.txtCameFrom.setText(u"ShipTo"_s);
}

// --- searching -------------------------------------------------------------------------------

void frmCustomerSearch::txtSearchCustomerName_Change()
{
    // Setting the stripped text fires this handler again, and that second call runs the search;
    // the early return stops the search from running twice.
    const QString stripped = qm::removeApostrophes(txtSearchCustomerName.text());
    if (stripped != txtSearchCustomerName.text()) {
        txtSearchCustomerName.setText(stripped); // its change runs the search
        return;
    }
    // The pattern is bound as a parameter, so the typed text is never pasted into the SQL.
    AdodcCustomer.setRecordSource(u"Select * from CustomerTable where CustomerName Like ? "_s +
                                      platform::likeEscapeClause + u" ORDER BY CustomerName"_s,
                                  {platform::containsPattern(stripped)});
    AdodcCustomer.refresh();
}

void frmCustomerSearch::DataGridCustomer_Click()
{
    bool ok = false;
    const QString key = AdodcCustomer.text(QString::fromLatin1(C::CustomerRecordNumber), &ok);
    // This is the only place the button's state changes after construction; nothing here disables
    // it again.
    if (ok && !key.isEmpty())
        cmdSelect.setEnabled(true);
}

void frmCustomerSearch::DataGridCustomer_DblClick()
{
    cmdSelect_Click();
}

// --- applying --------------------------------------------------------------------------------

void frmCustomerSearch::cmdSelect_Click()
{
    frmInvoiceHeader &document = platform::form<frmInvoiceHeader>();
    const QString status = document.lblInvoiceStatus.caption();
    // Nothing is written to a closed document; the window is unloaded after the message.
    if (status == qm::kStatusClosed) {
        msgBox(u"Cannot apply any changes to a closed work order."_s, platform::IconInformation,
               u"Changes Not Allowed"_s);
        platform::unload<frmCustomerSearch>();
        return;
    }
    // Any marker other than "ShipTo", an empty one included, is treated as bill-to.
    const bool billTo = txtCameFrom.text() != u"ShipTo"_s;
    if (!billTo && status == qm::kStatusOpen) {
        // Of the bill-to as the document's save would store it (see billToReplaced).
        const std::optional<QStringList> texts = document.fieldTextsAsSaveWouldStore();
        if (!texts)
            return;
        // The question depends on the bill-to customer number the save would store. If the answer
        // is not Yes, nothing is written and the window stays open.
        if (!texts->value(qm::saveFieldIndex(T::InvoiceBillToCustomerNumber)).isEmpty() &&
            msgBox(u"Are you sure you want to change the customer ''Ship To'' information on "
                   "the Work Order?"_s,
                   platform::YesNo | platform::IconCritical,
                   u"CHANGE ''SHIP TO'' INFO"_s) != platform::Answer::Yes)
            return;
    }
    // The window is not modal: the work-order window may show another document by now,
    // whose bill-to customer nobody agreed to change, or another computer may have applied
    // one to the document since. Cancel writes nothing, and the window stays open.
    const QString shownKey = document.txtInvoiceRecordNumber.text();
    if (billTo) {
        const std::optional<QString> replaced = billToReplaced(document);
        if (!replaced)
            return;
        // Example: the bill-to question was answered for document "120" with no bill-to, and the
        // work-order window now shows "121" with bill-to "5". The keys differ, so the question is
        // asked again, and OK records 121 and "5" so a second Select is not asked. A window not
        // opened by the bill-to finder has nothing recorded, so this check always runs for it.
        if (billToAnsweredFor_ != shownKey || *replaced != billToAnsweredOver_) {
            if (!replaced->isEmpty() && !billToChangeConfirmed())
                return;
            billToAnsweredFor_ = shownKey;
            billToAnsweredOver_ = *replaced;
        }
    }

    bool hasRow = false;
    // Without a current row nothing is copied, but the document is still shown below and saved
    // when it is open.
    const QString key = AdodcCustomer.text(QString::fromLatin1(C::CustomerRecordNumber), &hasRow);
    // Read again by its record number, as the grid keeps its rows as they were read: the
    // document takes the customer as stored now (made tax-exempt since, say), and never one
    // deleted since.
    qm::CustomerFields customer;
    if (hasRow) {
        // The record number is read from the grid row, but the fields are taken only from this new
        // read.
        switch (qm::readCustomer(platform::form<frmCustomSetup>().txtMyConnection.text(), key,
                                 &customer)) {
        case qm::RowRead::Found:
            break;
        case qm::RowRead::NotFound:
            msgBox(QString(qm::kCustomerNotOnFile), platform::IconCritical,
                   u"Customer Not on File"_s);
            return;
        case qm::RowRead::Failed:
            qm::answerFailedRead();
            return;
        }
    }
    const auto field = [&customer](const char *column) {
        return customer.value(QString::fromLatin1(column));
    };
    // Without a row there is no reminder, so the reminder message further down is not shown.
    const QString reminder = hasRow ? field(C::MiscCustomerInformation) : QString();
    if (hasRow) {
        // Both modes fill the document's text boxes from the ship-to columns; only bill-to also
        // sets the labels, and it sets them from the billing columns.
        document.txtCustomerName.setText(field(C::CustomerNameShip));
        document.txtCustomerAddress1.setText(field(C::CustomerAddress1Ship));
        document.txtCustomerAddress2.setText(field(C::CustomerAddress2Ship));
        document.txtCustomerCity.setText(field(C::CustomerCityShip));
        document.txtCustomerState.setText(field(C::CustomerStateShip));
        document.txtCustomerZip.setText(field(C::CustomerZipShip));
        document.txtCustomerPhoneNumber.setText(field(C::CustomerPhoneNumberShip));
        document.txtCustomerFaxNumber.setText(field(C::CustomerFaxNumberShip));
        document.txtCustomerContactName.setText(field(C::CustomerContactNameShip));
        document.txtCustomerAccountNumber.setText(field(C::CustomerAccountNumber));
        if (billTo) {
            document.lblCustomerRecordNumber.setCaption(field(C::CustomerRecordNumber));
            document.lblCustomerAccountNumber.setCaption(field(C::CustomerAccountNumber));
            document.lblCustomerName.setCaption(field(C::CustomerName));
            document.lblCustomerAddress1.setCaption(field(C::CustomerAddress1));
            document.lblCustomerAddress2.setCaption(field(C::CustomerAddress2));
            document.lblCustomerCity.setCaption(field(C::CustomerCity));
            document.lblCustomerState.setCaption(field(C::CustomerState));
            document.lblCustomerZip.setCaption(field(C::CustomerZip));
            document.lblCustomerPhoneNumber.setCaption(u"Ph # "_s + field(C::CustomerPhoneNumber));
            document.lblCustomerFaxNumber.setCaption(u"Fax # "_s + field(C::CustomerFaxNumber));
            document.lblCustomerContact.setCaption(field(C::CustomerContactName));
        }
        // The tax fields are copied in both modes, so a ship-to customer also replaces the
        // document's tax data.
        document.txtCustomerDefaultTaxableYesNo.setText(field(C::CustomerDefaultTaxableYesNo));
        document.txtCustomerSalesTaxExemptNumber.setText(field(C::CustomerSalesTaxExemptNumber));
        document.txtCustomerSalesTaxExemptState.setText(field(C::CustomerSalesTaxExemptState));
        document.txtTaxState.setText(field(C::CustomerTaxState));
        document.txtTotalTaxRate.setText(field(C::CustomerTotalTaxRate));
        document.lblTaxLocationCode.setCaption(field(C::CustomerTaxLocationCode));
        document.txtLocalTaxRate.setText(field(C::CustomerLocalTaxRate));
        document.txtStateTaxRate.setText(field(C::CustomerStateTaxRate));
        // The document's own private comments stay, behind the customer's reminder.
        document.putReminderBeforeComments(reminder);
        document.markWrittenTogether(billTo ? qm::DocumentGroup::AppliedBillTo
                                            : qm::DocumentGroup::AppliedShipTo);
    }

    document.showModeless();
    // Only an open document is saved here; for any other status that reaches this point, the
    // copied values stay in the window unsaved.
    if (status == qm::kStatusOpen)
        document.cmdSave_Click();
    // Shown only for a document with a record number. Its title uses the bill-to name label, which
    // in ship-to mode still holds the document's bill-to customer.
    if (!document.txtInvoiceRecordNumber.text().isEmpty() && !reminder.isEmpty())
        msgBox(reminder, platform::OkOnly,
               u"PRIVATE COMMENTS ON FILE FOR: "_s + document.lblCustomerName.caption());
    platform::unload<frmCustomerSearch>();
}

void frmCustomerSearch::cmdAdd_Click()
{
    frmCustomerSetup &customers = platform::form<frmCustomerSetup>();
    customers.showModeless();
    customers.txtCameFrom.setText(u"frmCustomerSearch"_s);
    // The setup window is shown and marked with this window's name before its add runs; this
    // window is then unloaded rather than kept behind it.
    customers.cmdAdd_Click();
    platform::unload<frmCustomerSearch>();
}

void frmCustomerSearch::cmdMainMenu_Click()
{
    // Nothing is copied to the document; the work-order window is shown again as it was.
    platform::form<frmInvoiceHeader>().showModeless();
    platform::unload<frmCustomerSearch>();
}
