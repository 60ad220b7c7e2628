/*
 * Lists and edits the item catalogue, and posts a chosen item to an open work order. The grid
 * reads PartsTable through AdodcPartsWarehouse, either whole (by description, then number) or
 * filtered by the two search boxes. A row change copies that row into the edit boxes. showItem
 * stores what the boxes then show in shown_, so Save sends only what was typed since, through
 * qm::updateCatalogueItem. Add opens frmAddPartsToSystem with came-from "Parts", which later calls
 * back into cmdRefresh_Click, cmdClearResidual_Click, cmdFindPart_Click, listUnreadItem, showItem
 * and showOnFile. Posting picks a document from the open-work-order list and drives the work-order
 * window's entry row and addItemLine.
 */
#include "items/frmParts.h"

#include "documents/DiaInvoiceSearch.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmSales.h"
#include "items/itemlist.h"
#include "items/itemrules.h"
#include "items/itemstore.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "startup/failedread.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;
using platform::msgBox;
namespace C = qm::PartsTable;
namespace T = qm::InvoiceTable;

namespace {

// Column-name constants are plain Latin-1 text; recordset field look-ups take them as QString.
QString column(const char *name)
{
    return QString::fromLatin1(name);
}

// Grid formatter for the cost and sell-rate columns. An empty stored value stays empty and is not
// shown as a zero amount.
QString currency(const QString &stored)
{
    return stored.isEmpty() ? QString() : qm::formatCurrency(qm::readNumber(stored));
}

// listUnreadItem inserts rows using this same order (description, then item number), so an added
// item lands where a refresh would put it.
const QString kWholeCatalogue =
    u"Select * from PartsTable order by PartsPartDescription, PartsPartNumber"_s;

} // namespace

frmParts::frmParts()
{
    setCaption(u"Search Items"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox);

    Label1.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    cmdSales.setToolTip(u"Parts Sales"_s);
    cmdDelete.setToolTip(u"Remove Selected Part"_s);
    cmdSales.setEnabled(false);
    cmdDelete.setEnabled(false);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdRefresh.setToolTip(u"Refresh Parts Warehouse"_s);
    // These hidden buttons are never clicked by the user. Their handlers are called directly, here
    // and by the add/edit window.
    for (platform::CommandButton *hidden : {&cmdRefresh, &cmdFindPart, &cmdClearResidual})
        hidden->setVisible(false);
    for (platform::TextBox *search : {&txtSearchDescription, &txtSearchPartNumber}) {
        search->setBackColour(platform::colours::Yellow);
        search->setFontBold(true);
    }

    for (platform::Frame *band : {&Frame2, &Frame4})
        band->setBackColour(platform::colours::ButtonShadow);
    for (platform::Label *label : {&lblPartNumber, &Label11, &Label12, &Label13, &Label14, &Label15,
                                   &Label16, &lblWorkOrderToPost, &Label10, &Label9}) {
        label->setTransparent(true);
        label->setForeColour(platform::colours::White);
    }
    Label9.setAlignment(Qt::AlignRight);
    Label6.setAlignment(Qt::AlignRight);
    Label7.setAlignment(Qt::AlignCenter);
    Label8.setAlignment(Qt::AlignRight);
    txtPartsPartNumber.setForeColour(platform::colours::DarkRed);
    txtPartsPartNumber.setFontBold(true);
    txtPartsPartNumber.setMaxLength(15);
    // The number is not typed here. showFieldTexts fills it, and that change runs
    // txtPartsPartNumber_Change, which checks whether the number is on file.
    txtPartsPartNumber.setLocked(true);
    txtPartsPartDescription.setFontBold(true);
    txtPartsPartDescription.setMaxLength(40);
    txtPartsPartCost.setAlignment(Qt::AlignRight);
    txtPartsPartMarkUp.setAlignment(Qt::AlignCenter);
    txtPartsPartMarkUp.setToolTip(u"EXAMPLE  1.5"_s);
    txtPartsPartSellPrice.setAlignment(Qt::AlignRight);
    txtPartsPartNotes.setForeColour(platform::colours::DarkRed);
    txtPartsPartNotes.setFontBold(true);
    txtPartsPartRecordNumber.setVisible(false);
    txtCameFrom.setVisible(false);

    cboWorkOrderToPostTo.setFont(u"MS Sans Serif"_s, 8.25, platform::Control::Bold);
    cboWorkOrderToPostTo.setToolTip(u"List of Open Work Orders"_s);
    txtQtyToPost.setFont(u"MS Sans Serif"_s, 8.25, platform::Control::Bold);
    txtQtyToPost.setAlignment(Qt::AlignCenter);
    // The posting quantity starts at 1, so a plain post adds one of the item.
    txtQtyToPost.setText(u"1"_s);
    for (platform::Label *target : {&lblInvoiceNumberToPost, &lblCustomerName}) {
        target->setFont(u"Arial"_s, 9.75, platform::Control::Bold);
        target->setUseMnemonic(false);
        target->setVisible(false);
    }
    txtInvoiceRecordNumber.setVisible(false);
    cmdViewWorkOrder.setVisible(false);
    cmdViewWorkOrder.setEnabled(false);
    cmdViewWorkOrder.setToolTip(u"View Work Order"_s);

    cmdRefresh.onClick = [this] { cmdRefresh_Click(); };
    cmdFindPart.onClick = [this] { cmdFindPart_Click(); };
    cmdClearResidual.onClick = [this] { cmdClearResidual_Click(); };
    txtSearchDescription.onChange = [this] { txtSearchDescription_Change(); };
    txtSearchPartNumber.onChange = [this] { txtSearchPartNumber_Change(); };
    DataGridPartsWarehouse.onRowColChange = [this] { DataGridPartsWarehouse_RowColChange(); };
    // A click on the grid is handled like a row change, so clicking the current row shows it
    // again.
    DataGridPartsWarehouse.onClick = [this] { DataGridPartsWarehouse_RowColChange(); };
    txtPartsPartNumber.onChange = [this] { txtPartsPartNumber_Change(); };
    cmdSave.onClick = [this] { cmdSave_Click(); };
    cmdAdd.onClick = [this] { cmdAdd_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
    cmdSales.onClick = [this] { cmdSales_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    cboWorkOrderToPostTo.onClick = [this] { cboWorkOrderToPostTo_Click(); };
    lblInvoiceNumberToPost.onChange = [this] { lblInvoiceNumberToPost_Change(); };
    cmdPostToWorkOrder.onClick = [this] { cmdPostToWorkOrder_Click(); };
    txtPartsPartDescription.onGotFocus = [this] { txtPartsPartDescription_GotFocus(); };
    txtPartsPartCost.onGotFocus = [this] { txtPartsPartCost_GotFocus(); };
    txtPartsPartMarkUp.onGotFocus = [this] { txtPartsPartMarkUp_GotFocus(); };
    txtPartsPartSellPrice.onGotFocus = [this] { txtPartsPartSellPrice_GotFocus(); };
    txtQtyToPost.onGotFocus = [this] { txtQtyToPost_GotFocus(); };
}

// The record number must stay the first column: moveGridTo finds a row by comparing column 0 with
// a key. Cost and sell rate go through currency for display.
std::vector<platform::GridColumn> frmParts::gridColumns()
{
    return {
        {C::PartsPartRecordNumber, u"PartsPartRecordNumber"_s, 1005, Qt::AlignLeft, {}, false},
        {C::PartsPartDescription, u"Description"_s, 3600},
        {C::PartsPartNumber, u"Item Number"_s, 2100},
        {C::PartsPartCost, u"Cost"_s, 1300, Qt::AlignRight, currency},
        {C::PartsPartMarkUp, u"Mark-Up"_s, 1500, Qt::AlignCenter},
        {C::PartsPartSellPrice, u"Sell Rate"_s, 1800, Qt::AlignRight, currency},
        {C::PartsPartNotes, u"PartsPartNotes"_s, 1005, Qt::AlignLeft, {}, false},
    };
}

QString frmParts::connectionString() const
{
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

void frmParts::Form_Load()
{
    // The data control needs the connection string before cmdRefresh_Click fills it.
    AdodcPartsWarehouse.setConnectionString(connectionString());
    setTop(0);
    cmdRefresh_Click();
    for (platform::Frame *band : {&Frame2, &Frame3, &Frame4})
        band->setBorder(false);
    cboWorkOrderToPostTo.clear();
    lblInvoiceNumberToPost.setCaption(QString());
    // An empty open-work-order list is not a failure. Only a connection or query that fails is
    // answered with qm::answerFailedRead.
    if (!fillWorkOrderList())
        qm::answerFailedRead();
}

// --- the list -------------------------------------------------------------------------------

void frmParts::fillGrid(const QString &sql, const QVariantList &values)
{
    AdodcPartsWarehouse.setRecordSource(sql, values);
    AdodcPartsWarehouse.refresh(); // an empty or unreadable list simply shows no rows
}

// Emptying each search box runs its own search through its change handler. The whole-catalogue
// fill comes last, so it is the list that stays.
void frmParts::cmdRefresh_Click()
{
    txtSearchPartNumber.setText(QString());
    txtSearchDescription.setText(QString());
    cmdClearResidual_Click();
    fillGrid(kWholeCatalogue);
}

void frmParts::cmdClearResidual_Click()
{
    // An empty list empties every catalogue box, including the record number. Save and Delete then
    // refuse until a row is shown again.
    platform::showFieldTexts(*this, qm::catalogueFields(), QStringList());
    // After forget, no earlier item's texts are left as the base for an update.
    shown_.forget();
}

void frmParts::txtSearchDescription_Change()
{
    const QString text = qm::removeApostrophes(txtSearchDescription.text());
    if (text != txtSearchDescription.text()) {
        // The cleaned text goes back into the box, and that change runs the handler again. The
        // search therefore runs once, on the cleaned text only.
        txtSearchDescription.setText(text); // its change runs the search
        return;
    }
    cmdClearResidual_Click();
    // The typed text is a bound parameter turned into a contains pattern, with the escape clause
    // so that wildcard characters in it match literally.
    fillGrid(u"Select * from PartsTable where PartsPartDescription like ? "_s +
                 platform::likeEscapeClause + u" order by PartsPartDescription"_s,
             {platform::containsPattern(text)});
}

void frmParts::txtSearchPartNumber_Change()
{
    const QString text = qm::removeApostrophes(txtSearchPartNumber.text());
    if (text != txtSearchPartNumber.text()) {
        // Same as the description search: the cleaned text re-enters the handler and searches
        // once.
        txtSearchPartNumber.setText(text);
        return;
    }
    cmdClearResidual_Click();
    fillGrid(u"Select * from PartsTable where PartsPartNumber like ? "_s +
                 platform::likeEscapeClause + u" order by PartsPartNumber"_s,
             {platform::containsPattern(text)});
}

void frmParts::DataGridPartsWarehouse_RowColChange()
{
    // Set while printing walks the rows, so the boxes are not rewritten for every row visited.
    if (walkingRows_)
        return;
    // Cleared first, so the boxes stay empty when the recordset is past its last row.
    cmdClearResidual_Click();
    // The row as the list read it; a row change reads nothing again.
    if (!AdodcPartsWarehouse.recordset().eof())
        showItem(qm::itemTexts(qm::catalogueFields(), AdodcPartsWarehouse.recordset()));
}

// Linear scan of the grid's key column; false for an empty key or no match. For example, key "17"
// in the fourth row calls moveTo(3).
bool frmParts::moveGridTo(const QString &key)
{
    if (key.isEmpty())
        return false;
    for (int row = 0; row < AdodcPartsWarehouse.recordCount(); ++row)
        if (DataGridPartsWarehouse.cellText(row, 0) == key)
            return AdodcPartsWarehouse.moveTo(row);
    return false;
}

// --- the loaded item --------------------------------------------------------------------------

void frmParts::txtPartsPartNumber_Change()
{
    // The sales tooltip and the posting caption follow the number even when it is empty or not
    // found.
    const QString number = txtPartsPartNumber.text();
    cmdSales.setToolTip(u"Click for Sales History on Item # "_s + number);
    bool found = false;
    if (!number.isEmpty()) {
        platform::Connection connection;
        platform::Recordset rs;
        // A connection or query that fails counts as not on file, which disables Save, Delete and
        // Sales.
        found = connection.open(connectionString()) &&
                rs.open(connection, u"Select * from PartsTable where PartsPartNumber = ?"_s,
                        {number}) &&
                !rs.eof();
    }
    showOnFile(found);
    // The doubled apostrophes are literal characters in the caption around the number.
    lblWorkOrderToPost.setCaption(u"Select a Work Order that you wish to post Item Number ''"_s +
                                  number + u"'' to."_s);
}

void frmParts::showOnFile(bool onFile)
{
    lblPartNumber.setFontBold(onFile);
    lblPartNumber.setCaption(onFile ? u"Item Number"_s : u"Item# Not in System"_s);
    // Save, Delete and Sales are enabled only while the shown number is an item of the catalogue.
    for (platform::CommandButton *button : {&cmdSave, &cmdDelete, &cmdSales})
        button->setEnabled(onFile);
}

// Puts a written row that the list never read into the list without reading the catalogue again.
// It does nothing if the key is already listed.
void frmParts::listUnreadItem(const QStringList &values)
{
    const platform::Recordset &rows = AdodcPartsWarehouse.recordset();
    const auto columnOf = [&rows](const char *name) { return rows.fieldIndex(column(name)); };
    const int keyColumn = columnOf(C::PartsPartRecordNumber);
    const int descriptionColumn = columnOf(C::PartsPartDescription);
    const int numberColumn = columnOf(C::PartsPartNumber);
    const auto valueOf = [&values](const char *name) {
        return values.value(platform::fieldIndex(qm::catalogueFields(), name));
    };
    const QString key = valueOf(C::PartsPartRecordNumber);
    const QString number = valueOf(C::PartsPartNumber);
    const QString description = valueOf(C::PartsPartDescription);
    // The list's order: by description, then item number, letter case ignored.
    const auto comesAfter = [&](int row) {
        const int byDescription =
            rows.textAt(row, descriptionColumn).compare(description, Qt::CaseInsensitive);
        return byDescription > 0 ||
               (byDescription == 0 &&
                rows.textAt(row, numberColumn).compare(number, Qt::CaseInsensitive) > 0);
    };
    // Starts past the end, so a row that sorts after every listed row is appended.
    int at = rows.recordCount();
    // Scans from the last row to the first, and ends on the first row that sorts after the new
    // one. For example, with rows "Bolt", "Nut", "Washer" and new "Clamp": Washer gives 2, Nut
    // gives 1, Bolt keeps 1, so it goes in at row 1.
    for (int row = rows.recordCount() - 1; row >= 0; --row) {
        if (rows.textAt(row, keyColumn) == key)
            return;
        if (comesAfter(row))
            at = row;
    }
    // The values are matched to columns by position in qm::catalogueFields, the order the caller
    // wrote them in.
    QList<std::pair<QString, QVariant>> row;
    for (qsizetype i = 0; i < qm::catalogueFields().size(); ++i)
        row.append({column(qm::catalogueFields().at(i).column), values.value(i)});
    AdodcPartsWarehouse.showUnreadRow(at, row);
}

// Shows the row whose record number is in the hidden box. On a failed read or a missing row the
// boxes are left as they were.
void frmParts::cmdFindPart_Click()
{
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString()) ||
        !rs.open(connection, u"Select * from PartsTable where PartsPartRecordNumber = ?"_s,
                 {txtPartsPartRecordNumber.text()}) ||
        rs.eof())
        return;
    const QStringList values = qm::itemTexts(qm::catalogueFields(), rs);
    rs.close();
    connection.close();
    showItem(values);
}

void frmParts::showItem(const QStringList &values)
{
    platform::showFieldTexts(*this, qm::catalogueFields(), values);
    // The base is what the boxes show after filling, formatting included. This keeps display
    // differences from reading as edits at Save.
    shown_.remember(platform::fieldTexts(*this, qm::catalogueFields()));
}

void frmParts::cmdSave_Click()
{
    // What the boxes show before the save rewrites any of them: the changes to store.
    const QStringList shownNow = platform::fieldTexts(*this, qm::catalogueFields());
    // Rewriting the number runs txtPartsPartNumber_Change, which checks it against the catalogue
    // again.
    txtPartsPartNumber.setText(qm::removeApostrophes(txtPartsPartNumber.text()));
    txtPartsPartDescription.setText(qm::removeApostrophes(txtPartsPartDescription.text()));
    const QString key = txtPartsPartRecordNumber.text();
    // A blank number or no record number means no row is loaded to update.
    if (txtPartsPartNumber.text().isEmpty() || key.isEmpty()) {
        msgBox(u"Cannot update a blank item"_s, platform::IconExclamation, QString());
        return;
    }
    if (const std::optional<qm::PriceRefusal> refusal = qm::itemPriceRefusal(
            txtPartsPartCost.text(), txtPartsPartMarkUp.text(), txtPartsPartSellPrice.text())) {
        msgBox(refusal->text, platform::IconExclamation, refusal->title);
        // refusal->box picks the box to focus: 0 cost, 1 mark-up, 2 sell price.
        platform::TextBox *const boxes[] = {&txtPartsPartCost, &txtPartsPartMarkUp,
                                            &txtPartsPartSellPrice};
        boxes[refusal->box]->setFocus();
        return;
    }

    // Said of the price the boxes give, as the person typed them; should another computer's
    // change meanwhile make the price stored another, the update says that once it is stored.
    if (!qm::catalogueHasNoMarkUp(txtPartsPartMarkUp.text())) {
        // This only warns. The sell price box is not rewritten here, and after a successful update
        // the item is re-read and shown as stored.
        const QString sellPrice = qm::catalogueSellPrice(
            txtPartsPartCost.text(), txtPartsPartMarkUp.text(), txtPartsPartSellPrice.text());
        if (sellPrice != txtPartsPartSellPrice.text())
            msgBox(qm::sellRateCorrectionText(txtPartsPartMarkUp.text(), sellPrice),
                   platform::IconExclamation, u"Sell Rate Correction"_s);
    }
    // The mark-up is rewritten in its stored form after shownNow was taken.
    txtPartsPartMarkUp.setText(qm::catalogueMarkUp(txtPartsPartMarkUp.text()));
    // The texts shown at Save and the base remembered at showing let the update store only the
    // fields changed since the item was shown.
    const qm::ItemUpdate update =
        qm::updateCatalogueItem(connectionString(), key, shownNow, shown_);
    if (!update.write.ok()) {
        // The boxes keep what was typed, so nothing is lost.
        msgBox(u"The item could not be updated.\r\n\r\n"_s + qm::whyItemNotUpdated(update.write),
               platform::IconCritical, u"Database Error"_s);
        return;
    }
    if (!update.correction.isEmpty())
        msgBox(update.correction, platform::IconExclamation, u"Sell Rate Correction"_s);

    // After a successful update the search is dropped, and the list becomes the whole catalogue
    // again.
    cmdClearResidual_Click();
    cmdRefresh_Click();
    // The list is the whole catalogue now: put the grid on the updated item's own row (its
    // old position may hold another item), then show the item as stored.
    moveGridTo(key);
    // The item is read back by its key, so the boxes and shown_ hold what is stored now.
    txtPartsPartRecordNumber.setText(key);
    cmdFindPart_Click();
    DataGridPartsWarehouse.setVisible(false);
    DataGridPartsWarehouse.setVisible(true);
    DataGridPartsWarehouse.setFocus();
    DiaUpdated::flash();
}

void frmParts::cmdAdd_Click()
{
    // Came-from "Parts" makes the add/edit window return to this window when it closes.
    frmAddPartsToSystem &editor = platform::form<frmAddPartsToSystem>();
    editor.txtCameFrom.setText(u"Parts"_s);
    editor.showModal();
}

void frmParts::cmdMainMenu_Click()
{
    // A work order chosen for posting is opened in the work-order window through the search
    // dialog. Otherwise the work-order window is shown as it is.
    const QString target = lblInvoiceNumberToPost.caption();
    if (!target.isEmpty()) {
        DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
        search.txtInvoiceSearch.setText(target);
        // Comments typed meanwhile into the document shown that cannot be saved keep the
        // work-order window on it, and the catalogue open.
        if (search.retrieve() == DiaInvoiceSearch::Outcome::Stayed)
            return;
    } else {
        platform::form<frmInvoiceHeader>().showModeless();
    }
    platform::unload<frmParts>();
}

// Each box selects its whole text on focus, so typing replaces it.
void frmParts::txtPartsPartDescription_GotFocus()
{
    txtPartsPartDescription.selectAll();
}
void frmParts::txtPartsPartCost_GotFocus()
{
    txtPartsPartCost.selectAll();
}
void frmParts::txtPartsPartMarkUp_GotFocus()
{
    txtPartsPartMarkUp.selectAll();
}
void frmParts::txtPartsPartSellPrice_GotFocus()
{
    txtPartsPartSellPrice.selectAll();
}
void frmParts::txtQtyToPost_GotFocus()
{
    txtQtyToPost.selectAll();
}

// --- the printed list -----------------------------------------------------------------------

void frmParts::cmdPrint_Click()
{
    const int records = AdodcPartsWarehouse.recordCount();
    // The page estimate comes from the number of rows now listed, so a filtered list prints fewer
    // pages.
    if (msgBox(u"Your item list will consist of approximately "_s + qm::itemListPages(records) +
                   u" printed pages.\r\n\r\nAre you sure you want to continue?"_s,
               platform::YesNo | platform::IconQuestion,
               u"PRINT RECORDS"_s) == platform::Answer::No)
        return;
    // Copies are reset to 1 before each print dialog. Cancelling it prints nothing.
    CommonDialog1.setCopies(1);
    if (!CommonDialog1.showPrinter(this))
        return;
    const QDate today = platform::today();
    // The flag is held around every copy. Only the first copy is flagged as first, and printing
    // stops at the first copy that fails.
    walkingRows_ = true;
    for (int copy = 1; copy <= CommonDialog1.copies(); ++copy)
        if (!qm::printItemListCopy(AdodcPartsWarehouse, today, copy == 1))
            break;
    walkingRows_ = false;
    // The grid ends on its first row; the edit boxes follow it as on any row change.
    DataGridPartsWarehouse_RowColChange();
}

// --- item sales and delete --------------------------------------------------------------------

void frmParts::cmdSales_Click()
{
    if (txtPartsPartNumber.text().isEmpty()) {
        msgBox(u"Please select the Item that you want to view the Sales of."_s, platform::OkOnly,
               u"Error: Item Not Selected"_s);
        return;
    }
    frmSales &sales = platform::form<frmSales>();
    // The frmSales window searches by the shown number before it is shown, with a title built from
    // number and description.
    sales.txtPartNumberToSearch.setText(txtPartsPartNumber.text());
    sales.cmdGetPartNumberSales_Click();
    sales.lblSalesTitle.setCaption(u"Item Sales for "_s + txtPartsPartNumber.text() + u",  "_s +
                                   txtPartsPartDescription.text());
    sales.showModeless();
}

void frmParts::cmdDelete_Click()
{
    // Both the number and the record number are needed: the guard reads the row by key.
    if (txtPartsPartNumber.text().isEmpty() || txtPartsPartRecordNumber.text().isEmpty()) {
        msgBox(u"Please select the Item that you want to delete."_s, platform::OkOnly,
               u"Error: Item Not Selected"_s);
        return;
    }
    if (msgBox(u"You are about to permenantly delete item # "_s + txtPartsPartNumber.text() +
                   u" from the system.\r\n\r\nAll of the Sales History for this item will also "
                   "be lost.\r\n\r\n\r\nAre you sure you want to delete this item?"_s,
               platform::YesNo | platform::IconCritical, u"DELETE"_s) == platform::Answer::No)
        return;

    // The guard looks for the number of the row that is about to go, read by its key, so
    // that it never checks one item and deletes another.
    const QString key = txtPartsPartRecordNumber.text();
    qm::CatalogueItem item;
    QString error;
    // A failed read with no error text means the row no longer exists. The list is refreshed
    // instead of reporting an error.
    if (!qm::readCatalogueItem(connectionString(), key, &item, &error)) {
        if (error.isEmpty()) { // already gone
            cmdRefresh_Click();
            return;
        }
        msgBox(u"The item could not be deleted.\r\n\r\n"_s + error, platform::IconCritical,
               u"Database Error"_s);
        return;
    }
    // The open-work-order check uses the number read by key, not the box's text.
    const qm::ItemUse use = qm::openDocumentUsingItem(connectionString(), item.partNumber);
    if (use.outcome == qm::ItemUse::Failed) {
        msgBox(
            u"The item could not be deleted: the open work orders could not be checked.\r\n\r\n"_s +
                use.error,
            platform::IconCritical, u"Database Error"_s);
        return;
    }
    // An item on an open work order is kept. The message names that work order and its customer.
    if (use.outcome == qm::ItemUse::InUse) {
        msgBox(u"Work Order # "_s + use.invoiceNumber + u" - ''"_s + use.customerName +
                   u"'' is currently using Item Number "_s + item.partNumber +
                   u"\r\n\r\nCannot delete this item until this open work order is closed."_s,
               platform::IconCritical, u"Cannot Delete Item"_s);
        return;
    }
    // The delete is by record number, the same key the guard read.
    if (!qm::deleteCatalogueItem(connectionString(), key, &error)) {
        msgBox(u"The item could not be deleted.\r\n\r\n"_s + error, platform::IconCritical,
               u"Database Error"_s);
        return;
    }
    // The refreshed list no longer shows the deleted row, and the boxes are cleared.
    cmdRefresh_Click();
}

// --- posting to an open work order -------------------------------------------------------------

bool frmParts::fillWorkOrderList()
{
    platform::Connection connection;
    platform::Recordset rs;
    // Only OPEN documents, ordered by customer name, then number.
    if (!connection.open(connectionString()) ||
        !rs.open(connection,
                 u"Select InvoiceRecordNumber, InvoiceNumber, InvoiceBillToCustomerName from "
                 "InvoiceTable where InvoiceStatus = 'OPEN' ORDER BY InvoiceBillToCustomerName, "
                 "InvoiceNumber"_s))
        return false;
    // Each entry shows "number   customer", and its item data holds the record number that
    // cboWorkOrderToPostTo_Change reads.
    for (; !rs.eof(); rs.moveNext())
        cboWorkOrderToPostTo.addItem(rs.text(column(T::InvoiceNumber)) + u"   "_s +
                                         rs.text(column(T::InvoiceBillToCustomerName)),
                                     rs.text(column(T::InvoiceRecordNumber)).toLongLong());
    return true;
}

void frmParts::cboWorkOrderToPostTo_Click()
{
    // A click is handled like a change of choice.
    cboWorkOrderToPostTo_Change();
}

void frmParts::cboWorkOrderToPostTo_Change()
{
    const int index = cboWorkOrderToPostTo.listIndex();
    // A negative index means nothing is chosen, and the shown target is left as it was.
    if (index < 0)
        return;
    const QString key = QString::number(cboWorkOrderToPostTo.itemData(index));
    platform::Connection connection;
    platform::Recordset rs;
    const bool found =
        connection.open(connectionString()) &&
        rs.open(connection, u"Select * from InvoiceTable where InvoiceRecordNumber = ?"_s, {key}) &&
        !rs.eof();
    // A document that is gone (or cannot be read) is no target: the posting then refuses.
    txtInvoiceRecordNumber.setText(found ? rs.text(column(T::InvoiceRecordNumber)) : QString());
    lblInvoiceNumberToPost.setCaption(found ? rs.text(column(T::InvoiceNumber)) : QString());
    lblCustomerName.setCaption(found ? rs.text(column(T::InvoiceBillToCustomerName)) : QString());
}

void frmParts::lblInvoiceNumberToPost_Change()
{
    const QString number = lblInvoiceNumberToPost.caption();
    // View is enabled only while a target number is shown, and the tooltip names it.
    cmdViewWorkOrder.setEnabled(!number.isEmpty());
    cmdViewWorkOrder.setToolTip(number.isEmpty() ? u"View Work Order"_s
                                                 : u"View Work Order #"_s + number);
}

void frmParts::cmdPostToWorkOrder_Click()
{
    // A quantity that cannot be stored as typed keeps its text: rewritten it would read as
    // another figure, or 0.
    const bool quantityStorable =
        qm::readTypedFigure(txtQtyToPost.text(), qm::FigureKind::Number).has_value();
    // Only a storable quantity is rewritten in number form.
    if (quantityStorable)
        txtQtyToPost.setText(qm::toNumberForm(txtQtyToPost.text()));
    const QString target = lblInvoiceNumberToPost.caption();
    const auto noTarget = [] {
        msgBox(u"No Work-Order selected to post."_s, platform::IconExclamation,
               u"No Work-Order selected"_s);
    };
    // No target shown means nothing has been chosen or the chosen document could not be read.
    if (target.isEmpty()) {
        noTarget();
        return;
    }
    // No record number means no catalogue row is loaded.
    if (txtPartsPartRecordNumber.text().isEmpty()) {
        msgBox(u"No Item Number selected."_s, platform::IconExclamation,
               u"No Item Number selected"_s);
        return;
    }
    // A target preset by the opener is not enough: the user chooses one in the list.
    if (cboWorkOrderToPostTo.text().isEmpty()) {
        noTarget();
        return;
    }
    const QString number = txtPartsPartNumber.text();
    const auto invalidQuantity = [&] {
        msgBox(u"Please enter a valid Quantity of the Item # "_s + number +
                   u" that you want to post to work order "_s + cboWorkOrderToPostTo.text(),
               platform::OkOnly, u"Invalid Qty"_s);
    };
    // Refused before the question, which would offer to post a number never to be posted.
    if (!quantityStorable) {
        invalidQuantity();
        txtQtyToPost.setFocus();
        return;
    }
    const QString quantity = txtQtyToPost.text();
    if (msgBox(qm::postingQuestion(quantity, number, txtPartsPartDescription.text(), target,
                                   lblCustomerName.caption()),
               platform::YesNo | platform::IconQuestion,
               u"POST TO WORK ORDER?"_s) == platform::Answer::No)
        return;
    // Zero is refused after the question. For example, "0" reads as 0 and nothing is posted.
    if (qm::readNumber(quantity) == 0) {
        invalidQuantity();
        return;
    }

    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    // If the work-order window shows another document, the target is retrieved first so the line
    // goes to the chosen one.
    if (main.lblInvoiceNumber.caption() != target) {
        DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
        search.txtInvoiceSearch.setText(target);
        // Not found, or the comments typed into the document shown could not be saved
        // (either has said so): the line must not go to the document still shown.
        if (search.retrieve() != DiaInvoiceSearch::Outcome::Shown)
            return;
    }
    txtQtyToPost.setText(qm::toNumberForm(txtQtyToPost.text()));
    // Emptying the number first makes the entry row's look-up run even when it already holds this
    // number.
    main.txtPartNumber.setText(QString());
    main.txtPartNumber.setText(number);
    main.txtQty.setText(txtQtyToPost.text());

    // The work-order window is hidden while addItemLine runs, then it and this window are shown
    // again.
    main.hide();
    const bool posted = main.addItemLine();
    main.showModeless();
    showModeless();
    // The add-line has told the user why it refused, that the line it stored could not be read
    // back, or that the work order's totals could not be saved with it; only a line stored
    // with its work order's totals is "Updated".
    if (posted)
        DiaUpdated::flash();
}
