#pragma once

#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/menus.h"
#include "platform/printerdialog.h"

#include "documents/documentsave.h"
#include "documents/documentstore.h"
#include "documents/documenttotals.h"
#include "shared/counters.h"
#include "shared/recordmerge.h"
#include "window/workorderrules.h"

class frmEquipment;
namespace qm {
struct VehicleRecord;
}

// The work-order window: the program's main window and the holder of the shown document.
// Its controls are the document's fields; other windows read and write them directly and
// run its members as routines. It lives for the whole run; closing it saves and ends (it stays
// where text typed into the document cannot be saved, which is said).
//
//     frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
//     if (!main.openDocument(key))   // the open-a-document protocol
//         return;                    // typed comments could not be saved: stay
//
// Places are in twips. Change rules run inside the statement that changes a value (see
// controls.h); the window's look follows from them.
class frmInvoiceHeader : public platform::Form
{
public:
    frmInvoiceHeader();

    // Window size as the user sees it, outer, in twips; Form_Resize puts it back.
    static constexpr int kWidth = 11520;
    static constexpr int kHeight = 8445;

    // ---- Top line -------------------------------------------------------------------
    platform::Label lblCurrentDatabase{
        this, {240, 60, 3000, 255}, QStringLiteral("Default Database \"Quillmere.mdb\"")};
    platform::Label lblEstimate{this, {8520, 60, 2775, 345}, QStringLiteral("E S T I M A T E")};

    // ---- Frame "Bill To" --------------------------------------------------------------
    platform::Frame Frame3{this, {120, 360, 3495, 2895}, QStringLiteral("Bill To")};
    platform::CommandButton cmdFindBillToCustomer{&Frame3, {240, 240, 375, 375}};
    platform::Label lblCustomerName{&Frame3, {240, 720, 3135, 255}};
    platform::Label lblCustomerAddress1{&Frame3, {240, 960, 3135, 255}};
    platform::Label lblCustomerAddress2{&Frame3, {240, 1200, 3135, 255}};
    platform::Label lblCustomerCity{&Frame3, {240, 1440, 1815, 255}};
    platform::Label lblCustomerState{&Frame3, {2040, 1440, 495, 255}};
    platform::Label lblCustomerZip{&Frame3, {2520, 1440, 855, 255}};
    platform::Label lblCustomerPhoneNumber{&Frame3, {240, 1680, 3135, 255}};
    platform::Label lblCustomerFaxNumber{&Frame3, {240, 1920, 3135, 255}};
    platform::Label lblCustomerContact{&Frame3, {240, 2160, 3135, 255}};
    platform::Label Label31{&Frame3, {240, 2580, 1335, 255}, QStringLiteral("Purchase Order#")};
    platform::TextBox txtCustomerPurchaseOrder{&Frame3, {1560, 2520, 1815, 285}};
    platform::Label Label1{&Frame3, {1200, 360, 795, 255}, QStringLiteral("Account #")};
    platform::Label lblCustomerAccountNumber{&Frame3, {2040, 360, 1335, 255}};
    platform::Label lblCustomerRecordNumber{
        &Frame3, {60, 540, 1455, 255}, QStringLiteral("CustRecordNumber")};
    platform::TextBox txtSearchBillToAccountNumber{&Frame3, {2040, 120, 1335, 285}};

    // ---- Frame "Ship To" --------------------------------------------------------------
    platform::Frame Frame1{this, {3720, 360, 4695, 2895}, QStringLiteral("Ship To")};
    platform::CommandButton cmdGetShipToCustomer{&Frame1, {960, 240, 375, 375}};
    platform::Label Label14{&Frame1, {0, 750, 915, 255}, QStringLiteral("Cust Name")};
    platform::TextBox txtCustomerName{&Frame1, {960, 720, 3615, 285}};
    platform::Label Label15{&Frame1, {0, 990, 915, 255}, QStringLiteral("Address 1")};
    platform::TextBox txtCustomerAddress1{&Frame1, {960, 960, 3615, 285}};
    platform::Label Label16{&Frame1, {0, 1230, 915, 255}, QStringLiteral("Address 2")};
    platform::TextBox txtCustomerAddress2{&Frame1, {960, 1200, 3615, 285}};
    platform::Label Label19{&Frame1, {0, 1470, 915, 255}, QStringLiteral("City,St,Zip")};
    platform::TextBox txtCustomerCity{&Frame1, {960, 1440, 2055, 285}};
    platform::TextBox txtCustomerState{&Frame1, {3000, 1440, 495, 285}};
    platform::TextBox txtCustomerZip{&Frame1, {3480, 1440, 1095, 285}};
    platform::Label Label18{&Frame1, {0, 1710, 915, 255}, QStringLiteral("Phone")};
    platform::TextBox txtCustomerPhoneNumber{&Frame1, {960, 1680, 3615, 285}};
    platform::Label Label20{&Frame1, {0, 1950, 915, 255}, QStringLiteral("Fax")};
    platform::TextBox txtCustomerFaxNumber{&Frame1, {960, 1920, 3615, 285}};
    platform::Label Label17{
        &Frame1, {240, 2160, 630, 675}, QStringLiteral("Contact        Ship Via")};
    platform::TextBox txtCustomerContactName{&Frame1, {960, 2160, 3615, 285}};
    platform::TextBox txtShipVia{&Frame1, {960, 2520, 1935, 285}};
    platform::Label Label13{&Frame1, {2400, 390, 795, 255}, QStringLiteral("Account #")};
    platform::TextBox txtCustomerAccountNumber{&Frame1, {3240, 360, 1335, 285}};
    platform::TextBox txtCustomerRecordNumber{&Frame1, {1380, 480, 1335, 285}};
    platform::TextBox txtSearchShipToAccountNumber{&Frame1, {3240, 120, 1335, 285}};
    platform::CommandButton cmdFindShipToCustomer{&Frame1, {0, 1680, 375, 375}};
    platform::Label lblStatusFlag{&Frame1, {2760, 480, 1815, 255}};

    // ---- Frame "Work Order Number" ------------------------------------------------------
    platform::Frame Frame8{this, {8520, 360, 2775, 1125}, QStringLiteral("Work Order Number")};
    platform::TextBox txtInvoiceRecordNumber{&Frame8, {480, 0, 1095, 285}};
    platform::Label lblInvoiceNumber{&Frame8, {60, 300, 1455, 275}, QStringLiteral("0000000")};
    platform::Label lblClosedInvoice{&Frame8, {1560, 300, 1155, 270}, QStringLiteral("CLOSED")};
    platform::Label lblPaymentStatus{&Frame8, {1560, 600, 1125, 465}};
    platform::CheckBox chkDuplicateInvoice{
        &Frame8, {1680, 180, 1005, 195}, QStringLiteral("Duplicate")};
    platform::CommandButton cmdFirstInvoice{&Frame8, {60, 660, 375, 375}, QStringLiteral("<<")};
    platform::CommandButton cmdPreviousInvoice{&Frame8, {420, 660, 375, 375}, QStringLiteral("<")};
    platform::CommandButton cmdNextInvoice{&Frame8, {780, 660, 375, 375}, QStringLiteral(">")};
    platform::CommandButton cmdLastInvoice{&Frame8, {1140, 660, 375, 375}, QStringLiteral(">>")};

    // ---- Frame "Options" ----------------------------------------------------------------
    platform::Frame Frame5{this, {8520, 1500, 2775, 1755}, QStringLiteral("Options")};
    platform::CommandButton cmdAdd{
        &Frame5, {60, 240, 855, 795}, QStringLiteral("Open New Work Order")};
    platform::CommandButton cmdPrint{&Frame5, {960, 240, 855, 795}, QStringLiteral("Print")};
    platform::CommandButton cmdFakeUpdate{&Frame5, {1860, 240, 855, 795}, QStringLiteral("Update")};
    platform::CommandButton cmdPrivateComments{
        &Frame5, {60, 1080, 855, 615}, QStringLiteral("Private")};
    platform::CommandButton cmdMakeAPayment{
        &Frame5, {960, 1080, 855, 615}, QStringLiteral("Payments on this Invoice")};
    platform::CommandButton cmdPaymentHistory{
        &Frame5, {1860, 1080, 855, 615}, QStringLiteral("Customer Payment History")};
    platform::CommandButton cmdSave{&Frame5, {1380, 60, 855, 255}, QStringLiteral("Update")};
    platform::CommandButton cmdParts{
        &Frame5, {0, 0, 855, 255}, QStringLiteral("Parts On Work Order")};

    // ---- Frame "Hidden" (never shown): callable buttons and keys ------------------------
    platform::Frame Frame9{this, {0, 0, 3000, 1500}, QStringLiteral("Hidden")};
    platform::CommandButton cmdRefresh{&Frame9, {120, 240, 855, 255}, QStringLiteral("Refresh")};
    platform::CommandButton cmdGetParts{&Frame9, {120, 540, 855, 255}, QStringLiteral("Get Parts")};
    platform::CommandButton cmdMainMenu{&Frame9, {120, 840, 855, 255}};
    platform::TextBox txtInvoiceNumber{&Frame9, {1080, 240, 1335, 285}};
    platform::TextBox txtPartsOnInvoiceRecordNumber{&Frame9, {1080, 540, 1335, 285}};
    platform::Label lblInvoiceNumberHeader{
        &Frame9, {1080, 840, 1335, 255}, QStringLiteral("Work Order #")};

    // The printer dialog of the printout.
    platform::PrinterDialog CommonDialog1;

    // ---- The tab control ------------------------------------------------------------------
    platform::TabControl SSTab1{this,
                                {60, 3480, 11265, 4095},
                                {QStringLiteral("Items"), QStringLiteral("Misc"),
                                 QStringLiteral("Vehicle"), QStringLiteral("Preview")}};

    // Tab 0 "Items": the entry row, its buttons and the item grid.
    platform::Frame Frame6{SSTab1.page(0), {60, 420, 11115, 3375}};
    platform::Label lblDescription{
        &Frame6, {420, 240, 5000, 255}, QStringLiteral("Enter Item                  Description")};
    platform::Label lblQty{
        &Frame6, {5580, 240, 1575, 255}, QStringLiteral("   Qty       Cost Each")};
    platform::Label lblSellRate{
        &Frame6, {7200, 240, 2000, 255}, QStringLiteral("Sell Rate        Total")};
    platform::Label lblPartNumber{
        &Frame6, {1260, 0, 2000, 255}, QStringLiteral("Part # Not on System")};
    platform::CommandButton cmdSearchForParts{&Frame6, {0, 60, 375, 375}};
    platform::TextBox txtPartRecordNumber{&Frame6, {2460, 60, 1095, 285}};
    platform::TextBox txtPartNumber{&Frame6, {0, 480, 1935, 285}};
    platform::TextBox txtDescription{&Frame6, {1920, 480, 3615, 285}};
    platform::TextBox txtQty{&Frame6, {5520, 480, 675, 285}};
    platform::TextBox txtCost{&Frame6, {6180, 480, 975, 285}};
    platform::TextBox txtSellRate{&Frame6, {7140, 480, 1035, 285}};
    platform::TextBox txtTotal{&Frame6, {8160, 480, 1035, 285}};
    platform::TextBox txtTaxableYesNo{&Frame6, {9180, 480, 435, 285}};
    platform::CommandButton cmdTaxableYesNo{&Frame6, {9180, 180, 435, 255}, QStringLiteral("Tax")};
    platform::CommandButton cmdAddPartToInvoice{
        &Frame6, {10260, 60, 735, 915}, QStringLiteral("Add Item")};
    platform::CommandButton cmdUpdate{
        &Frame6, {10260, 1080, 735, 915}, QStringLiteral("Update Item")};
    platform::CommandButton CmdDeletePart{
        &Frame6, {10260, 2100, 735, 915}, QStringLiteral("Remove Item")};
    platform::Adodc AdodcPartsOnInvoice;
    platform::DataGrid DataGridPartsOnInvoice{&Frame6, {0, 840, 10155, 2175}, &AdodcPartsOnInvoice};
    platform::Label lblTotal{&Frame6, {8670, 3060, 1485, 255}, QStringLiteral("$0.00")};

    // Tab 1 "Misc": the labour and comments text and the comment snippets.
    platform::Label lblWorkServicePerformed{
        SSTab1.page(1),
        {180, 600, 5000, 255},
        QStringLiteral("Misc Comments, Labor and Services Performed:")};
    platform::TextBox txtLabor{SSTab1.page(1),
                               {180, 840, 8055, 2835},
                               platform::TextBox::MultiLine,
                               platform::TextBox::Vertical};
    platform::TextBox txtLaborHolder{
        SSTab1.page(1), {2580, 360, 855, 285}, platform::TextBox::MultiLine};
    platform::TextBox txtPrivateComments{
        SSTab1.page(1), {3480, 360, 855, 285}, platform::TextBox::MultiLine};
    platform::FileListBox File1{SSTab1.page(1), {8580, 360, 855, 285}, QStringLiteral("*.txt*")};
    platform::CommandButton cmdCopyTextFile{
        SSTab1.page(1), {8580, 840, 915, 315}, QStringLiteral("<-- Insert")};
    platform::CommandButton cmdCreateNewTextFile{
        SSTab1.page(1), {9540, 840, 1455, 315}, QStringLiteral("Create New Text")};
    platform::CommandButton cmdDeleteTextFile{
        SSTab1.page(1), {10680, 420, 315, 315}, QStringLiteral("X")};
    platform::ListBox List1{SSTab1.page(1), {8580, 1200, 2415, 2400}};
    platform::Frame Frame10{SSTab1.page(1), {6540, 360, 1935, 1500}, QStringLiteral("Hidden")};
    platform::CommandButton cmdDelete{&Frame10, {60, 180, 855, 255}, QStringLiteral("Delete")};
    platform::CommandButton cmdGetCurrentInvoice{
        &Frame10, {960, 180, 855, 255}, QStringLiteral("Get")};
    platform::CommandButton cmdClearInvoice{&Frame10, {60, 480, 855, 255}, QStringLiteral("Clear")};
    platform::CommandButton cmdPrintHeader{
        &Frame10, {960, 480, 855, 255}, QStringLiteral("P-Header")};
    platform::CommandButton cmdPrintPartNumbersHeader{
        &Frame10, {60, 780, 855, 255}, QStringLiteral("P-Part# Header")};
    platform::TextBox txtTempX{&Frame10, {960, 780, 435, 285}};
    platform::TextBox txtTempY{&Frame10, {1440, 780, 435, 285}};
    platform::TextBox txtFooter1{&Frame10, {60, 1080, 855, 285}};
    platform::TextBox txtPrintHowMany{&Frame10, {960, 1080, 435, 285}};

    // Tab 2 "Vehicle".
    platform::Frame Frame2{SSTab1.page(2), {120, 480, 10995, 3375}};
    platform::Label lblEquipmentHeader{
        &Frame2, {780, 300, 2355, 255}, QStringLiteral("Find an existing Vehicle")};
    platform::CommandButton cmdFindEquipment{&Frame2, {3180, 240, 375, 375}};
    platform::CommandButton cmdEditMeterOnly{
        &Frame2, {4980, 240, 1395, 855}, QStringLiteral("Edit Odometer")};
    platform::CommandButton cmdEditEquipment{
        &Frame2, {6420, 240, 1395, 855}, QStringLiteral("Edit Vehicle")};
    platform::CommandButton cmdClearTruck{
        &Frame2, {7860, 240, 1395, 855}, QStringLiteral("Remove Vehicle from Work Order")};
    platform::CommandButton cmdCompletePmService{
        &Frame2, {9300, 240, 1395, 855}, QStringLiteral("Completed a PM Service")};
    platform::Line Line7{&Frame2, 0, 1200, 10995, 1200};
    platform::CommandButton cmdOverrideVehicle{
        &Frame2,
        {240, 1380, 1455, 735},
        QStringLiteral("Edit Vehicle Info ONLY on this Work Order")};
    platform::Label Label21{&Frame2, {1800, 1410, 1335, 315}, QStringLiteral("&Year && Make")};
    platform::Label lblMake{&Frame2, {3180, 1380, 5475, 315}};
    platform::Label Label22{&Frame2, {1800, 1770, 1335, 315}, QStringLiteral("Model")};
    platform::Label lblModel{&Frame2, {3180, 1740, 5475, 315}};
    platform::Label Label23{&Frame2, {1800, 2130, 1335, 315}, QStringLiteral("Serial or Vin")};
    platform::Label lblSerial{&Frame2, {3180, 2100, 5475, 315}};
    platform::Label Label24{&Frame2, {1800, 2490, 1335, 315}, QStringLiteral("Unit #")};
    platform::Label lblUnitNumber{&Frame2, {3180, 2460, 5475, 315}};
    platform::Label lblEditMeterOnlyLabel{
        &Frame2, {1800, 2850, 1335, 315}, QStringLiteral("Odometer")};
    platform::Label lblHourMeter{&Frame2, {3180, 2820, 5475, 315}};
    platform::TextBox txtEquipmentRecordNumber{&Frame2, {1020, 0, 1095, 285}};

    // Tab 3 "Preview": headings, then document, tax, gross profit and sales columns.
    platform::Frame Frame7{SSTab1.page(3), {120, 480, 10995, 675}};
    platform::Label Label52{&Frame7, {120, 240, 2400, 315}, QStringLiteral("Document")};
    platform::Label Label53{&Frame7, {3000, 240, 2400, 315}, QStringLiteral("Tax Info")};
    platform::Label Label54{&Frame7, {5700, 240, 2400, 315}, QStringLiteral("Gross Profit")};
    platform::Label Label11{&Frame7, {8520, 240, 2400, 315}, QStringLiteral("Sales && Sales Tax")};
    platform::Line Line1{&Frame7, 60, 600, 10935, 600};

    platform::Frame Frame4{SSTab1.page(3), {120, 1080, 10995, 2775}};
    platform::Line Line2{&Frame4, 2700, 60, 2700, 2715};
    platform::Line Line3{&Frame4, 5520, 60, 5520, 2715};
    platform::Line Line4{&Frame4, 8160, 60, 8160, 2715};
    platform::Label Label9{&Frame4, {120, 360, 1260, 255}, QStringLiteral("Document Type")};
    platform::Label lblInvoiceType{&Frame4, {1380, 360, 1095, 255}};
    platform::Label Label36{&Frame4, {120, 840, 1275, 255}, QStringLiteral("Document Status")};
    platform::Label lblInvoiceStatus{&Frame4, {1380, 840, 1095, 255}};
    platform::Label Label39{&Frame4, {120, 1320, 1260, 255}, QStringLiteral("Date Opened")};
    platform::Label lblInvoiceOpenDate{&Frame4, {1380, 1320, 1095, 255}};
    platform::Label Label41{&Frame4, {120, 1800, 1260, 255}, QStringLiteral("Date Closed")};
    platform::Label lblInvoiceClosedDate{&Frame4, {1380, 1800, 1095, 255}};
    platform::Label Label40{&Frame4, {120, 2280, 1260, 255}, QStringLiteral("Date Paid in Full")};
    platform::Label lblDatePaid{&Frame4, {1380, 2280, 1095, 255}};

    // The tax block (display only: the frame is never enabled).
    platform::Frame FrameTaxControls{&Frame4, {3000, 360, 2355, 1935}};
    platform::Label Label5{&FrameTaxControls, {0, 0, 1275, 255}, QStringLiteral("Location Code")};
    platform::Label lblTaxLocationCode{&FrameTaxControls, {1320, 0, 975, 255}};
    platform::Label Label50{
        &FrameTaxControls, {0, 270, 1275, 255}, QStringLiteral("Local Tax Rate")};
    platform::TextBox txtLocalTaxRate{&FrameTaxControls, {1320, 240, 975, 285}};
    platform::Label Label51{
        &FrameTaxControls, {0, 510, 1275, 255}, QStringLiteral("State Tax Rate")};
    platform::TextBox txtStateTaxRate{&FrameTaxControls, {1320, 480, 975, 285}};
    platform::TextBox txtTaxState{&FrameTaxControls, {0, 720, 495, 285}};
    platform::Label Label25{&FrameTaxControls, {540, 750, 780, 255}, QStringLiteral("Total Rate")};
    platform::TextBox txtTotalTaxRate{&FrameTaxControls, {1320, 720, 975, 285}};
    platform::Label Label2{&FrameTaxControls, {0, 1350, 1035, 255}, QStringLiteral("Tax Exempt #")};
    platform::TextBox txtCustomerSalesTaxExemptNumber{&FrameTaxControls, {1080, 1320, 1215, 285}};
    platform::Label Label3{
        &FrameTaxControls, {0, 1590, 1305, 255}, QStringLiteral("Tax Exempt State")};
    platform::TextBox txtCustomerSalesTaxExemptState{&FrameTaxControls, {1320, 1560, 975, 285}};
    platform::TextBox txtLocalTaxAmount{&FrameTaxControls, {0, 1740, 735, 225}};
    platform::TextBox txtStateTaxAmount{&FrameTaxControls, {840, 1740, 735, 225}};

    // The taxable switch and the tax-rate button (on Frame4, above the tax block).
    platform::Label Label4{&Frame4, {3000, 2370, 735, 255}, QStringLiteral("Taxable =")};
    platform::TextBox txtCustomerDefaultTaxableYesNo{&Frame4, {3780, 2340, 495, 285}};
    platform::CommandButton cmdDefaultTaxableYes{
        &Frame4, {4320, 2340, 495, 255}, QStringLiteral("Yes")};
    platform::CommandButton cmdDefaultTaxableNo{
        &Frame4, {4860, 2340, 495, 255}, QStringLiteral("No")};
    platform::CommandButton cmdEditTaxRate{
        &Frame4, {4320, 1380, 975, 315}, QStringLiteral("Edit Tax Rate")};

    platform::Label Label12{&Frame4, {5640, 360, 1215, 255}, QStringLiteral("Sales Total")};
    platform::Label lblTotalSales{&Frame4, {6900, 360, 975, 255}, QStringLiteral("0.00")};
    platform::Label Label29{&Frame4, {5640, 600, 1215, 255}, QStringLiteral("Cost of Sales")};
    platform::Label lblCostOfSales{&Frame4, {6900, 600, 975, 255}, QStringLiteral("0.00")};
    platform::Label Label28{&Frame4, {5640, 1080, 1215, 255}, QStringLiteral("Gross Profit")};
    platform::Label lblTotalGrossProfit{&Frame4, {6900, 1080, 975, 255}, QStringLiteral("0.00")};
    platform::Label Label27{&Frame4, {5640, 1320, 1215, 255}, QStringLiteral("GP Percent")};
    platform::Label lblGPPercent{&Frame4, {6900, 1320, 1095, 255}, QStringLiteral("0.00")};

    platform::Label Label35{&Frame4, {8280, 360, 1500, 255}, QStringLiteral("Taxable Items")};
    platform::Label lblTaxableItems{&Frame4, {9840, 360, 975, 255}, QStringLiteral("0.00")};
    platform::Label Label34{&Frame4, {8280, 600, 1500, 255}, QStringLiteral("Non-Taxable Items")};
    platform::Label lblNonTaxableItems{&Frame4, {9840, 600, 975, 255}, QStringLiteral("0.00")};
    platform::Label Label30{&Frame4, {8280, 1080, 1500, 255}, QStringLiteral("Sub Total")};
    platform::Label lblTotalParts{&Frame4, {9840, 1080, 975, 255}, QStringLiteral("0.00")};
    platform::Label lblTaxHeader{&Frame4, {8280, 1320, 1500, 255}, QStringLiteral("Tax Amount")};
    platform::Label lblTaxAmount{&Frame4, {9840, 1320, 975, 255}, QStringLiteral("0.00")};
    platform::Label lblNonTaxableWarning{
        &Frame4, {8520, 1560, 2295, 255}, QStringLiteral("NON-TAXABLE")};
    platform::Line Line5{&Frame4, 8280, 1860, 10875, 1860};
    platform::Label Label38{&Frame4, {8280, 1920, 1500, 255}, QStringLiteral("Invoice Total")};
    platform::Label lblInvoiceAmount{&Frame4, {9840, 1920, 975, 255}, QStringLiteral("0.00")};
    platform::Label Label6{&Frame4, {8280, 2160, 1500, 255}, QStringLiteral("Money Applied")};
    platform::Label lblTotalApplied{&Frame4, {9840, 2160, 975, 255}, QStringLiteral("0.00")};
    platform::Label Label43{&Frame4, {8280, 2400, 1500, 255}, QStringLiteral("Balance Due")};
    platform::Label lblBalanceDue{&Frame4, {9840, 2400, 975, 255}};

    // ---- Menus ----------------------------------------------------------------------------
    platform::MenuItem mnuFile{this, QStringLiteral("&File")};
    platform::MenuItem mnuFileRetrieveInvoice{&mnuFile, QStringLiteral("Retrieve Invoice"),
                                              Qt::Key_F2};
    platform::MenuItem mnuFileOpenInvoices{
        &mnuFile, QStringLiteral("Work In Process (open work orders)"), Qt::Key_F3};
    platform::MenuItem mnuFileInvoiceRegister{
        &mnuFile, QStringLiteral("Invoice Register (closed invoices)"), Qt::Key_F4};
    platform::MenuItem mnuFileClearForm{&mnuFile, QStringLiteral("Clear Invoice Form"), Qt::Key_F5};
    platform::MenuItem mnuFileNewWorkOrder{&mnuFile, QStringLiteral("Open New Work Order"),
                                           Qt::Key_F6};
    platform::MenuItem mnuFileCloseInvoice{
        &mnuFile, QStringLiteral("Close Work Order (and create an invoice)"), Qt::Key_F7};
    platform::MenuItem mnuFileApplyPayment{&mnuFile, QStringLiteral("Accounts Receivable"),
                                           Qt::Key_F8};
    platform::MenuItem mnuFilePrint{&mnuFile, QStringLiteral("Print")};
    platform::MenuItem mnuHyphen1{&mnuFile, QStringLiteral("-")};
    platform::MenuItem mnuFileOpenEstimate{&mnuFile,
                                           QStringLiteral("Estimates (Open New Estimate)")};
    platform::MenuItem mnuFileConvertEstimateToWorkOrder{
        &mnuFile, QStringLiteral("Estimates (Convert to Work Order)")};
    platform::MenuItem mnuFileEstimates{&mnuFile, QStringLiteral("Estimates (All Customers)")};
    platform::MenuItem mnuHyphen1000{&mnuFile, QStringLiteral("-")};
    platform::MenuItem mnuFileReOpen{&mnuFile, QStringLiteral("Invoice (Re-Open)")};
    platform::MenuItem mnuFileEditDatesOnClosedInvoice{&mnuFile,
                                                       QStringLiteral("Invoice (Edit Dates)")};
    platform::MenuItem mnuFileDuplicateInvoice{&mnuFile, QStringLiteral("Invoice (Duplicate)")};
    platform::MenuItem mnuFileDeleteInvoice{&mnuFile, QStringLiteral("Invoice (Delete)")};
    platform::MenuItem mnuHyphen998{&mnuFile, QStringLiteral("-")};
    platform::MenuItem mnuFileBackUp{
        &mnuFile, QStringLiteral("Backup ALL Quillmere files (Run Satchelry.exe)")};
    platform::MenuItem mnuFileExit{&mnuFile, QStringLiteral("Exit")};

    platform::MenuItem mnuFileInquiry{this, QStringLiteral("&Search")};
    platform::MenuItem mnuFileSearchForCustomer{&mnuFileInquiry,
                                                QStringLiteral("Search - for Customers")};
    platform::MenuItem mnuFileFindEquipment{&mnuFileInquiry,
                                            QStringLiteral("Search - for Vehicles")};
    platform::MenuItem mnuFileSearchInvoices{&mnuFileInquiry,
                                             QStringLiteral("Search - for an Invoice     F2")};
    platform::MenuItem mnuFileFindPms{&mnuFileInquiry,
                                      QStringLiteral("Search - for Vehicles Due for Service")};
    platform::MenuItem mnuFileParts{&mnuFileInquiry,
                                    QStringLiteral("Search - for Items in the System")};

    platform::MenuItem mnuFileSetup{this, QStringLiteral("S&etup")};
    platform::MenuItem mnuFileSetupItems{&mnuFileSetup, QStringLiteral("Setup - Items")};
    platform::MenuItem mnuFileSetupCustomers{&mnuFileSetup, QStringLiteral("Setup - Customers")};
    platform::MenuItem mnuFileSetupEquipment{&mnuFileSetup, QStringLiteral("Setup - Vehicles")};
    platform::MenuItem mnuFileSetupSalesTaxTables{&mnuFileSetup,
                                                  QStringLiteral("Setup - Sales Tax Rates")};
    platform::MenuItem mnuFileCustomizeSetup{
        &mnuFileSetup, QStringLiteral("Setup - My Company && Database Connection")};

    platform::MenuItem mnuFileReports{this, QStringLiteral("&Reports")};
    platform::MenuItem mnuFileReportCustomerList{&mnuFileReports, QStringLiteral("Customer List")};
    platform::MenuItem mnuFileEquipmentList{&mnuFileReports, QStringLiteral("Vehicle List")};
    platform::MenuItem mnuFileWarehousePartsList{&mnuFileReports, QStringLiteral("Items List")};
    platform::MenuItem mnuHyphenReportHyphen{&mnuFileReports, QStringLiteral("-")};
    platform::MenuItem mnuFileSales{&mnuFileReports, QStringLiteral("Sales (All Customers)")};
    platform::MenuItem mnuFileSalesTaxReport{&mnuFileReports, QStringLiteral("Sales Tax")};

    platform::MenuItem mnuFileRetrieve{this, QStringLiteral("[F2 Retrieve]")};
    platform::MenuItem mnuFileWIP{this, QStringLiteral("[F3 Work In Process]")};
    platform::MenuItem mnuFileRegister{this, QStringLiteral("[F4 Inv Register]")};
    platform::MenuItem mnuFileClear{this, QStringLiteral("[F5 Clear]")};
    platform::MenuItem mnuFileCloseWorkOrder{this, QStringLiteral("[F6 New]")};
    platform::MenuItem mnuFileClose{this, QStringLiteral("[F7 Close Order]")};
    platform::MenuItem mnuFilePayment{this, QStringLiteral("[F8 Accts Rec]")};

    // ---- Window procedures ----------------------------------------------------------------
    void Form_Resize();
    void chkDuplicateInvoice_Click();

    // Display rules: each runs when its control's value changes.
    void txtInvoiceRecordNumber_Change();
    void lblInvoiceNumber_Change();
    void lblInvoiceStatus_Change();
    void lblInvoiceType_Change();
    void lblBalanceDue_Change();
    void lblCustomerName_Change();
    void lblCustomerRecordNumber_Change();
    void txtEquipmentRecordNumber_Change();
    void lblTotalParts_Change();
    void SSTab1_Click(int previousTab);

    // The tax block.
    void cmdDefaultTaxableYes_Click();
    void cmdDefaultTaxableNo_Click();
    void cmdEditTaxRate_Click();
    // The document saved as shown; false when nothing was stored (it has said why). With
    // `sayVehicleChanged` and `storedBefore`, as saveShownDocument takes them.
    bool cmdFakeUpdate_Click(const std::function<void()> &sayVehicleChanged = {},
                             const QString &storedBefore = QString());
    void txtCustomerDefaultTaxableYesNo_Change();
    void lblTaxAmount_Change();
    void txtTotalTaxRate_Change();

    // The item entry row and the item lines.
    void txtPartNumber_Change();
    void txtPartRecordNumber_Change();
    void cmdAddPartToInvoice_Click();
    // Add Item's work: true when the line was stored, read back and the document saved with
    // its totals. Otherwise it has said what was not done: no line stored, or one stored that
    // could not be read back or whose document's totals could not be saved.
    bool addItemLine();
    // The document saved after one of its item lines was stored, added, changed or removed
    // (`done` says which, "Item # OIL was added as line 8012"), so its totals follow its
    // lines. Where the save stores nothing, its box says what was stored and that the totals
    // were not, in place of "nothing was changed". True when the document was saved.
    bool saveTotalsAfterLineChange(const QString &done);
    void txtPartNumber_GotFocus();
    void txtDescription_GotFocus();
    void txtQty_GotFocus();
    void txtCost_GotFocus();
    void txtSellRate_GotFocus();
    void txtLabor_GotFocus();
    void DataGridPartsOnInvoice_RowColChange();
    void DataGridPartsOnInvoice_Click();
    void cmdUpdate_Click();
    void CmdDeletePart_Click();
    void cmdTaxableYesNo_Click();
    void DataGridPartsOnInvoice_DblClick();
    void cmdSearchForParts_Click();
    // Whether the entry row's item number was found in the catalogue (shown bold).
    bool partOnFile() const;
    // The entry row with the catalogue item of its number, as the look-up fills it.
    void showCatalogueItem(const QString &recordNumber, const QString &description,
                           const QString &cost, const QString &sellPrice);

    // Clearing.
    void cmdClearInvoice_Click();
    void mnuFileClearForm_Click();
    void mnuFileClear_Click();
    // The clear when the run goes on in another business database: also nothing read from the
    // former one is kept for the next look-up (the catalogue item last found).
    void clearForAnotherBusiness();

    // Menus and the bar entries.
    void mnuFileRetrieveInvoice_Click();
    void mnuFileOpenInvoices_Click();
    void mnuFileInvoiceRegister_Click();
    void mnuFilePrint_Click();
    void mnuFileEstimates_Click();
    void mnuFileBackUp_Click();
    void mnuFileExit_Click();
    void mnuFileSearchForCustomer_Click();
    void mnuFileFindEquipment_Click();
    void mnuFileSearchInvoices_Click();
    void mnuFileFindPms_Click();
    void mnuFileParts_Click();
    void mnuFileSetupItems_Click();
    void mnuFileSetupCustomers_Click();
    void mnuFileSetupEquipment_Click();
    void mnuFileSetupSalesTaxTables_Click();
    void mnuFileCustomizeSetup_Click();
    void lblCurrentDatabase_Click();
    void mnuFileReportCustomerList_Click();
    void mnuFileEquipmentList_Click();
    void mnuFileWarehousePartsList_Click();
    void mnuFileSales_Click();
    void mnuFileSalesTaxReport_Click();
    void mnuFileRetrieve_Click();
    void mnuFileWIP_Click();
    void mnuFileRegister_Click();
    void mnuFilePayment_Click();
    // Saves an open document into whose boxes the person typed since it was loaded (the
    // ship-to block, Purchase Order#, Ship Via, the tax-exempt number and state, the labour
    // text). False when that save failed (it has said so): the caller then stays on the
    // document. Every load of a document runs it, so a caller that shows another document
    // needs no call of its own.
    bool typedTextSavedFirst();

    // Comment snippets and private comments.
    void fillSnippetList(bool reread);
    void cmdCopyTextFile_Click();
    void cmdCreateNewTextFile_Click();
    void List1_DblClick();
    void cmdDeleteTextFile_Click();
    void cmdPrivateComments_Click();
    // Before the program ends (Exit, Backup, this window's close): private comments still
    // open store what was typed there, as their return button does. False when that failed
    // (said, the text kept there): the program must not end then.
    bool privateCommentsStoredBeforeEnd();

    // Hides and shows the panels an operation rebuilds. Showing them puts the focus back where
    // the person types (see focusForTyping): hiding them took it out.
    void setPanelsVisible(bool visible);

    // ---- Operations of other subsystems on this window. The customer pickers open the
    // customer search; the rest are stand-ins in window/frmInvoiceHeader_standins.cpp until
    // their subsystem's windows exist.
    // Customers (bill-to and ship-to pickers).
    void cmdFindBillToCustomer_Click();
    void cmdGetShipToCustomer_Click();
    void cmdFindShipToCustomer_Click();
    // Vehicles.
    void cmdFindEquipment_Click();
    void cmdEditEquipment_Click();
    // The vehicle window loaded with `record`, as read, and shown: Edit Vehicle's showing.
    frmEquipment &showVehicleForEditing(const qm::VehicleRecord &record);
    void cmdEditMeterOnly_Click();
    void cmdClearTruck_Click();
    void cmdOverrideVehicle_Click();
    void cmdCompletePmService_Click();
    // The look before an action on the vehicle the window showed when the person pressed for it
    // (`pressedFor`, its record number then): true while the document as stored still carries
    // that vehicle. Otherwise the window shows the document as it is now (a save of typed text
    // since the press may have shown it already), sayVehicleChanged says so, and the action
    // stores nothing. A document closed, re-opened, converted or deleted since, or a database
    // that cannot be read, is said as documentStandsAsLoaded says it.
    bool documentCarriesVehicle(const QString &pressedFor,
                                const std::function<void(const QString &cause)> &sayNotDone,
                                const std::function<void()> &sayVehicleChanged);
    // The one box of an action refused because the document carries another vehicle than the
    // window showed, or none: the document named as the window shows it now, the vehicle as the
    // window shows it when the box is shown (the document as stored by then), and what became
    // of the action, in a sentence.
    std::function<void()> vehicleChangedTeller(const QString &whatBecameOfIt);
    // Printout.
    void cmdPrint_Click();
    void cmdPrintHeader_Click();
    void cmdPrintPartNumbersHeader_Click();
    // Receivables.
    void mnuFileApplyPayment_Click();
    void cmdMakeAPayment_Click();
    void cmdPaymentHistory_Click();

    // Document operations, defined in documents/frmInvoiceHeader_documents.cpp
    void cmdSave_Click();
    // The save's work: true when the document row was written (nothing shown: false).
    // `outcome`, when given, says how it went: ChangedElsewhere when another computer's close,
    // re-opening or conversion refused it, and the window now shows the document as it is.
    // With `sayVehicleChanged` the document must also still carry the vehicle it was loaded
    // with: where another computer has put another vehicle on it, or taken it off, nothing is
    // stored (VehicleChangedElsewhere), the window shows the document as it is now, and
    // sayVehicleChanged says so in the caller's words. With `allowed`, nothing is stored when it
    // refuses the document as stored at the write (NoLongerAllowed): the window then shows the
    // document as it is, and the caller says why. With `storedBefore`, a sentence saying what
    // the caller stored elsewhere before this save (a reading stored for the vehicle only), the
    // box of a save that stores nothing says it in place of "nothing was changed", before why.
    bool saveShownDocument(qm::SaveOutcome *outcome = nullptr,
                           const std::function<void()> &sayVehicleChanged = {},
                           const qm::DocumentCheck &allowed = {},
                           const QString &storedBefore = QString());
    // An action's change of the shown document: `change` sets its fields (and marks the groups
    // it writes together), and the document is saved (as saveShownDocument, with `allowed`).
    // Where the save stores nothing and the window still shows the document as the action
    // found it (the write refused, the database unreadable, the document gone), the fields
    // get back what they showed, and the marks go: the window shows what is stored, and no
    // later save stores what the action set. Where another computer changed the document
    // meanwhile, the save has shown it as it is now. True when the document was saved.
    bool saveAction(const std::function<void()> &change, qm::SaveOutcome *outcome = nullptr,
                    const qm::DocumentCheck &allowed = {});
    // The load by record number: true when the window shows the row of txtInvoiceRecordNumber
    // as read. Otherwise nothing was asked for, or it has said why (the window emptied where
    // the row could not be read).
    bool cmdGetCurrentInvoice_Click();
    // The load's showing part: the row's fields, and the sum of its payments as read.
    void showDocument(const qm::StoredDocument &row, const QString &totalApplied);
    // The open-a-document protocol: the record number into txtInvoiceRecordNumber, the load,
    // the item part and the return with its save. False, with nothing else done, when the
    // typed comments of the document shown could not be saved first (the save has said so).
    bool openDocument(const QString &recordNumber);
    // The row whose fields the window now holds, as read: the loader by number copies a row
    // itself and names it here. A save stores what the window changed since, and nothing when
    // another computer has closed, re-opened or converted the document meanwhile.
    void rememberLoaded(const qm::StoredDocument &row);
    // An action has written these groups of the document's fields together (a customer
    // applied, a vehicle picked, a rate copied: qm::DocumentGroup): the save stores every field
    // of them from the window, also one whose text is as loaded.
    void markWrittenTogether(qm::FieldGroups groups) { shown_.markWrittenTogether(groups); }
    // Applying a customer: its reminder goes before the private comments in the box, and the
    // next save of the document puts it before the comments as they stand at its write (those
    // another computer stored, unless this window changed them since the load).
    void putReminderBeforeComments(const QString &reminder);
    // The texts of the fields a save writes from the window (qm::saveFields), as shown now and
    // as the last load left them (the labour text as txtLaborHolder holds it).
    QStringList documentFieldTexts();
    QStringList documentFieldTextsAtLoad();
    // The texts of the same fields as the shown document's next save would store them: this
    // window's where it changed a field since the load, else the document's as stored now, read
    // here. A question that guards a change of the document is asked of these: another
    // computer's save may have made the window's stale. The window's own with no document
    // loaded, or one no longer stored (its save says so); none when the database could not be
    // read (said so).
    std::optional<QStringList> fieldTextsAsSaveWouldStore();
    // Whether the shown document still stands as the window loaded it. When another computer
    // has closed, re-opened, converted or deleted it since, this says so, shows the document
    // as it is now, and the caller stores nothing. For the operations that change its item
    // lines, an early look that spares the person questions to no end; their writes look again
    // (documentStandsAtWrite). When the database cannot be read (a file deleted, replaced by
    // something that is no database), `sayNotDone` says so in the operation's own words, with
    // the cause; another computer's lock is said as such. With `sayVehicleChanged` the document
    // must also still carry the vehicle it was loaded with; where it does not, it is shown as it
    // is now and sayVehicleChanged says so.
    bool documentStandsAsLoaded(const std::function<void(const QString &cause)> &sayNotDone,
                                const std::function<void()> &sayVehicleChanged = {});
    // The item grid read for the shown document; false when it could not be read.
    bool cmdGetParts_Click();
    void cmdRefresh_Click();
    void cmdParts_Click();
    // The parts of cmdParts_Click and cmdRefresh_Click that read nothing: the entry row shown
    // or hidden for the document's status; the line totals at zero; the totals of the lines
    // given, with the entry row emptied and the focus in the item number; and those of the
    // lines the grid shows.
    void showItemPart();
    void resetLineTotals();
    void showItemLines(const QList<qm::ItemLine> &lines);
    void showGridLineTotals();
    void cmdMainMenu_Click();
    // The new work order, created and shown: true when it was (its row stored, and the window
    // shows it); otherwise it has said why, and nothing may be done as if it were there.
    bool cmdAdd_Click();
    void cmdFirstInvoice_Click();
    void cmdPreviousInvoice_Click();
    void cmdNextInvoice_Click();
    void cmdLastInvoice_Click();
    void cmdDelete_Click();
    // As cmdAdd_Click, from an emptied window: true when the new work order was created.
    bool mnuFileNewWorkOrder_Click();
    void mnuFileCloseWorkOrder_Click();
    void mnuFileCloseInvoice_Click();
    void mnuFileClose_Click();
    void mnuFileOpenEstimate_Click();
    void mnuFileConvertEstimateToWorkOrder_Click();
    void mnuFileReOpen_Click();
    void mnuFileEditDatesOnClosedInvoice_Click();
    void mnuFileDuplicateInvoice_Click();
    void mnuFileDeleteInvoice_Click();
    // End of the document operations.

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void focusOnOpening() override;

private:
    void writeDocumentBlock();
    void selectAllOf(platform::TextBox &box);
    void setLookGroupColour(platform::Colour colour);
    void setDocumentAreaVisible(bool visible);
    void setDocumentCommandsEnabled(bool enabled);
    void setEditCommandsEnabled(bool enabled);
    void setUpdateCommandsEnabled(bool enabled);
    void setPartOnFile(bool onFile);
    // Puts the focus where the person types next on the shown tab: the item number with its
    // text selected on "Items", the comments on "Misc"; where that cannot take it (a closed
    // document, another tab), on the first box or list, never on a button or "Duplicate".
    // With no document shown, on the window itself.
    void focusForTyping();
    // Whether the grid's current row is a line of the shown document carrying this item
    // number; its key then goes to *lineKey.
    bool selectedLineMatches(const QString &partNumber, QString *lineKey = nullptr) const;
    // Refuses, with its message and the focus in its box, an entry-row number that cannot be
    // stored as typed; true when there is none.
    bool lineNumbersStorable();
    // The entry row with the item number looked up again, ready for the next number typed
    // over it.
    void showLookedUpAgain(const QString &number);
    // Whether the item grid holds the line of this key.
    bool gridLists(const QString &lineKey) const;
    // Makes the line of this key the grid's current row (which copies it into the entry row);
    // false when the grid does not hold it.
    bool highlightLine(const QString &lineKey);
    // Assigns what a line change stores to the line as it stands at the write; false stores
    // nothing, with the figure refused in *refusal, or none for a database failure.
    using LineAssignment =
        std::function<bool(platform::Recordset &line, std::optional<qm::EntryRefusal> *refusal)>;
    // Writes the shown document's line of this key (the columns `assign` sets, read and
    // written in one transaction), then reads the lines and totals again, saves the document,
    // leaves the line highlighted and the item looked up again, and says how it went: one
    // box, or the Updated flash. A line deleted meanwhile is said so and not added back.
    void writeLine(const QString &lineKey, const LineAssignment &assign);
    // Tax on a line whose copy the entry row does not hold: the stored flag switched, the
    // line's other columns as they are.
    void switchLineTaxFlag(const QString &lineKey);
    QString connectionString() const;

    // After a save or a line change that another computer's change of the document refused:
    // the document as it is now, with what the person typed (`shown` against `shownAtLoad`)
    // back in its boxes; showChangedElsewhere also says so (with `storedBefore` as
    // saveShownDocument takes it).
    void showAsStoredNow(const qm::DocumentNow &now, const QStringList &shown,
                         const QStringList &shownAtLoad);
    void showChangedElsewhere(const qm::DocumentNow &now, const QString &shownType,
                              const QString &shownNumber, const QStringList &shown,
                              const QStringList &shownAtLoad,
                              const QString &storedBefore = QString());

    // What the guard of a write of the shown document's item lines found at the write.
    struct StandingAtWrite
    {
        std::optional<qm::DocumentStanding> standing; // none: not read, or not reached
        qm::DocumentNow now;
        QString error;
        bool refused() const { return standing && *standing != qm::DocumentStanding::AsLoaded; }
    };
    // The guard every write of the shown document's item lines passes (a line added, changed or
    // removed), on the write's own connection inside its transaction: whether the document still
    // stands as the window loaded it, read there, so that nothing another computer stores can
    // come between the look and the write. False: the write stores nothing (its transaction is
    // rolled back), and once it has ended, sayNoLongerAsLoaded says why when `found` is refused;
    // otherwise the document could not be read (`found->error`).
    bool documentStandsAtWrite(platform::Connection &connection, StandingAtWrite *found) const;
    // Says that the shown document no longer stands as loaded, as found (the row, lines and
    // payments read; for a gone one, the cause), and shows it as it is now: the one box of a
    // refused change of its lines.
    void sayNoLongerAsLoaded(qm::DocumentStanding standing, const qm::DocumentNow &now,
                             const QString &error);
    void sayNoLongerAsLoaded(const StandingAtWrite &found)
    {
        sayNoLongerAsLoaded(*found.standing, found.now, found.error);
    }
    // The bill-to name a new line of the shown document keeps: the document's as stored at the
    // write (`now`), or this window's where it changed the bill-to since the load, which the
    // save after the line stores.
    QString billToNameAt(const qm::StoredDocument &now);
    // The fields' texts the save stores over the document as stored `now` (mergedFieldTexts
    // against the load), for a document the window loaded.
    QStringList textsStoredOver(const qm::StoredDocument &now);

    // Before the close's questions: the document's lines and totals as stored now, shown where
    // the window shows others (another computer changed them since it showed them). False
    // when they could not be read or shown (said so): the close then stops.
    bool closeFiguresShownAsStored();

    // See rememberLoaded(); the typed comments belong to this document, whatever key a caller
    // has written into txtInvoiceRecordNumber since.
    QString loadedKey_;
    qm::StoredDocument loadedRow_;
    qm::ShownRecord shown_;
    // The key of the document a save found deleted and said so, until the next showing.
    QString goneToldFor_;
    // The reminder a customer applied put before the private comments of the document of this
    // key, until a save stores it or another showing of the document.
    struct ReminderToStore
    {
        QString key;
        qm::ReminderPut put;
    };
    std::optional<ReminderToStore> reminderToStore_;
    // The item the entry row's lookup last found in the catalogue (or was shown as stored), by
    // the number it was looked up with.
    struct CatalogueItem
    {
        QString number;
        QString recordNumber;
        QString description;
        QString cost;
        QString sellPrice;
    };
    std::optional<CatalogueItem> lastFound_;
    // The key of the line the entry row is a copy of (typed over or not): set by the line copy,
    // ended by every catalogue lookup outside it. Update Item writes only such a copy.
    QString entryRowCopyOf_;
    // That copy's boxes as the line copy filled them: Update Item writes only what the person
    // changed since, over the line as stored at the write.
    qm::ShownRecord entryRowCopy_;
    bool copyingLine_ = false;
};
