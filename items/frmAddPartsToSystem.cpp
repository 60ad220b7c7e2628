#include "items/frmAddPartsToSystem.h"

#include "items/frmParts.h"
#include "items/itemrules.h"
#include "items/itemstore.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"
#include "window/workorderrules.h"

#include <QApplication>
#include <QStyle>

#include <optional>

using namespace Qt::StringLiterals;
using platform::msgBox;
namespace C = qm::PartsTable;

namespace {

QString column(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

frmAddPartsToSystem::frmAddPartsToSystem()
{
    setCaption(u"Add / Edit Items"_s);
    setClientSize(6420, 5010);
    setWindowOptions(NoControlBox | NotInTaskbar);
    centreOnScreen();

    Label1.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    Frame1.setFontBold(true);
    txtPartsPartNumber.setBackColour(platform::colours::Yellow);
    txtPartsPartNumber.setMaxLength(15);
    txtPartsPartDescription.setMaxLength(40);
    for (platform::TextBox *box :
         {&txtPartsPartDescription, &txtPartsPartCost, &txtPartsPartMarkUp, &txtPartsPartSellPrice})
        box->setFontBold(true);
    for (platform::TextBox *hidden :
         {&txtPartsPartRecordNumber, &txtLastRecordViewed, &txtCameFrom})
        hidden->setVisible(false);
    cmdFindEquipment.setVisible(false);
    cmdSave.setPicture(platform::standardPicture(QStyle::SP_DialogSaveButton));
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdSave.setEnabled(false);
    setDefaultButton(&cmdSave);

    txtPartsPartNumber.onChange = [this] { txtPartsPartNumber_Change(); };
    txtPartsPartMarkUp.onLostFocus = [this] { txtPartsPartMarkUp_LostFocus(); };
    cmdSave.onClick = [this] { cmdSave_Click(); };
    cmdFindEquipment.onClick = [this] { cmdFindEquipment_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    txtPartsPartNumber.onGotFocus = [this] { txtPartsPartNumber_GotFocus(); };
    txtPartsPartDescription.onGotFocus = [this] { txtPartsPartDescription_GotFocus(); };
    txtPartsPartCost.onGotFocus = [this] { txtPartsPartCost_GotFocus(); };
    txtPartsPartMarkUp.onGotFocus = [this] { txtPartsPartMarkUp_GotFocus(); };
    txtPartsPartSellPrice.onGotFocus = [this] { txtPartsPartSellPrice_GotFocus(); };
}

QString frmAddPartsToSystem::connectionString() const
{
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

bool frmAddPartsToSystem::addFromWorkOrder(const QString &partNumber, const QString &description,
                                           const QString &cost, const QString &sellPrice)
{
    frmAddPartsToSystem &editor = platform::form<frmAddPartsToSystem>();
    editor.txtCameFrom.setText(u"frmInvoiceHeader"_s);
    // A dialog left hidden by an earlier add may hold this number already: "" first, so the
    // look-up runs on what the catalogue holds now.
    editor.txtPartsPartNumber.setText(QString());
    editor.txtPartsPartNumber.setText(partNumber);
    editor.txtPartsPartDescription.setText(description);
    editor.txtPartsPartCost.setText(qm::toMoneyText(cost));
    editor.txtPartsPartSellPrice.setText(qm::toMoneyText(sellPrice));
    // The entry row's look-up missed the number: an item found now was stored since, and
    // stays as it is; the line takes the entry row's own figures.
    if (editor.partOnFile()) {
        editor.keepItemStoredMeanwhile(editor.shown_.textsAtShowing());
        return true;
    }
    return editor.cmdSave_Click();
}

void frmAddPartsToSystem::setPartOnFile(bool onFile)
{
    lblPartNumber.setFontBold(onFile);
    txtPartsPartNumber.setFontBold(onFile);
}

void frmAddPartsToSystem::txtPartsPartNumber_Change()
{
    const QString number = qm::removeApostrophes(txtPartsPartNumber.text());
    if (number != txtPartsPartNumber.text()) {
        txtPartsPartNumber.setText(number); // its change runs the look-up
        return;
    }
    if (number.isEmpty()) {
        cmdSave.setEnabled(false);
        return;
    }
    cmdSave.setEnabled(true);

    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString()) ||
        !rs.open(connection, u"Select * from PartsTable where PartsPartNumber = ?"_s, {number})) {
        // Nothing can be stored without the database; a Save now would only fail.
        setPartOnFile(false);
        shown_.forget();
        cmdSave.setEnabled(false);
        return;
    }
    if (rs.eof()) {
        setPartOnFile(false);
        shown_.forget();
        for (platform::TextBox *box : {&txtPartsPartDescription, &txtPartsPartCost,
                                       &txtPartsPartMarkUp, &txtPartsPartSellPrice})
            box->setText(QString());
        return;
    }
    const QStringList texts = qm::itemTexts(qm::editorFields(), rs);
    rs.close();
    connection.close();
    showItemOnFile(texts);
}

void frmAddPartsToSystem::showItemOnFile(const QStringList &texts)
{
    setPartOnFile(true);
    txtLastRecordViewed.setText(
        texts.value(platform::fieldIndex(qm::editorFields(), C::PartsPartRecordNumber)));
    showFoundItem(texts);
}

void frmAddPartsToSystem::showFoundItem(const QStringList &texts)
{
    // Setting the number runs the look-up again, which shows the same row.
    platform::showFieldTexts(*this, qm::editorFields(), texts);
    shown_.remember(platform::fieldTexts(*this, qm::editorFields()));
}

void frmAddPartsToSystem::txtPartsPartMarkUp_LostFocus()
{
    // A price out of range would show as 0.00; Save refuses it and says why.
    if (qm::itemPriceRefusal(txtPartsPartCost.text(), txtPartsPartMarkUp.text(),
                             txtPartsPartSellPrice.text()))
        return;
    txtPartsPartSellPrice.setText(qm::editorSellPrice(
        txtPartsPartCost.text(), txtPartsPartMarkUp.text(), txtPartsPartSellPrice.text()));
}

bool frmAddPartsToSystem::cmdSave_Click()
{
    // What the boxes show before the save rewrites any of them: the changes to store.
    const QStringList shownNow = platform::fieldTexts(*this, qm::editorFields());
    txtPartsPartNumber.setText(qm::removeApostrophes(txtPartsPartNumber.text()));
    if (!pricesStorable())
        return false;

    // Asked about the price Save stores, which the sell price box need not show: the cost may
    // have changed since the mark-up box was left, or Enter pressed without leaving it.
    if (qm::sellsBelowCost(txtPartsPartCost.text(), priceToStore()) &&
        msgBox(u"The sell price is BELOW Cost!\r\n\r\nAre you sure you want to sell this item "
               "below cost?"_s,
               platform::YesNo | platform::IconCritical,
               u"PART IS BELOW COST"_s) == platform::Answer::No)
        return true;

    struct Required
    {
        platform::TextBox *box;
        QString title;
        QString text;
    };
    const Required required[] = {
        {&txtPartsPartNumber, u"No Item Number specified"_s,
         u"You did not specify an Item Number"_s},
        {&txtPartsPartDescription, u"No Item Description specified"_s,
         u"You did not specify an Item Description"_s},
        {&txtPartsPartCost, u"No Cost specified"_s, u"You did not specify a Cost"_s},
        {&txtPartsPartSellPrice, u"No Sell Price specified"_s,
         u"You did not specify a Sell Price"_s},
    };
    for (const Required &check : required) {
        if (check.box->text().isEmpty()) {
            msgBox(check.text, platform::IconExclamation, check.title);
            check.box->setFocus();
            return false;
        }
    }

    // A mark-up prices the item whatever the sell price box shows (the cost changed after the
    // mark-up box was left, a price typed over it, a stored mark-up in the unseen add): Save
    // says so before it stores it, as the catalogue window's Update Item does, and shows it.
    const QString price = priceToStore();
    if (!qm::catalogueHasNoMarkUp(txtPartsPartMarkUp.text()) &&
        qm::toMoneyText(txtPartsPartSellPrice.text()) != price) {
        msgBox(qm::sellRateCorrectionText(txtPartsPartMarkUp.text(), price),
               platform::IconExclamation, u"Sell Rate Correction"_s);
        txtPartsPartSellPrice.setText(price);
    }

    if (partOnFile()) {
        if (!updateExistingItem(shownNow))
            return false;
        cmdFindEquipment_Click();
        platform::form<frmParts>().cmdRefresh_Click();
        DiaUpdated::flash();
    } else {
        // The item is said once the window it returns to shows it; a lock has said instead
        // that it was stored.
        const ItemAdd added = addNewItem();
        if (added == ItemAdd::ReadBack)
            msgBox(u"Item added to system."_s, platform::OkOnly, QString());
        return added != ItemAdd::Failed;
    }
    cmdMainMenu_Click();
    return true;
}

bool frmAddPartsToSystem::pricesStorable()
{
    const std::optional<qm::PriceRefusal> refusal = qm::itemPriceRefusal(
        txtPartsPartCost.text(), txtPartsPartMarkUp.text(), txtPartsPartSellPrice.text());
    if (!refusal)
        return true;
    msgBox(refusal->text, platform::IconExclamation, refusal->title);
    platform::TextBox *const boxes[] = {&txtPartsPartCost, &txtPartsPartMarkUp,
                                        &txtPartsPartSellPrice};
    boxes[refusal->box]->setFocus();
    return false;
}

QString frmAddPartsToSystem::priceToStore() const
{
    return qm::editorSellPrice(txtPartsPartCost.text(), txtPartsPartMarkUp.text(),
                               txtPartsPartSellPrice.text());
}

// A new item's fields as the editor's boxes give them.
std::vector<std::pair<const char *, QString>> frmAddPartsToSystem::editedFields() const
{
    return {
        {C::PartsPartNumber, txtPartsPartNumber.text()},
        {C::PartsPartDescription, txtPartsPartDescription.text()},
        {C::PartsPartCost, qm::toMoneyText(txtPartsPartCost.text())},
        {C::PartsPartMarkUp, txtPartsPartMarkUp.text()},
        {C::PartsPartSellPrice, priceToStore()},
    };
}

bool frmAddPartsToSystem::assignEditedFields(platform::Recordset &rs)
{
    for (const auto &[name, value] : editedFields())
        if (!rs.setValue(column(name), value))
            return false;
    return true;
}

bool frmAddPartsToSystem::updateExistingItem(const QStringList &shownNow)
{
    const QString key = txtPartsPartRecordNumber.text();
    qm::ItemUpdate update;
    if (!key.isEmpty())
        update = qm::updateEditedItem(connectionString(), key, shownNow, shown_);
    if (!update.write.ok()) {
        msgBox(u"The item could not be updated.\r\n\r\n"_s + qm::whyItemNotUpdated(update.write),
               platform::IconCritical, u"Database Error"_s);
        return false;
    }
    txtLastRecordViewed.setText(key);
    if (!update.correction.isEmpty())
        msgBox(update.correction, platform::IconExclamation, u"Sell Rate Correction"_s);
    return true;
}

frmAddPartsToSystem::ItemAdd frmAddPartsToSystem::addNewItem()
{
    // The item as the catalogue row holds it, in the order of frmParts::showItem.
    QStringList written{QString()};
    for (const auto &[name, value] : editedFields())
        written << value;
    // The item stored meanwhile under this number, read in the insert's transaction.
    std::optional<QStringList> storedMeanwhile;
    // The key is the stored counter's, taken in the insert's own transaction.
    const qm::NumberedRow added = platform::form<frmCustomSetup>().addNumberedRow(
        {qm::Counter::Parts},
        [this, &storedMeanwhile](platform::Connection &connection, const QStringList &keys,
                                 QString *error) {
            // Another computer may have added the number since the look-up missed it. Matched
            // as the look-up matches it, so that no item is added that it would never find.
            platform::Recordset sameNumber;
            if (!sameNumber.open(connection,
                                 u"Select * from PartsTable where PartsPartNumber = ?"_s,
                                 {txtPartsPartNumber.text()})) {
                *error = sameNumber.errorText();
                return false;
            }
            if (!sameNumber.eof()) {
                storedMeanwhile = qm::itemTexts(qm::editorFields(), sameNumber);
                return false; // nothing is stored, and no counter moves
            }
            // Opened on the new key alone: adding one row never reads the whole catalogue.
            platform::Recordset rs;
            const bool stored =
                rs.open(connection, u"Select * from PartsTable where PartsPartRecordNumber = ?"_s,
                        {keys.at(0)}) &&
                rs.addNew() && rs.setValue(column(C::PartsPartRecordNumber), keys.at(0)) &&
                assignEditedFields(rs) && rs.update();
            if (!stored)
                *error = rs.errorText();
            return stored;
        },
        {[&written](const QStringList &keys) {
             return u"Item # "_s + written.at(1) + u" (record "_s + keys.at(0) + u")"_s;
         },
         [this](const QStringList &keys) {
             txtLastRecordViewed.setText(keys.at(0));
             platform::form<frmParts>().cmdRefresh_Click();
         },
         [this, &written](const QStringList &keys) {
             txtLastRecordViewed.setText(keys.at(0));
             written[0] = keys.at(0);
             returnToOpener(&written);
         },
         {[this](const QStringList &) { cmdMainMenu_Click(); }}});
    if (storedMeanwhile) {
        keepItemStoredMeanwhile(*storedMeanwhile);
        return ItemAdd::StoredMeanwhile;
    }
    if (!added.ok) {
        msgBox(u"The item could not be added to the system.\r\n\r\n"_s + added.error,
               platform::IconCritical, u"Database Error"_s);
        return ItemAdd::Failed;
    }
    return added.readBack ? ItemAdd::ReadBack : ItemAdd::StoredUnread;
}

void frmAddPartsToSystem::keepItemStoredMeanwhile(const QStringList &stored)
{
    const bool forWorkOrder = txtCameFrom.text() != u"Parts"_s;
    const QString said =
        u"Item # "_s + txtPartsPartNumber.text() +
        u" was added to the system after this window looked it up.\r\n\r\n"_s +
        (forWorkOrder ? u"The item was left as it is stored.  The work order's line takes the "
                        "description, cost and sell rate you entered."_s
                      : u"Nothing was stored from this window.  The item is shown as it is "
                        "stored."_s);
    if (forWorkOrder)
        returnToEntryRowAsTyped();
    else
        showItemOnFile(stored);
    msgBox(said, platform::OkOnly, QString());
}

void frmAddPartsToSystem::returnToEntryRowAsTyped()
{
    // The entry row's look-up finds the stored item, whose record number the line takes; the
    // row keeps the description and prices typed in it, as a line keeps its own copy.
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    main.txtPartNumber.setText(QString());
    main.txtPartNumber.setText(txtPartsPartNumber.text());
    main.txtDescription.setText(txtPartsPartDescription.text());
    main.txtCost.setText(txtPartsPartCost.text());
    main.txtSellRate.setText(txtPartsPartSellPrice.text());
    main.txtTotal.setText(qm::entryTotal(main.txtSellRate.text(), main.txtQty.text()));
    platform::unload<frmAddPartsToSystem>();
}

void frmAddPartsToSystem::cmdFindEquipment_Click()
{
    platform::Connection connection;
    platform::Recordset rs;
    if (!connection.open(connectionString()) ||
        !rs.open(connection, u"Select * from PartsTable where PartsPartRecordNumber = ?"_s,
                 {txtLastRecordViewed.text()}) ||
        rs.eof())
        return;
    const QStringList texts = qm::itemTexts(qm::editorFields(), rs);
    rs.close();
    connection.close();
    showFoundItem(texts);
}

void frmAddPartsToSystem::cmdMainMenu_Click()
{
    returnToOpener(nullptr);
}

void frmAddPartsToSystem::returnToOpener(const QStringList *written)
{
    if (txtCameFrom.text() == u"Parts"_s) {
        frmParts &parts = platform::form<frmParts>();
        if (written) {
            parts.cmdClearResidual_Click();
            parts.listUnreadItem(*written);
            parts.showItem(*written);
            parts.showOnFile(true);
        } else {
            parts.cmdRefresh_Click();
            parts.cmdClearResidual_Click();
            parts.txtPartsPartRecordNumber.setText(txtLastRecordViewed.text());
            parts.cmdFindPart_Click();
        }
        hide();
        parts.DataGridPartsWarehouse.setVisible(false);
        parts.DataGridPartsWarehouse.setVisible(true);
        parts.showModeless();
        platform::unload<frmAddPartsToSystem>();
        return;
    }
    // The entry row's look-up finds the stored item; one that cannot be read back is shown
    // there as written, so that the line goes on with it and no second item is asked for.
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    if (written) {
        main.showCatalogueItem(written->at(0), written->at(2), written->at(3), written->at(5));
    } else {
        main.txtPartNumber.setText(QString());
        main.txtPartNumber.setText(txtPartsPartNumber.text());
    }
    platform::unload<frmAddPartsToSystem>();
}

void frmAddPartsToSystem::txtPartsPartNumber_GotFocus()
{
    txtPartsPartNumber.selectAll();
}
void frmAddPartsToSystem::txtPartsPartDescription_GotFocus()
{
    txtPartsPartDescription.selectAll();
}
void frmAddPartsToSystem::txtPartsPartCost_GotFocus()
{
    txtPartsPartCost.selectAll();
}
void frmAddPartsToSystem::txtPartsPartMarkUp_GotFocus()
{
    txtPartsPartMarkUp.selectAll();
}
void frmAddPartsToSystem::txtPartsPartSellPrice_GotFocus()
{
    txtPartsPartSellPrice.selectAll();
}
