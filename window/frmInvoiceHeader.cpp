/*
 * Builds and drives the work order, estimate and invoice window. The constructor sets the look of
 * every control, defines the item grid's columns and wires each control event and menu entry to
 * its handler. After that, the window's state follows a few texts that loading and clearing write.
 * The hidden record number, the number, status and type captions, the customer record number and
 * the vehicle record number each have a change handler that shows panels, enables commands and
 * sets captions. writeDocumentBlock empties all of those texts, so clearing runs the same handlers
 * a load does. Closing the window saves the document and ends the program.
 */
#include "window/frmInvoiceHeader.h"

#include "documents/documentrules.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "window/workorderrules.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>

using namespace Qt::StringLiterals;
using platform::Colour;
using platform::Control;
namespace colours = platform::colours;

namespace {

// Font family names shared by the controls below; a family the system lacks is replaced by Qt's
// font matching.
const QString kSansSerif = u"MS Sans Serif"_s;
const QString kSmallFonts = u"Small Fonts"_s;
const QString kArial = u"Arial"_s;

// Button pictures come from the style's standard pixmaps through the platform layer, so no image
// files are needed.
QIcon standardIcon(QStyle::StandardPixmap which)
{
    return platform::standardPicture(which);
}

// Formatter for the grid's money columns: the stored text is read as a number and shown in
// currency form, so a cost stored as "12.5" appears in the currency layout rather than as raw
// text.
QString money(const QString &stored)
{
    return qm::formatCurrency(qm::readNumber(stored));
}

} // namespace

frmInvoiceHeader::frmInvoiceHeader()
{
    setCaption(u"Invoice"_s);
    // The same size Form_Resize puts back, which keeps the window at a fixed size.
    setClientSize(11370, 7605);
    setWindowOptions(NoMaximizeButton);
    // The window's close is its own way out: Form_Unload saves the document and ends the program.
    setWayOut(WayOutIsClosing);
    // The menu bar a little smaller so that the seven bar entries fit beside the four menus.
    QFont menuFont(kSansSerif);
    menuFont.setPointSizeF(7);
    menuBar()->setFont(menuFont);

    // Top line.
    lblCurrentDatabase.setFont(kArial, 9.75, Control::Bold | Control::Italic | Control::Underline);
    lblCurrentDatabase.setForeColour(colours::Blue);
    lblCurrentDatabase.setToolTip(u"Click: Your Company and Database Connection"_s);
    lblCurrentDatabase.setUseMnemonic(false); // a business name may hold "&"
    lblCurrentDatabase.setAutoSize(true);
    lblCurrentDatabase.widget()->setCursor(Qt::PointingHandCursor);
    lblEstimate.setBackColour(colours::Yellow);
    lblEstimate.setForeColour(colours::Red);
    lblEstimate.setFont(kArial, 15.75, Control::Bold);
    lblEstimate.setAlignment(Qt::AlignCenter);
    lblEstimate.setVisible(false);

    // Bill To: read-only labels.
    cmdFindBillToCustomer.setToolTip(u"Find Bill To Customer"_s);
    cmdFindBillToCustomer.setPicture(standardIcon(QStyle::SP_FileDialogContentsView));
    // These labels show customer data, so mnemonics are off and an "&" in a name or address is
    // shown as it is instead of underlining the next letter.
    for (platform::Label *value :
         {&lblCustomerName, &lblCustomerAddress1, &lblCustomerAddress2, &lblCustomerCity,
          &lblCustomerState, &lblCustomerZip, &lblCustomerPhoneNumber, &lblCustomerFaxNumber,
          &lblCustomerContact, &lblCustomerAccountNumber, &lblCustomerRecordNumber}) {
        value->setFont(kSansSerif, 8.25, Control::Bold);
        value->setUseMnemonic(false);
    }
    // The purchase order box takes at most 14 characters.
    txtCustomerPurchaseOrder.setMaxLength(14);
    txtCustomerPurchaseOrder.setBackColour(colours::ButtonFace);
    // The account and record number labels stay hidden. The record number label still drives
    // lblCustomerRecordNumber_Change when its caption changes.
    Label1.setVisible(false);
    lblCustomerAccountNumber.setVisible(false);
    lblCustomerRecordNumber.setForeColour(colours::DarkRed);
    lblCustomerRecordNumber.setVisible(false);
    txtSearchBillToAccountNumber.setBackColour(colours::Yellow);
    txtSearchBillToAccountNumber.setVisible(false);

    // Ship To: boxes the user types into.
    cmdGetShipToCustomer.setToolTip(u"Find Ship To Customer"_s);
    cmdGetShipToCustomer.setPicture(standardIcon(QStyle::SP_FileDialogContentsView));
    for (platform::TextBox *box :
         {&txtCustomerName, &txtCustomerAddress1, &txtCustomerAddress2, &txtCustomerCity,
          &txtCustomerState, &txtCustomerZip, &txtCustomerPhoneNumber, &txtCustomerFaxNumber,
          &txtCustomerContactName, &txtShipVia}) {
        box->setFont(kSansSerif, 8.25, Control::Bold);
        box->setBackColour(colours::ButtonFace);
    }
    // Right-aligned captions without wrapping stay level with their boxes. Label31 is in this list
    // only to get word wrap turned off; the next line left-aligns it again.
    for (platform::Label *caption :
         {&Label14, &Label15, &Label16, &Label19, &Label18, &Label20, &Label31}) {
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setWordWrap(false);
    }
    Label31.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (platform::Label *heading : {&lblDescription, &lblQty, &lblSellRate})
        heading->setWordWrap(false);
    // One caption names two boxes a row apart: each of its words stands beside its box, level
    // with the box's text, right-aligned like the captions above. (A label ignores the top
    // margin of its first paragraph, so each word is a table of one cell.)
    if (auto *shown = qobject_cast<QLabel *>(Label17.widget())) {
        // The caption's words are separated by two spaces. Empty parts are skipped and each part
        // is trimmed, so extra spacing gives no empty cell.
        const QStringList words = Label17.caption().split(u"  "_s, Qt::SkipEmptyParts);
        const int line = QFontMetrics(shown->font()).lineSpacing();
        // The first word is inset by half the free height of the box. Example: a 21-pixel box with
        // 15-pixel line spacing gives an inset of 3. With the two boxes 24 pixels apart, the
        // second word gets a margin of 24 − 15 = 9, which puts it level with the second box.
        const int inset = (platform::twips(txtCustomerContactName.height()) - line) / 2;
        const int row = platform::twips(txtShipVia.top() - txtCustomerContactName.top());
        QString html;
        for (qsizetype i = 0; i < words.size(); ++i)
            html += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
                    "style=\"margin-top: %1px\"><tr><td align=\"right\">%2</td></tr></table>"_s
                        .arg(i == 0 ? inset : row - line)
                        .arg(words[i].trimmed().toHtmlEscaped());
        shown->setTextFormat(Qt::RichText);
        shown->setAlignment(Qt::AlignRight | Qt::AlignTop);
        shown->setText(html);
    }
    txtShipVia.setMaxLength(14);
    Label13.setVisible(false);
    txtCustomerAccountNumber.setLocked(true);
    txtCustomerAccountNumber.setVisible(false);
    txtCustomerRecordNumber.setVisible(false);
    txtSearchShipToAccountNumber.setBackColour(colours::Yellow);
    txtSearchShipToAccountNumber.setVisible(false);
    cmdFindShipToCustomer.setToolTip(u"Find Ship To Customer"_s);
    cmdFindShipToCustomer.setVisible(false);
    lblStatusFlag.setFont(kArial, 12, Control::Bold);
    lblStatusFlag.setVisible(false);

    // Work Order Number.
    txtInvoiceRecordNumber.setVisible(false);
    for (platform::Label *badge : {&lblInvoiceNumber, &lblClosedInvoice}) {
        badge->setBackColour(colours::DarkRed);
        badge->setForeColour(colours::WindowBackground);
        badge->setFont(kArial, 9.75, Control::Bold);
        badge->setAlignment(Qt::AlignCenter);
        badge->setBorder(true);
        badge->setUseMnemonic(false);
        badge->setVisible(false);
    }
    lblPaymentStatus.setForeColour(colours::Green);
    lblPaymentStatus.setFont(kArial, 9.75, Control::Bold);
    lblPaymentStatus.setAlignment(Qt::AlignCenter);
    lblPaymentStatus.setWordWrap(true);
    lblPaymentStatus.setVisible(false);
    chkDuplicateInvoice.setToolTip(
        u"Create a duplicate invoice header and comments upon closing"_s);
    chkDuplicateInvoice.setVisible(false);
    // The four record-step buttons share bold text. Only their tooltips differ.
    const std::pair<platform::CommandButton *, QString> steps[] = {
        {&cmdFirstInvoice, u"First Record"_s},
        {&cmdPreviousInvoice, u"Previous Record"_s},
        {&cmdNextInvoice, u"Next Record"_s},
        {&cmdLastInvoice, u"Last Record"_s}};
    for (const auto &[button, tip] : steps) {
        button->setFontBold(true);
        button->setToolTip(tip);
    }
    // Previous and Next stay disabled until lblInvoiceNumber_Change sees a document number.
    cmdPreviousInvoice.setEnabled(false);
    cmdNextInvoice.setEnabled(false);

    // Options.
    for (platform::CommandButton *button : {&cmdAdd, &cmdPrivateComments, &cmdMakeAPayment})
        button->setFont(kSmallFonts, 6.75);
    cmdAdd.setPicture(standardIcon(QStyle::SP_FileIcon));
    cmdPrint.setPicture(standardIcon(QStyle::SP_DialogSaveButton));
    cmdFakeUpdate.setPicture(standardIcon(QStyle::SP_DialogApplyButton));
    cmdPrivateComments.setPicture(standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdPrivateComments.setToolTip(u"Private Comments"_s);
    // Print, private comments and payment stay disabled until a document is shown; Save and Parts
    // are also hidden.
    cmdPrint.setEnabled(false);
    cmdPrivateComments.setEnabled(false);
    cmdMakeAPayment.setEnabled(false);
    cmdPaymentHistory.setEnabled(false);
    cmdSave.setVisible(false);
    cmdSave.setEnabled(false);
    cmdParts.setVisible(false);
    cmdParts.setEnabled(false);
    Frame9.setVisible(false);

    // Items tab.
    Frame6.setBorder(false);
    Frame6.setVisible(false);
    lblPartNumber.setForeColour(colours::DarkRed);
    lblPartNumber.setVisible(false);
    cmdSearchForParts.setToolTip(u"Search for Items to Sell"_s);
    cmdSearchForParts.setPicture(standardIcon(QStyle::SP_FileDialogContentsView));
    txtPartRecordNumber.setVisible(false);
    for (platform::TextBox *box : {&txtPartNumber, &txtDescription, &txtQty, &txtCost, &txtSellRate,
                                   &txtTotal, &txtTaxableYesNo})
        box->setFont(kSansSerif, 8.25, Control::Bold);
    txtPartNumber.setBackColour(colours::Yellow);
    txtPartNumber.setMaxLength(15);
    txtDescription.setMaxLength(40);
    txtQty.setText(u"1"_s);
    txtQty.setAlignment(Qt::AlignCenter);
    txtCost.setAlignment(Qt::AlignRight);
    txtSellRate.setAlignment(Qt::AlignRight);
    txtTotal.setAlignment(Qt::AlignRight);
    txtTotal.setBackColour(colours::ButtonFace);
    txtTotal.setEnabled(false);
    txtTaxableYesNo.setAlignment(Qt::AlignCenter);
    txtTaxableYesNo.setBackColour(colours::ButtonFace);
    txtTaxableYesNo.setEnabled(false);
    cmdTaxableYesNo.setToolTip(u"T=Taxable    N/T=Non-Taxable"_s);
    cmdAddPartToInvoice.setToolTip(u"Add Item to the work order."_s);
    cmdAddPartToInvoice.setPicture(standardIcon(QStyle::SP_ArrowDown));
    cmdUpdate.setToolTip(u"Update Selected Item"_s);
    cmdUpdate.setPicture(standardIcon(QStyle::SP_BrowserReload));
    CmdDeletePart.setToolTip(u"Remove Selected Item"_s);
    CmdDeletePart.setPicture(standardIcon(QStyle::SP_TrashIcon));
    // The item entry row starts hidden, and its add, update and delete buttons start disabled.
    for (Control *entry : std::initializer_list<Control *>{
             &cmdAddPartToInvoice, &cmdUpdate, &CmdDeletePart, &cmdTaxableYesNo, &cmdSearchForParts,
             &txtPartNumber, &txtQty, &txtDescription, &txtCost, &txtSellRate, &txtTotal,
             &txtTaxableYesNo})
        entry->setVisible(false);
    cmdAddPartToInvoice.setEnabled(false);
    cmdUpdate.setEnabled(false);
    CmdDeletePart.setEnabled(false);
    namespace P = qm::PartsOnInvoiceTable;
    // Each entry gives the grid column's field, caption, width, alignment, formatter and a
    // visibility flag. The entries with false are kept in the grid's data but not shown. The
    // invoice record number column uses its own field name as its caption. Cost, sell and total go
    // through money() for display.
    DataGridPartsOnInvoice.setColumns({
        {P::PartsOnInvoicePartWarehouse, u"Warehouse"_s, 1005, Qt::AlignLeft, {}, false},
        {P::PartsOnInvoicePartNumber, u"Part #"_s, 1935},
        {P::PartsOnInvoiceInvoiceRecordNumber,
         P::PartsOnInvoiceInvoiceRecordNumber,
         2775,
         Qt::AlignLeft,
         {},
         false},
        {P::PartsOnInvoicePartDescription, u"Description"_s, 3615},
        {P::PartsOnInvoicePartBinLocation, u"Bin Location"_s, 1005, Qt::AlignLeft, {}, false},
        {P::PartsOnInvoicePartQtyOrdered, u"Ord"_s, 405, Qt::AlignCenter, {}, false},
        {P::PartsOnInvoicePartQtyBackOrdered, u"B/O"_s, 405, Qt::AlignCenter, {}, false},
        {P::PartsOnInvoiceQty, u"Qty"_s, 615, Qt::AlignCenter},
        {P::PartsOnInvoicePartCost, u"Cost"_s, 1005, Qt::AlignRight, money},
        {P::PartsOnInvoicePartSellPrice, u"Sell"_s, 1005, Qt::AlignRight, money},
        {P::PartsOnInvoiceTotalSellPrice, u"Total"_s, 1005, Qt::AlignRight, money},
        {P::PartsOnInvoiceTaxableYesNo, u"Tax"_s, 405, Qt::AlignCenter},
    });
    lblTotal.setForeColour(colours::DarkRed);
    lblTotal.setFont(kSansSerif, 8.25, Control::Bold | Control::Underline);
    lblTotal.setAlignment(Qt::AlignRight);
    lblTotal.setAutoSize(true);

    // Misc tab.
    lblWorkServicePerformed.setFontBold(true);
    txtLabor.setFont(kArial, 9.75, Control::Italic);
    txtLabor.setBackColour(colours::ButtonFace);
    txtLabor.setLocked(true);
    List1.setBackColour(colours::ButtonFace);
    List1.setToolTip(u"Double-Click to view or edit the text file"_s);
    cmdCopyTextFile.setToolTip(u"Insert text file content"_s);
    cmdCreateNewTextFile.setToolTip(u"Create a new text file"_s);
    cmdDeleteTextFile.setToolTip(u"Delete selected text file"_s);
    cmdDeleteTextFile.setFontBold(true);
    for (Control *hidden : std::initializer_list<Control *>{
             &lblWorkServicePerformed, &txtLabor, &txtLaborHolder, &txtPrivateComments, &File1,
             &cmdCopyTextFile, &cmdCreateNewTextFile, &cmdDeleteTextFile, &List1, &Frame10})
        hidden->setVisible(false);
    cmdDelete.setVisible(false);
    cmdDelete.setEnabled(false);
    // Starts the print count at "0".
    txtPrintHowMany.setText(u"0"_s);

    // Vehicle tab.
    Frame2.setBorder(false);
    Frame2.setBackColour(colours::Grey);
    lblEquipmentHeader.setFont(kArial, 9.75, Control::Bold | Control::Italic);
    cmdFindEquipment.setToolTip(u"Find Vehicle"_s);
    cmdFindEquipment.setPicture(standardIcon(QStyle::SP_FileDialogContentsView));
    // The vehicle buttons start hidden. txtEquipmentRecordNumber_Change shows them once the
    // document has a vehicle.
    const std::pair<platform::CommandButton *, QString> vehicleButtons[] = {
        {&cmdEditMeterOnly, u"Edit Odometer"_s},
        {&cmdEditEquipment, u"Edit this Vehicle"_s},
        {&cmdClearTruck, u"Clear Vehicle from the current work order"_s},
        {&cmdCompletePmService, u"Updates the PM Service Schedule"_s}};
    for (const auto &[button, tip] : vehicleButtons) {
        button->setToolTip(tip);
        button->setVisible(false);
    }
    Line7.setForeColour(colours::White);
    for (platform::Label *label :
         {&lblEquipmentHeader, &Label21, &Label22, &Label23, &Label24, &lblEditMeterOnlyLabel})
        label->setForeColour(colours::White);
    for (platform::Label *value :
         {&lblMake, &lblModel, &lblSerial, &lblUnitNumber, &lblHourMeter}) {
        value->setFont(kArial, 12, Control::Bold);
        value->setForeColour(colours::White);
        value->setUseMnemonic(false);
    }
    txtEquipmentRecordNumber.setVisible(false);

    // Preview tab.
    for (platform::Frame *frame : {&Frame7, &Frame4}) {
        frame->setBorder(false);
        frame->setBackColour(colours::Grey);
        frame->setVisible(false);
    }
    for (platform::Label *heading : {&Label52, &Label53, &Label54, &Label11}) {
        heading->setFont(kArial, 12, Control::Bold);
        heading->setForeColour(colours::White);
    }
    for (platform::Line *rule : {&Line1, &Line2, &Line3, &Line4, &Line5})
        rule->setForeColour(colours::White);
    for (platform::Label *caption :
         {&Label9,  &Label36, &Label39, &Label41, &Label40, &Label5,  &Label50, &Label51,
          &Label25, &Label2,  &Label3,  &Label4,  &Label12, &Label29, &Label28, &Label27,
          &Label35, &Label34, &Label30, &Label38, &Label6,  &Label43}) {
        caption->setForeColour(colours::White);
        caption->setWordWrap(false);
    }
    for (platform::Label *value :
         {&lblInvoiceType, &lblInvoiceStatus, &lblInvoiceOpenDate, &lblInvoiceClosedDate,
          &lblDatePaid, &lblTotalSales, &lblCostOfSales, &lblTotalGrossProfit, &lblGPPercent,
          &lblTaxableItems, &lblNonTaxableItems, &lblTotalParts, &lblTaxAmount, &lblInvoiceAmount,
          &lblTotalApplied, &lblBalanceDue, &lblTaxLocationCode}) {
        value->setFontBold(true);
        value->setForeColour(colours::White);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setUseMnemonic(false);
    }
    lblInvoiceAmount.setFontUnderline(true);
    FrameTaxControls.setBorder(false);
    FrameTaxControls.setBackColour(colours::Grey);
    FrameTaxControls.setEnabled(false);
    // The tax figures can be read but not typed into. Grey boxes with light text blend into the
    // grey Preview frame.
    for (platform::TextBox *box :
         {&txtLocalTaxRate, &txtStateTaxRate, &txtTaxState, &txtTotalTaxRate,
          &txtCustomerSalesTaxExemptNumber, &txtCustomerSalesTaxExemptState, &txtLocalTaxAmount,
          &txtStateTaxAmount}) {
        box->setLocked(true);
        box->setBackColour(colours::Grey);
        box->setForeColour(colours::WindowBackground);
    }
    txtTaxState.setAlignment(Qt::AlignCenter);
    for (platform::TextBox *box : {&txtTaxState, &txtTotalTaxRate, &txtCustomerSalesTaxExemptNumber,
                                   &txtCustomerSalesTaxExemptState})
        box->setFontBold(true);
    // Caption-like starting texts for the exempt number and state boxes. writeDocumentBlock
    // empties both boxes.
    txtCustomerSalesTaxExemptNumber.setText(u"Tax Exempt #"_s);
    txtCustomerSalesTaxExemptState.setText(u"Tax Exempt State"_s);
    txtLocalTaxAmount.setVisible(false);
    txtStateTaxAmount.setVisible(false);
    // Defaults the customer to taxable. The non-taxable warning shows only when this text becomes
    // No.
    txtCustomerDefaultTaxableYesNo.setText(u"Yes"_s);
    txtCustomerDefaultTaxableYesNo.setLocked(true);
    txtCustomerDefaultTaxableYesNo.setBackColour(colours::Grey);
    txtCustomerDefaultTaxableYesNo.setForeColour(colours::White);
    txtCustomerDefaultTaxableYesNo.setFontBold(true);
    for (platform::CommandButton *button :
         {&cmdDefaultTaxableYes, &cmdDefaultTaxableNo, &cmdEditTaxRate})
        button->setFont(kSmallFonts, 6.75);
    cmdDefaultTaxableYes.setToolTip(u"Change to Taxable"_s);
    cmdDefaultTaxableNo.setToolTip(u"Change to Non-Taxable"_s);
    cmdDefaultTaxableYes.setVisible(false);
    cmdDefaultTaxableNo.setVisible(false);
    cmdEditTaxRate.setToolTip(u"Edit Tax Rate on this Work Order"_s);
    lblTaxHeader.setFontBold(true);
    lblTaxHeader.setForeColour(colours::White);
    lblNonTaxableWarning.setBackColour(colours::Yellow);
    lblNonTaxableWarning.setForeColour(colours::DarkRed);
    lblNonTaxableWarning.setFont(kArial, 11.25, Control::Bold);
    lblNonTaxableWarning.setAlignment(Qt::AlignCenter);
    lblNonTaxableWarning.setVisible(false);

    // Menus.
    mnuFileConvertEstimateToWorkOrder.setEnabled(false);
    mnuFileDuplicateInvoice.setVisible(false);
    mnuFileDeleteInvoice.setVisible(false);
    mnuFileDeleteInvoice.setEnabled(false);

    // Events.
    lblCurrentDatabase.onClick = [this] { lblCurrentDatabase_Click(); };
    txtInvoiceRecordNumber.onChange = [this] { txtInvoiceRecordNumber_Change(); };
    lblInvoiceNumber.onChange = [this] { lblInvoiceNumber_Change(); };
    lblInvoiceStatus.onChange = [this] { lblInvoiceStatus_Change(); };
    lblInvoiceType.onChange = [this] { lblInvoiceType_Change(); };
    lblBalanceDue.onChange = [this] { lblBalanceDue_Change(); };
    lblCustomerName.onChange = [this] { lblCustomerName_Change(); };
    lblCustomerRecordNumber.onChange = [this] { lblCustomerRecordNumber_Change(); };
    txtEquipmentRecordNumber.onChange = [this] { txtEquipmentRecordNumber_Change(); };
    lblTotalParts.onChange = [this] { lblTotalParts_Change(); };
    // The tab that was left is ignored; SSTab1_Click reads the current tab from the control.
    SSTab1.onClick = [this](int previous) { SSTab1_Click(previous); };
    chkDuplicateInvoice.onClick = [this] { chkDuplicateInvoice_Click(); };

    txtCustomerDefaultTaxableYesNo.onChange = [this] { txtCustomerDefaultTaxableYesNo_Change(); };
    lblTaxAmount.onChange = [this] { lblTaxAmount_Change(); };
    txtTotalTaxRate.onChange = [this] { txtTotalTaxRate_Change(); };
    cmdDefaultTaxableYes.onClick = [this] { cmdDefaultTaxableYes_Click(); };
    cmdDefaultTaxableNo.onClick = [this] { cmdDefaultTaxableNo_Click(); };
    cmdEditTaxRate.onClick = [this] { cmdEditTaxRate_Click(); };
    cmdFakeUpdate.onClick = [this] { cmdFakeUpdate_Click(); };

    txtPartNumber.onChange = [this] { txtPartNumber_Change(); };
    txtPartRecordNumber.onChange = [this] { txtPartRecordNumber_Change(); };
    txtPartNumber.onGotFocus = [this] { txtPartNumber_GotFocus(); };
    txtDescription.onGotFocus = [this] { txtDescription_GotFocus(); };
    txtQty.onGotFocus = [this] { txtQty_GotFocus(); };
    txtCost.onGotFocus = [this] { txtCost_GotFocus(); };
    txtSellRate.onGotFocus = [this] { txtSellRate_GotFocus(); };
    txtLabor.onGotFocus = [this] { txtLabor_GotFocus(); };
    cmdAddPartToInvoice.onClick = [this] { cmdAddPartToInvoice_Click(); };
    cmdUpdate.onClick = [this] { cmdUpdate_Click(); };
    CmdDeletePart.onClick = [this] { CmdDeletePart_Click(); };
    cmdTaxableYesNo.onClick = [this] { cmdTaxableYesNo_Click(); };
    cmdSearchForParts.onClick = [this] { cmdSearchForParts_Click(); };
    DataGridPartsOnInvoice.onRowColChange = [this] { DataGridPartsOnInvoice_RowColChange(); };
    // Enter adds the entry row as a line from the row and the grid only: in a box of the
    // document's header it is no request to add anything.
    setDefaultButtonReach(&Frame6);
    DataGridPartsOnInvoice.onClick = [this] { DataGridPartsOnInvoice_Click(); };
    DataGridPartsOnInvoice.onDblClick = [this] { DataGridPartsOnInvoice_DblClick(); };

    cmdCopyTextFile.onClick = [this] { cmdCopyTextFile_Click(); };
    cmdCreateNewTextFile.onClick = [this] { cmdCreateNewTextFile_Click(); };
    cmdDeleteTextFile.onClick = [this] { cmdDeleteTextFile_Click(); };
    List1.onDblClick = [this] { List1_DblClick(); };
    cmdPrivateComments.onClick = [this] { cmdPrivateComments_Click(); };

    cmdClearInvoice.onClick = [this] { cmdClearInvoice_Click(); };
    cmdSave.onClick = [this] { cmdSave_Click(); };
    cmdParts.onClick = [this] { cmdParts_Click(); };
    cmdRefresh.onClick = [this] { cmdRefresh_Click(); };
    cmdGetParts.onClick = [this] { cmdGetParts_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    cmdGetCurrentInvoice.onClick = [this] { cmdGetCurrentInvoice_Click(); };
    cmdAdd.onClick = [this] { cmdAdd_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    cmdFirstInvoice.onClick = [this] { cmdFirstInvoice_Click(); };
    cmdPreviousInvoice.onClick = [this] { cmdPreviousInvoice_Click(); };
    cmdNextInvoice.onClick = [this] { cmdNextInvoice_Click(); };
    cmdLastInvoice.onClick = [this] { cmdLastInvoice_Click(); };
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
    cmdPrintHeader.onClick = [this] { cmdPrintHeader_Click(); };
    cmdPrintPartNumbersHeader.onClick = [this] { cmdPrintPartNumbersHeader_Click(); };
    cmdMakeAPayment.onClick = [this] { cmdMakeAPayment_Click(); };
    cmdPaymentHistory.onClick = [this] { cmdPaymentHistory_Click(); };
    cmdFindBillToCustomer.onClick = [this] { cmdFindBillToCustomer_Click(); };
    cmdGetShipToCustomer.onClick = [this] { cmdGetShipToCustomer_Click(); };
    cmdFindShipToCustomer.onClick = [this] { cmdFindShipToCustomer_Click(); };
    cmdFindEquipment.onClick = [this] { cmdFindEquipment_Click(); };
    cmdEditEquipment.onClick = [this] { cmdEditEquipment_Click(); };
    cmdEditMeterOnly.onClick = [this] { cmdEditMeterOnly_Click(); };
    cmdClearTruck.onClick = [this] { cmdClearTruck_Click(); };
    cmdOverrideVehicle.onClick = [this] { cmdOverrideVehicle_Click(); };
    cmdCompletePmService.onClick = [this] { cmdCompletePmService_Click(); };

    // Menu entries whose handlers take no arguments are wired from one table, so adding an entry
    // means adding a pair here.
    const std::pair<platform::MenuItem *, void (frmInvoiceHeader::*)()> entries[] = {
        {&mnuFileRetrieveInvoice, &frmInvoiceHeader::mnuFileRetrieveInvoice_Click},
        {&mnuFileOpenInvoices, &frmInvoiceHeader::mnuFileOpenInvoices_Click},
        {&mnuFileInvoiceRegister, &frmInvoiceHeader::mnuFileInvoiceRegister_Click},
        {&mnuFileClearForm, &frmInvoiceHeader::mnuFileClearForm_Click},
        {&mnuFileCloseInvoice, &frmInvoiceHeader::mnuFileCloseInvoice_Click},
        {&mnuFileApplyPayment, &frmInvoiceHeader::mnuFileApplyPayment_Click},
        {&mnuFilePrint, &frmInvoiceHeader::mnuFilePrint_Click},
        {&mnuFileOpenEstimate, &frmInvoiceHeader::mnuFileOpenEstimate_Click},
        {&mnuFileConvertEstimateToWorkOrder,
         &frmInvoiceHeader::mnuFileConvertEstimateToWorkOrder_Click},
        {&mnuFileEstimates, &frmInvoiceHeader::mnuFileEstimates_Click},
        {&mnuFileReOpen, &frmInvoiceHeader::mnuFileReOpen_Click},
        {&mnuFileEditDatesOnClosedInvoice,
         &frmInvoiceHeader::mnuFileEditDatesOnClosedInvoice_Click},
        {&mnuFileDuplicateInvoice, &frmInvoiceHeader::mnuFileDuplicateInvoice_Click},
        {&mnuFileDeleteInvoice, &frmInvoiceHeader::mnuFileDeleteInvoice_Click},
        {&mnuFileBackUp, &frmInvoiceHeader::mnuFileBackUp_Click},
        {&mnuFileExit, &frmInvoiceHeader::mnuFileExit_Click},
        {&mnuFileSearchForCustomer, &frmInvoiceHeader::mnuFileSearchForCustomer_Click},
        {&mnuFileFindEquipment, &frmInvoiceHeader::mnuFileFindEquipment_Click},
        {&mnuFileSearchInvoices, &frmInvoiceHeader::mnuFileSearchInvoices_Click},
        {&mnuFileFindPms, &frmInvoiceHeader::mnuFileFindPms_Click},
        {&mnuFileParts, &frmInvoiceHeader::mnuFileParts_Click},
        {&mnuFileSetupItems, &frmInvoiceHeader::mnuFileSetupItems_Click},
        {&mnuFileSetupCustomers, &frmInvoiceHeader::mnuFileSetupCustomers_Click},
        {&mnuFileSetupEquipment, &frmInvoiceHeader::mnuFileSetupEquipment_Click},
        {&mnuFileSetupSalesTaxTables, &frmInvoiceHeader::mnuFileSetupSalesTaxTables_Click},
        {&mnuFileCustomizeSetup, &frmInvoiceHeader::mnuFileCustomizeSetup_Click},
        {&mnuFileReportCustomerList, &frmInvoiceHeader::mnuFileReportCustomerList_Click},
        {&mnuFileEquipmentList, &frmInvoiceHeader::mnuFileEquipmentList_Click},
        {&mnuFileWarehousePartsList, &frmInvoiceHeader::mnuFileWarehousePartsList_Click},
        {&mnuFileSales, &frmInvoiceHeader::mnuFileSales_Click},
        {&mnuFileSalesTaxReport, &frmInvoiceHeader::mnuFileSalesTaxReport_Click},
        {&mnuFileRetrieve, &frmInvoiceHeader::mnuFileRetrieve_Click},
        {&mnuFileWIP, &frmInvoiceHeader::mnuFileWIP_Click},
        {&mnuFileRegister, &frmInvoiceHeader::mnuFileRegister_Click},
        {&mnuFileClear, &frmInvoiceHeader::mnuFileClear_Click},
        {&mnuFileCloseWorkOrder, &frmInvoiceHeader::mnuFileCloseWorkOrder_Click},
        {&mnuFileClose, &frmInvoiceHeader::mnuFileClose_Click},
        {&mnuFilePayment, &frmInvoiceHeader::mnuFilePayment_Click},
    };
    for (const auto &[entry, member] : entries)
        entry->onClick = [this, member = member] { (this->*member)(); };
    // Wired on its own, outside the table, and to the same effect.
    mnuFileNewWorkOrder.onClick = [this] { mnuFileNewWorkOrder_Click(); };
}

QString frmInvoiceHeader::connectionString() const
{
    // The setup window's connection text is read on every call, so a changed connection is used at
    // the next query without reopening this window.
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

void frmInvoiceHeader::Form_Load()
{
    // The grid's data control gets its connection before any clearing, because the clear below
    // runs cmdGetParts_Click and cmdRefresh_Click.
    AdodcPartsOnInvoice.setConnectionString(connectionString());
    setTop(0);
    SSTab1.setTab(0);
    mnuFileDeleteInvoice.setEnabled(false);

    // mnuFileClearForm_Click runs cmdClearInvoice_Click again. Together they leave an empty window
    // with its panels shown and focus placed for typing.
    cmdClearInvoice_Click();
    mnuFileClearForm_Click();
    Form_Resize();
    fillSnippetList(false);
}

void frmInvoiceHeader::Form_Resize()
{
    // The size is fixed; whatever asked for another one gets this one back.
    setClientSize(11370, 7605);
}

void frmInvoiceHeader::Form_Unload(bool &cancel)
{
    // Text typed into the document whose save fails keeps the program running, and the text,
    // as Exit does: the save's box is the close's last word.
    if (!typedTextSavedFirst() || !privateCommentsStoredBeforeEnd()) {
        cancel = true;
        return;
    }
    // The save runs before the program ends, so the shown document is written on every close that
    // gets this far.
    cmdSave_Click();
    platform::endProgram();
}

void frmInvoiceHeader::chkDuplicateInvoice_Click()
{
    // Only a change to checked (value 1) shows the note; unchecking is silent.
    if (chkDuplicateInvoice.value() != 1)
        return;
    platform::msgBox(
        u"NOTE:  When ''Duplicate'' is checked, and you close the Work Order, a new Work Order "
        "will automatically be created with the same ''Bill To'' and ''Ship To'' and ''Misc "
        "Comments'' that are on this work order.  (Note: It will NOT copy the ''Items'' sold)."
        "\r\n\r\nTo Duplicate this Work Order, Click [F7 Close] to close this work order and a "
        "new Work Order will be automatically created.\r\n\r\nThis process is intended for use "
        "when you have the same recurring customer invoice information each month."_s,
        platform::OkOnly, u"Duplicate the current Work Order"_s);
}

void frmInvoiceHeader::setPanelsVisible(bool visible)
{
    for (Control *panel :
         std::initializer_list<Control *>{&Frame5, &SSTab1, &Frame1, &Frame3, &Frame8, &lblTotal})
        panel->setVisible(visible);
    // Focus moves only when the panels appear, since a hidden control cannot take it.
    if (visible)
        focusForTyping();
}

void frmInvoiceHeader::focusOnOpening()
{
    focusForTyping();
}

// ---- Display rules ---------------------------------------------------------------------

void frmInvoiceHeader::setDocumentAreaVisible(bool visible)
{
    for (Control *control : std::initializer_list<Control *>{
             &Frame6, &txtLabor, &cmdCreateNewTextFile, &cmdDeleteTextFile, &cmdCopyTextFile,
             &List1, &Frame7, &Frame4, &lblWorkServicePerformed, &cmdDefaultTaxableYes,
             &cmdDefaultTaxableNo})
        control->setVisible(visible);
}

void frmInvoiceHeader::setDocumentCommandsEnabled(bool enabled)
{
    for (Control *control : std::initializer_list<Control *>{
             &cmdSave, &cmdFakeUpdate, &cmdPrint, &cmdPrivateComments, &cmdParts, &cmdDelete,
             &Frame2, &cmdEditMeterOnly, &cmdEditEquipment, &cmdClearTruck, &cmdCompletePmService,
             &cmdFindEquipment, &cmdOverrideVehicle, &Frame1, &cmdEditTaxRate})
        control->setEnabled(enabled);
}

void frmInvoiceHeader::setEditCommandsEnabled(bool enabled)
{
    for (Control *control : std::initializer_list<Control *>{
             &cmdCopyTextFile, &cmdCreateNewTextFile, &cmdDeleteTextFile, &List1,
             &cmdDefaultTaxableYes, &cmdDefaultTaxableNo, &cmdFindBillToCustomer,
             &cmdGetShipToCustomer})
        control->setEnabled(enabled);
}

// Save, the quiet save (cmdFakeUpdate) and tax-rate editing are enabled and disabled together,
// always as one group.
void frmInvoiceHeader::setUpdateCommandsEnabled(bool enabled)
{
    cmdSave.setEnabled(enabled);
    cmdFakeUpdate.setEnabled(enabled);
    cmdEditTaxRate.setEnabled(enabled);
}

void frmInvoiceHeader::setLookGroupColour(Colour colour)
{
    for (Control *control : std::initializer_list<Control *>{
             &txtCustomerName, &txtCustomerAddress1, &txtCustomerAddress2, &txtCustomerCity,
             &txtCustomerState, &txtCustomerZip, &txtCustomerPhoneNumber, &txtCustomerFaxNumber,
             &txtCustomerContactName, &txtShipVia, &txtCustomerPurchaseOrder, &txtLabor, &List1})
        control->setBackColour(colour);
}

void frmInvoiceHeader::txtInvoiceRecordNumber_Change()
{
    // An empty record number means no document. The document's area and commands are hidden or
    // disabled, and Add is enabled instead.
    const bool shown = !txtInvoiceRecordNumber.text().isEmpty();
    setDocumentAreaVisible(shown);
    setDocumentCommandsEnabled(shown);
    cmdAdd.setEnabled(!shown);
    mnuFileDeleteInvoice.setEnabled(!lblInvoiceNumber.caption().isEmpty());
    // A closed document can be viewed but not updated. This reads the status caption as it stands
    // at this change, so when the status caption changes later, lblInvoiceStatus_Change sets these
    // commands again.
    setUpdateCommandsEnabled(lblInvoiceStatus.caption() != qm::kStatusClosed);
}

void frmInvoiceHeader::lblInvoiceNumber_Change()
{
    // Record stepping, close and delete all need a document number. An empty number also drops the
    // click tooltip that lblInvoiceType_Change may have set.
    const bool numbered = !lblInvoiceNumber.caption().isEmpty();
    cmdPreviousInvoice.setEnabled(numbered);
    cmdNextInvoice.setEnabled(numbered);
    mnuFileCloseInvoice.setEnabled(numbered);
    mnuFileClose.setEnabled(numbered);
    mnuFileDeleteInvoice.setEnabled(numbered);
    if (!numbered)
        lblInvoiceNumber.setToolTip(QString());
    lblInvoiceNumber.setVisible(numbered);
    // The window caption changes only when the type and number give one; otherwise the previous
    // caption stays.
    if (const auto caption =
            qm::windowCaptionFor(lblInvoiceType.caption(), lblInvoiceNumber.caption()))
        setCaption(*caption);
    lblClosedInvoice.setVisible(lblInvoiceStatus.caption() == qm::kStatusClosed);
}

void frmInvoiceHeader::lblInvoiceStatus_Change()
{
    const QString status = lblInvoiceStatus.caption();
    // No status counts as locked just like Closed. An empty window therefore gets the locked look
    // and disabled edit commands, and also shows the closed badge.
    const bool locked = status.isEmpty() || status == qm::kStatusClosed;
    setEditCommandsEnabled(!locked);
    lblClosedInvoice.setVisible(locked);
    if (locked) {
        mnuFileCloseInvoice.setEnabled(false);
        mnuFileClose.setEnabled(false);
    } else if (!lblInvoiceNumber.caption().isEmpty()) {
        mnuFileCloseInvoice.setEnabled(true);
        mnuFileClose.setEnabled(true);
    }
    setLookGroupColour(locked ? colours::ButtonFace : colours::WindowBackground);
    const bool estimate = lblInvoiceType.caption() == qm::kTypeEstimate;
    // The frame and Parts captions set here and in lblInvoiceType_Change overwrite each other.
    // Whichever of the two labels changes last decides, so a closed document reads "Invoice
    // Number" only if its status arrives after its type.
    if (locked) {
        Frame8.setCaption(u"Invoice Number"_s);
        cmdParts.setCaption(u"Parts On Invoice"_s);
    } else {
        Frame8.setCaption(estimate ? u"Estimate Number"_s : u"Work Order Number"_s);
        cmdParts.setCaption(estimate ? u"Parts on Estimate"_s : u"Parts on Work Order"_s);
    }
    setUpdateCommandsEnabled(status != qm::kStatusClosed);
}

void frmInvoiceHeader::lblInvoiceType_Change()
{
    const QString type = lblInvoiceType.caption();
    const auto caption = qm::windowCaptionFor(type, lblInvoiceNumber.caption());
    // A type windowCaptionFor does not know stops here, before any caption or menu is touched.
    if (!caption)
        return; // an unknown type changes nothing
    setCaption(*caption);
    lblInvoiceNumber.setToolTip(
        type == qm::kTypeInvoice ? u"Click to edit dates of this closed invoice"_s : QString());
    mnuFileConvertEstimateToWorkOrder.setEnabled(type == qm::kTypeEstimate);
    Frame8.setCaption(*qm::numberFrameCaptionFor(type));
    cmdParts.setCaption(type == qm::kTypeInvoice    ? u"Parts on Invoice"_s
                        : type == qm::kTypeEstimate ? u"Parts on Estimate"_s
                                                    : u"Parts on Work Order"_s);
    lblEstimate.setVisible(type == qm::kTypeEstimate);
    // The payment button's caption changes only when the rule gives one, so an empty caption keeps
    // the last one set.
    const qm::PaymentButtonLook payments = *qm::paymentButtonFor(type);
    cmdMakeAPayment.setEnabled(payments.enabled);
    if (!payments.caption.isEmpty())
        cmdMakeAPayment.setCaption(payments.caption);
}

void frmInvoiceHeader::lblBalanceDue_Change()
{
    const QString balance = lblBalanceDue.caption();
    // The badge is hidden first so that a balance needing no badge leaves none from the former
    // document.
    lblPaymentStatus.setVisible(false);
    // A paid balance is drawn in the window background colour and any other balance in yellow. An
    // empty or paid balance leaves the payment button plain, and any amount owing turns it yellow.
    lblBalanceDue.setForeColour(balance == qm::kPaidBalance ? colours::WindowBackground
                                                            : colours::Yellow);
    cmdMakeAPayment.setBackColour(
        balance.isEmpty() || balance == qm::kPaidBalance ? colours::ButtonFace : colours::Yellow);
    const qm::PaymentBadge badge =
        qm::paymentBadgeFor(lblInvoiceStatus.caption(), balance, lblDatePaid.caption());
    if (!badge.visible)
        return;
    lblPaymentStatus.setCaption(badge.caption);
    lblPaymentStatus.setForeColour(badge.colour);
    lblPaymentStatus.setVisible(true);
}

void frmInvoiceHeader::lblCustomerName_Change()
{
    const QString name = lblCustomerName.caption();
    lblCustomerName.setFontBold(true);
    lblCustomerName.setForeColour(name == qm::kBillToPlaceholder ? colours::DarkRed
                                                                 : colours::ButtonText);
    // Five menu entries take their captions by position from customerMenuCaptions, so its list
    // must hold at least five. at() on a shorter list is out of range.
    const QStringList captions = qm::customerMenuCaptions(name);
    platform::MenuItem *entries[] = {&mnuFileOpenInvoices, &mnuFileInvoiceRegister,
                                     &mnuFileApplyPayment, &mnuFileSales, &mnuFileEstimates};
    for (int i = 0; i < 5; ++i)
        entries[i]->setCaption(captions.at(i));
}

void frmInvoiceHeader::lblCustomerRecordNumber_Change()
{
    // The payment frame and the payment history need a bill-to customer. The parts list is
    // refreshed on every change of customer, including the clear to none.
    const bool customer = !lblCustomerRecordNumber.caption().isEmpty();
    Frame4.setEnabled(customer);
    cmdPaymentHistory.setEnabled(customer);
    cmdParts_Click();
}

void frmInvoiceHeader::txtEquipmentRecordNumber_Change()
{
    // The edit, meter, clear and PM buttons appear only while the document has a vehicle record
    // number.
    const bool vehicle = !txtEquipmentRecordNumber.text().isEmpty();
    for (Control *button : std::initializer_list<Control *>{&cmdEditEquipment, &cmdEditMeterOnly,
                                                            &cmdClearTruck, &cmdCompletePmService})
        button->setVisible(vehicle);
}

void frmInvoiceHeader::lblTotalParts_Change()
{
    // The preview's total sales mirrors the parts total. For "125.00" the subtotal label reads
    // "Sub Total     $125.00".
    lblTotalSales.setCaption(lblTotalParts.caption());
    lblTotal.setCaption(u"Sub Total     $"_s + lblTotalParts.caption());
}

void frmInvoiceHeader::SSTab1_Click(int)
{
    // Tabs 0 to 3 (Items, Misc, Vehicle, Preview) each put focus on their first working control.
    // Any other index leaves focus where it is.
    switch (SSTab1.tab()) {
    case 0:
        txtPartNumber.setFocus();
        break;
    case 1:
        txtLabor.setFocus();
        break;
    case 2:
        cmdFindEquipment.setFocus();
        break;
    case 3:
        cmdPaymentHistory.setFocus();
        break;
    }
}

// ---- The tax block -------------------------------------------------------------------------

void frmInvoiceHeader::cmdDefaultTaxableYes_Click()
{
    // The choice is stored at once: the save follows the text change, whose handler has already
    // hidden the non-taxable warning.
    txtCustomerDefaultTaxableYesNo.setText(QString(qm::kYes));
    cmdSave_Click();
}

void frmInvoiceHeader::cmdDefaultTaxableNo_Click()
{
    // Setting No shows the non-taxable warning through the text's change handler before the save
    // stores it.
    txtCustomerDefaultTaxableYesNo.setText(QString(qm::kNo));
    cmdSave_Click();
}

bool frmInvoiceHeader::cmdFakeUpdate_Click(const std::function<void()> &sayVehicleChanged,
                                           const QString &storedBefore)
{
    // Apostrophes are removed from the ship-to name before it is stored, the same as a vehicle's
    // make and model lose theirs.
    txtCustomerName.setText(qm::removeApostrophes(txtCustomerName.text()));
    // "Updated" only for a document that was really written; a failed save has said why.
    if (!saveShownDocument(nullptr, sayVehicleChanged, {}, storedBefore))
        return false;
    // The "Updated" flash comes only after a save that returned true.
    DiaUpdated::flash();
    return true;
}

void frmInvoiceHeader::txtCustomerDefaultTaxableYesNo_Change()
{
    lblNonTaxableWarning.setVisible(txtCustomerDefaultTaxableYesNo.text() == qm::kNo);
}

void frmInvoiceHeader::lblTaxAmount_Change()
{
    lblNonTaxableWarning.setVisible(false);
    // The warning's visibility is decided by the rule over the tax amount and the record number
    // alone, whatever the default-taxable text showed before.
    lblNonTaxableWarning.setVisible(
        qm::nonTaxableBannerByAmount(lblTaxAmount.caption(), txtInvoiceRecordNumber.text()));
}

void frmInvoiceHeader::txtTotalTaxRate_Change()
{
    // The tax header caption comes from the total rate text. writeDocumentBlock resets it to "Tax
    // Amount" after emptying the rate.
    lblTaxHeader.setCaption(qm::taxHeaderFor(txtTotalTaxRate.text()));
}

// ---- Clearing ------------------------------------------------------------------------------

void frmInvoiceHeader::writeDocumentBlock()
{
    // The loaded key, row and shown snapshot are forgotten before any control is emptied. Each
    // emptied text then runs its change handler as wired in the constructor: the empty record
    // number hides the document area, the empty customer record number refreshes the parts, and
    // the empty status locks the edit commands.
    loadedKey_.clear();
    loadedRow_ = {};
    shown_.forget();
    // The record number is emptied while the former status caption is still set, so
    // txtInvoiceRecordNumber_Change may enable the update commands.
    // setUpdateCommandsEnabled(false) at the end turns them off again.
    txtInvoiceRecordNumber.setText(QString());
    lblInvoiceNumber.setCaption(QString());
    txtCustomerRecordNumber.setText(QString());
    txtCustomerAccountNumber.setText(QString());
    for (platform::TextBox *box :
         {&txtCustomerName, &txtCustomerAddress1, &txtCustomerAddress2, &txtCustomerCity,
          &txtCustomerState, &txtCustomerZip, &txtCustomerPhoneNumber, &txtCustomerFaxNumber,
          &txtCustomerContactName})
        box->setText(QString());
    for (platform::Label *label :
         {&lblCustomerRecordNumber, &lblCustomerAccountNumber, &lblCustomerName,
          &lblCustomerAddress1, &lblCustomerAddress2, &lblCustomerCity, &lblCustomerState,
          &lblCustomerZip, &lblCustomerPhoneNumber, &lblCustomerFaxNumber, &lblCustomerContact})
        label->setCaption(QString());
    txtCustomerPurchaseOrder.setText(QString());
    txtShipVia.setText(QString());
    txtEquipmentRecordNumber.setText(QString());
    for (platform::Label *label : {&lblMake, &lblModel, &lblSerial, &lblUnitNumber})
        label->setCaption(QString());
    txtLabor.setText(QString());
    lblInvoiceType.setCaption(QString());
    lblInvoiceStatus.setCaption(QString());
    for (platform::Label *label : {&lblInvoiceOpenDate, &lblInvoiceClosedDate, &lblTotalApplied})
        label->setCaption(QString());
    for (platform::TextBox *box :
         {&txtCustomerDefaultTaxableYesNo, &txtCustomerSalesTaxExemptNumber,
          &txtCustomerSalesTaxExemptState})
        box->setText(QString());
    chkDuplicateInvoice.setValue(0);
    // The money figures return to "0.00" rather than empty. Setting the tax amount re-runs the
    // non-taxable banner rule with the now empty record number.
    for (platform::Label *label :
         {&lblTotalParts, &lblCostOfSales, &lblTotalGrossProfit, &lblGPPercent, &lblTaxableItems,
          &lblNonTaxableItems, &lblTaxAmount, &lblInvoiceAmount})
        label->setCaption(u"0.00"_s);
    for (platform::TextBox *box : {&txtLocalTaxRate, &txtStateTaxRate, &txtLocalTaxAmount,
                                   &txtStateTaxAmount, &txtTaxState, &txtTotalTaxRate})
        box->setText(QString());
    lblHourMeter.setCaption(QString());
    lblTaxHeader.setCaption(u"Tax Amount"_s);
    for (platform::Label *label :
         {&lblTaxLocationCode, &lblDatePaid, &lblBalanceDue, &lblStatusFlag})
        label->setCaption(QString());
    cmdPrivateComments.setBackColour(colours::ButtonFace);
    txtPrivateComments.setText(QString());
    // Frames and vehicle buttons that a closed document may have disabled are enabled again, ready
    // for the next document.
    for (Control *control : std::initializer_list<Control *>{
             &Frame1, &Frame3, &Frame4, &Frame2, &cmdEditMeterOnly, &cmdEditEquipment,
             &cmdClearTruck, &cmdCompletePmService, &cmdFindEquipment, &cmdOverrideVehicle})
        control->setEnabled(true);
    txtLabor.setLocked(false);
    chkDuplicateInvoice.setVisible(false);
    // Last, so that it wins over whatever the change handlers above enabled while the texts were
    // being emptied.
    setUpdateCommandsEnabled(false);
    mnuFileDeleteInvoice.setCaption(u"Delete Invoice"_s);
    mnuFileDeleteInvoice.setEnabled(false);
    mnuFileReOpen.setEnabled(false);
    mnuFileEditDatesOnClosedInvoice.setEnabled(false);
}

void frmInvoiceHeader::cmdClearInvoice_Click()
{
    // Hidden before and after the clear, because emptying the status inside writeDocumentBlock
    // counts as locked in lblInvoiceStatus_Change and shows the closed badge again.
    lblClosedInvoice.setVisible(false);
    writeDocumentBlock();
    cmdGetParts_Click();
    cmdRefresh_Click();
    lblClosedInvoice.setVisible(false);
}

void frmInvoiceHeader::mnuFileClearForm_Click()
{
    // The panels are hidden while everything is emptied and shown again at the end; showing them
    // puts the focus in place for typing.
    setPanelsVisible(false);
    cmdClearInvoice_Click();
    cmdParts_Click();
    txtSearchBillToAccountNumber.setText(QString());
    txtSearchShipToAccountNumber.setText(QString());
    lblClosedInvoice.setVisible(false);
    // A second pass after cmdParts_Click, so that nothing the parts refresh wrote is left showing.
    writeDocumentBlock();
    // The empty status has disabled the find buttons through setEditCommandsEnabled(false). A
    // cleared window still has to let the user pick a bill-to and ship-to customer, so both are
    // enabled again here.
    cmdFindBillToCustomer.setEnabled(true);
    cmdGetShipToCustomer.setEnabled(true);
    setPanelsVisible(true);
}

void frmInvoiceHeader::clearForAnotherBusiness()
{
    // A lock on the new database would otherwise show that item, with its number and price of
    // the former business, for a line of this one.
    lastFound_.reset();
    entryRowCopyOf_.clear();
    entryRowCopy_.forget();
    mnuFileClearForm_Click();
}

void frmInvoiceHeader::mnuFileClear_Click()
{
    // Another menu entry for the same full clear.
    mnuFileClearForm_Click();
}
