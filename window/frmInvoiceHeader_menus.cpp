// The menu bar, its function keys, the comment snippets and the private comments.
#include "window/frmInvoiceHeader.h"

#include "customers/frmCustomerSearch.h"
#include "customers/frmCustomerSetup.h"
#include "customers/frmSalesTaxSetup.h"
#include "documents/DiaInvoiceSearch.h"
#include "documents/documentrules.h"
#include "documents/documentsave.h"
#include "documents/frmEstimates.h"
#include "items/frmParts.h"
#include "maintenance/frmEquipmentDue.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/program.h"
#include "reports/reportopeners.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "vehicles/frmEquipment.h"
#include "vehicles/frmEquipmentSearch.h"
#include "window/frmPrivateComments.h"
#include "window/workorderrules.h"

using namespace Qt::StringLiterals;
using platform::msgBox;

namespace {

// Opens a snippet file of the program folder in the text editor; where none can be started
// the person is told, not left waiting for a window that never comes.
void openSnippetInEditor(const QString &fileName)
{
    if (platform::openTextFile(platform::programFilePath(fileName)))
        return;
    const QString why =
        platform::fileExists(fileName)
            ? u"No text editor could be started for the text file ''"_s + fileName + u"''."_s
            : u"The text file ''"_s + fileName + u"'' is no longer there."_s;
    msgBox(why, platform::IconCritical, u"Text File Not Opened"_s);
}

} // namespace

bool frmInvoiceHeader::typedTextSavedFirst()
{
    // Every box the save writes that the person types into counts, not the labour text alone:
    // what was typed into the shown document is saved before another one is shown.
    if (!qm::typedTextNeedsSave(lblInvoiceStatus.caption(), documentFieldTexts(),
                                documentFieldTextsAtLoad()))
        return true;
    // A caller of the load may have written the next document's key already; the fields, the
    // typed text among them, are still those of the document loaded, and go to its row.
    const QString wanted = txtInvoiceRecordNumber.text();
    if (!loadedKey_.isEmpty())
        txtInvoiceRecordNumber.setText(loadedKey_);
    // A save that failed has said so; the caller then stays on the document, so the typed
    // text is still in the window instead of being replaced by what comes next.
    if (!saveShownDocument())
        return false;
    txtInvoiceRecordNumber.setText(wanted);
    return true;
}

// ---- File ----------------------------------------------------------------------------------

void frmInvoiceHeader::mnuFileRetrieveInvoice_Click()
{
    if (!typedTextSavedFirst())
        return;
    platform::form<DiaInvoiceSearch>().showForTyping();
}

void frmInvoiceHeader::mnuFileOpenInvoices_Click()
{
    if (!typedTextSavedFirst())
        return;
    reports::openWorkInProcess();
}

void frmInvoiceHeader::mnuFileInvoiceRegister_Click()
{
    if (!typedTextSavedFirst())
        return;
    reports::openInvoiceRegister();
}

void frmInvoiceHeader::mnuFilePrint_Click()
{
    if (!cmdPrint.enabled()) {
        msgBox(u"Nothing to print.  Please display a Work Order, or Invoice or an Estimate, then "
               "you can print it."_s,
               platform::OkOnly, u"Nothing to Print"_s);
        return;
    }
    cmdPrint_Click();
}

void frmInvoiceHeader::mnuFileEstimates_Click()
{
    if (!typedTextSavedFirst())
        return;
    frmEstimates &estimates = platform::form<frmEstimates>();
    estimates.lblSearchHeader.setCaption(lblCustomerName.caption());
    estimates.lblCustomerRecordNumber.setCaption(lblCustomerRecordNumber.caption());
    estimates.lblCustomerAccountNumber.setCaption(lblCustomerAccountNumber.caption());
    if (lblCustomerRecordNumber.caption().isEmpty())
        estimates.lblSearchHeader.setCaption(u"All Customers"_s);
    if (lblCustomerAccountNumber.caption().isEmpty())
        estimates.lblSearchHeader.setCaption(u"All Customers"_s);
    estimates.cmdGetEstimates_Click();
    estimates.showModeless();
}

void frmInvoiceHeader::mnuFileBackUp_Click()
{
    if (!typedTextSavedFirst())
        return;
    if (msgBox(u"The Satchelry.exe program will open and Quillmere will close so that the files "
               "can be copied to the BackUp folder.\r\n\r\nDo you wish to continue?"_s,
               platform::YesNo | platform::IconQuestion,
               u"Open Satchelry.exe"_s) == platform::Answer::No)
        return;
    if (!privateCommentsStoredBeforeEnd())
        return;
#ifdef Q_OS_WIN
    const QString program = platform::programFilePath(u"Satchelry.exe"_s);
#else
    const QString program = platform::programFilePath(u"Satchelry"_s);
#endif
    // Ending the program only after the backup program really started: otherwise the user
    // would be left with neither.
    if (!platform::startProgram(program, {})) {
        msgBox(u"The backup program Satchelry could not be started from the program folder."
               "\r\n\r\nQuillmere keeps running; nothing was backed up."_s,
               platform::IconCritical, u"Open Satchelry.exe"_s);
        return;
    }
    platform::endProgram();
}

void frmInvoiceHeader::mnuFileExit_Click()
{
    if (!typedTextSavedFirst() || !privateCommentsStoredBeforeEnd())
        return;
    platform::endProgram();
}

// ---- Search --------------------------------------------------------------------------------

void frmInvoiceHeader::mnuFileSearchForCustomer_Click()
{
    if (!typedTextSavedFirst())
        return;
    platform::form<frmCustomerSetup>().showModeless();
}

void frmInvoiceHeader::mnuFileFindEquipment_Click()
{
    if (!typedTextSavedFirst())
        return;
    frmEquipmentSearch &search = platform::form<frmEquipmentSearch>();
    search.cmdGetCustomerData_Click();
    search.txtUserCameFromPage.setText(u"Main"_s);
    search.showModeless();
}

void frmInvoiceHeader::mnuFileSearchInvoices_Click()
{
    if (!typedTextSavedFirst())
        return;
    mnuFileRetrieveInvoice_Click();
}

void frmInvoiceHeader::mnuFileFindPms_Click()
{
    if (!typedTextSavedFirst())
        return;
    platform::form<frmEquipmentDue>().showModeless();
}

void frmInvoiceHeader::mnuFileParts_Click()
{
    if (!typedTextSavedFirst())
        return;
    frmParts &parts = platform::form<frmParts>();
    parts.showModeless();
    parts.txtCameFrom.setText(u"frmInvoiceHeader"_s);
}

// ---- Setup ---------------------------------------------------------------------------------

void frmInvoiceHeader::mnuFileSetupItems_Click()
{
    cmdSearchForParts_Click();
    frmParts &parts = platform::form<frmParts>();
    parts.showModeless();
    parts.cmdAdd_Click();
}

void frmInvoiceHeader::mnuFileSetupCustomers_Click()
{
    if (!typedTextSavedFirst())
        return;
    frmCustomerSetup &customers = platform::form<frmCustomerSetup>();
    customers.cmdGetCustomerData_Click();
    customers.showModeless();
}

void frmInvoiceHeader::mnuFileSetupEquipment_Click()
{
    if (!typedTextSavedFirst())
        return;
    platform::unload<frmEquipment>(); // always a fresh window, no vehicle loaded
    frmEquipment &vehicle = platform::form<frmEquipment>();
    vehicle.showModeless();
    vehicle.txtCameFrom.setText(u"frmInvoiceHeader"_s);
}

void frmInvoiceHeader::mnuFileSetupSalesTaxTables_Click()
{
    if (!typedTextSavedFirst())
        return;
    platform::form<frmSalesTaxSetup>().openForRates();
}

void frmInvoiceHeader::cmdEditTaxRate_Click()
{
    if (lblInvoiceStatus.caption() == qm::kStatusClosed) {
        msgBox(u"You cannot change the tax rate on a CLOSED invoice"_s, platform::IconExclamation,
               u"Cannot Change Tax Rate"_s);
        return;
    }
    if (lblInvoiceStatus.caption() != qm::kStatusOpen)
        return;
    platform::form<frmSalesTaxSetup>().openForDocument(lblInvoiceType.caption(),
                                                       lblInvoiceNumber.caption());
}

void frmInvoiceHeader::mnuFileCustomizeSetup_Click()
{
    if (!typedTextSavedFirst())
        return;
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    setup.showModeless();
    setup.Form_Load();
}

void frmInvoiceHeader::lblCurrentDatabase_Click()
{
    mnuFileCustomizeSetup_Click();
}

// ---- Reports -------------------------------------------------------------------------------

void frmInvoiceHeader::mnuFileReportCustomerList_Click()
{
    if (!typedTextSavedFirst())
        return;
    frmCustomerSetup &customers = platform::form<frmCustomerSetup>();
    customers.showModeless();
    customers.cmdPrint_Click();
}

void frmInvoiceHeader::mnuFileEquipmentList_Click()
{
    if (!typedTextSavedFirst())
        return;
    frmEquipmentSearch &search = platform::form<frmEquipmentSearch>();
    search.showModeless();
    search.cmdPrint_Click();
}

void frmInvoiceHeader::mnuFileWarehousePartsList_Click()
{
    // Loaded unseen when it is not loaded (its load lists every item); it stays loaded until
    // its own return unloads it or the run goes on in another business database.
    platform::form<frmParts>().cmdPrint_Click();
}

void frmInvoiceHeader::mnuFileSales_Click()
{
    if (!typedTextSavedFirst())
        return;
    reports::openSalesReport();
}

void frmInvoiceHeader::mnuFileSalesTaxReport_Click()
{
    if (!typedTextSavedFirst())
        return;
    reports::openSalesTaxReport();
}

// ---- Entries on the bar --------------------------------------------------------------------

void frmInvoiceHeader::mnuFileRetrieve_Click()
{
    mnuFileRetrieveInvoice_Click();
}

void frmInvoiceHeader::mnuFileWIP_Click()
{
    mnuFileOpenInvoices_Click();
}

void frmInvoiceHeader::mnuFileRegister_Click()
{
    mnuFileInvoiceRegister_Click();
}

void frmInvoiceHeader::mnuFilePayment_Click()
{
    mnuFileApplyPayment_Click();
}

// ---- Comment snippets ----------------------------------------------------------------------

void frmInvoiceHeader::fillSnippetList(bool reread)
{
    if (reread)
        File1.refresh();
    File1.setPath(platform::programFolder());
    List1.clear();
    for (int i = 0; i < File1.listCount(); ++i)
        if (qm::isListedSnippet(File1.list(i)))
            List1.addItem(File1.list(i));
}

void frmInvoiceHeader::cmdCopyTextFile_Click()
{
    if (List1.listIndex() < 0) {
        msgBox(u"Please select a text file from the file list."_s, platform::IconExclamation,
               u"No file selected"_s);
        return;
    }
    const QString name = List1.text();
    QStringList lines;
    if (!platform::fileExists(name) || !platform::readAllLines(name, &lines)) {
        msgBox(u"file does not exist"_s);
        return;
    }
    txtLabor.setSelText(qm::snippetInsertText(lines));
    msgBox(u"Text has been inserted at the cursor position."_s, platform::OkOnly, QString());
}

void frmInvoiceHeader::cmdCreateNewTextFile_Click()
{
    const std::optional<QString> answer =
        platform::inputBox(u"Please enter a ''File Name'' for the text file that you wish to "
                           "create:"_s,
                           u"Create New Text File"_s, u"Enter File Name"_s);
    QString name = answer.value_or(QString());
    const auto alreadyThere = [](const QString &candidate) {
        // Letter case ignored: on a file system that ignores it the names would clash.
        return platform::fileExists(candidate + u".txt"_s, Qt::CaseInsensitive);
    };
    const auto refuseExisting = [](const QString &candidate) {
        msgBox(u"The file ''"_s + candidate +
                   u"'' already exists.  You can edit the existing file by double-clicking the "
                   "file name in the file list."_s,
               platform::IconExclamation, u"File Already Exists"_s);
    };
    if (!name.isEmpty() && alreadyThere(name)) {
        refuseExisting(name);
        return;
    }
    const QString stripped = qm::strippedSnippetName(name);
    if (stripped != name)
        msgBox(u"The file name you typed contained an illegal filename character and has been "
               "stripped out of the name you provided.\r\n\r\nThe File Name has been changed "
               "to: "_s +
                   stripped,
               platform::OkOnly, QString());
    name = stripped;
    if (name.isEmpty())
        return;
    if (!qm::isUsableSnippetName(name)) {
        msgBox(u"The file name ''"_s + name + u"'' cannot be used for a text file."_s,
               platform::IconExclamation, u"Create New Text File"_s);
        return;
    }
    if (alreadyThere(name)) {
        refuseExisting(name);
        return;
    }
    const QString fileName = name + u".txt"_s;
    if (!platform::createOneLineFile(
            fileName, u"Type your common re-usable comments, then click File -> Save."_s)) {
        msgBox(u"The text file ''"_s + fileName + u"'' could not be created."_s,
               platform::IconCritical, u"Create New Text File"_s);
        return;
    }
    fillSnippetList(true);
    openSnippetInEditor(fileName);
}

void frmInvoiceHeader::List1_DblClick()
{
    if (List1.listIndex() >= 0 && !platform::programFilePath(List1.text()).isEmpty())
        openSnippetInEditor(List1.text());
}

void frmInvoiceHeader::cmdDeleteTextFile_Click()
{
    if (List1.listIndex() < 0) {
        msgBox(u"Please select a text file from the file list."_s, platform::IconExclamation,
               u"No file selected"_s);
        return;
    }
    const QString name = List1.text();
    if (msgBox(u"You are about to delete the text file ''"_s + name +
                   u"''.\r\n\r\nAre you sure you want to delete this file?"_s,
               platform::YesNo | platform::IconCritical, u"DELETE FILE"_s) == platform::Answer::No)
        return;
    const bool deleted = platform::deleteFile(name);
    fillSnippetList(true);
    if (!deleted) {
        msgBox(u"The text file ''"_s + name + u"'' could not be deleted."_s, platform::IconCritical,
               u"File Not Deleted"_s);
        return;
    }
    msgBox(u"Text File Deleted."_s, platform::IconExclamation, u"File Deleted!"_s);
}

// ---- Private comments ----------------------------------------------------------------------

void frmInvoiceHeader::cmdPrivateComments_Click()
{
    platform::form<frmPrivateComments>().showFor(txtInvoiceRecordNumber.text(),
                                                 txtPrivateComments.text());
}

bool frmInvoiceHeader::privateCommentsStoredBeforeEnd()
{
    // The program ends without any window's closing operation, or goes on in another business
    // (frmCustomSetup::businessMayChange): what was typed into the private comments is stored
    // first, as their return button stores it. When that failed the window stays open with the
    // text and has said so; the program then goes on as it was.
    if (!platform::isLoaded<frmPrivateComments>())
        return true;
    platform::form<frmPrivateComments>().cmdMainMenu_Click();
    return !platform::isLoaded<frmPrivateComments>();
}

// ---- Customer pickers ----------------------------------------------------------------------

void frmInvoiceHeader::cmdFindBillToCustomer_Click()
{
    frmCustomerSearch::openForBillTo();
}

void frmInvoiceHeader::cmdGetShipToCustomer_Click()
{
    frmCustomerSearch::openForShipTo();
}

void frmInvoiceHeader::cmdFindShipToCustomer_Click()
{
    // The second ship-to picker is never shown and does nothing.
}
