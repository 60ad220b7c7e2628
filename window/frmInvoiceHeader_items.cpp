// The item entry row and the item lines of the shown document.
#include "window/frmInvoiceHeader.h"

#include "documents/documentmessages.h"
#include "items/frmAddPartsToSystem.h"
#include "items/frmParts.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "platform/sqlite.h"
#include "shared/recordmerge.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "startup/frmCustomSetup.h"
#include "window/workorderrules.h"

using namespace Qt::StringLiterals;
namespace P = qm::PartsOnInvoiceTable;
namespace C = qm::PartsTable;
using platform::msgBox;

namespace {

QString field(const platform::Recordset &rs, const char *name)
{
    return rs.text(QString::fromLatin1(name));
}

// The columns of a line that Update Item writes from the entry row, in the order of
// entryRowFigures; the line total is worked out from them.
constexpr const char *kEntryRowColumns[] = {
    P::PartsOnInvoicePartDescription, P::PartsOnInvoiceQty, P::PartsOnInvoicePartCost,
    P::PartsOnInvoicePartSellPrice, P::PartsOnInvoiceTaxableYesNo};

// The entry row's boxes of those columns, as they read now.
QStringList entryRowFigures(const frmInvoiceHeader &w)
{
    return {w.txtDescription.text(), w.txtQty.text(), w.txtCost.text(), w.txtSellRate.text(),
            w.txtTaxableYesNo.text()};
}

// The same columns of a stored line, as the line copy puts them into the boxes.
QStringList lineFigures(const platform::Recordset &line)
{
    QStringList texts;
    for (const char *name : kEntryRowColumns)
        texts << field(line, name);
    return texts;
}

} // namespace

bool frmInvoiceHeader::partOnFile() const
{
    return lblPartNumber.fontBold();
}

void frmInvoiceHeader::setPartOnFile(bool onFile)
{
    lblPartNumber.setFontBold(onFile);
    txtPartNumber.setFontBold(onFile);
}

void frmInvoiceHeader::txtPartNumber_Change()
{
    // Catalogue lookup on every change. A database that cannot be read counts as a miss (the
    // row then takes the number as a miscellaneous item), except that another computer's lock
    // leaves an item found before as it was found: the catalogue as last read.
    // Outside the line copy the row now holds the catalogue's figures, not a line's.
    if (!copyingLine_) {
        entryRowCopyOf_.clear();
        entryRowCopy_.forget();
    }
    const QString number = txtPartNumber.text();
    platform::Connection connection;
    platform::Recordset rs;
    const bool read =
        connection.open(connectionString()) &&
        rs.open(connection, u"Select * from PartsTable where PartsPartNumber = ?"_s, {number});
    const bool lastFoundStands =
        !read && platform::lastFailureWasBusy() && lastFound_ && lastFound_->number == number;
    if (read && !rs.eof()) {
        showCatalogueItem(field(rs, C::PartsPartRecordNumber), field(rs, C::PartsPartDescription),
                          field(rs, C::PartsPartCost), field(rs, C::PartsPartSellPrice));
    } else if (lastFoundStands) {
        const CatalogueItem item = *lastFound_;
        showCatalogueItem(item.recordNumber, item.description, item.cost, item.sellPrice);
    } else {
        if (read && lastFound_ && lastFound_->number == number)
            lastFound_.reset();
        setPartOnFile(false);
        for (platform::TextBox *box :
             {&txtPartRecordNumber, &txtDescription, &txtCost, &txtSellRate, &txtTotal})
            box->setText(QString());
        cmdAddPartToInvoice.setEnabled(true);
        setDefaultButton(&cmdAddPartToInvoice);
        cmdUpdate.setEnabled(false);
        CmdDeletePart.setEnabled(false);
    }
    rs.close();
    connection.close();
    if (lblInvoiceStatus.caption() == qm::kStatusClosed || txtPartNumber.text().isEmpty()) {
        cmdAddPartToInvoice.setEnabled(false);
        cmdUpdate.setEnabled(false);
        CmdDeletePart.setEnabled(false);
    }
}

void frmInvoiceHeader::showCatalogueItem(const QString &recordNumber, const QString &description,
                                         const QString &cost, const QString &sellPrice)
{
    lastFound_ = CatalogueItem{txtPartNumber.text(), recordNumber, description, cost, sellPrice};
    setPartOnFile(true);
    txtPartRecordNumber.setText(recordNumber);
    txtDescription.setText(description);
    txtCost.setText(cost);
    txtSellRate.setText(sellPrice);
    txtTotal.setText(qm::entryTotal(sellPrice, txtQty.text()));
    cmdAddPartToInvoice.setEnabled(true);
    setDefaultButton(&cmdAddPartToInvoice);
    cmdUpdate.setEnabled(true);
    CmdDeletePart.setEnabled(true);
}

void frmInvoiceHeader::txtPartRecordNumber_Change()
{
    const QString status = lblInvoiceStatus.caption();
    const bool empty = txtPartRecordNumber.text().isEmpty();
    if (status == qm::kStatusOpen && !empty)
        CmdDeletePart.setEnabled(true);
    else if (status == qm::kStatusClosed && empty)
        CmdDeletePart.setEnabled(false);
}

void frmInvoiceHeader::selectAllOf(platform::TextBox &box)
{
    box.setSelStart(0);
    box.setSelLength(int(box.text().size()));
}

void frmInvoiceHeader::focusForTyping()
{
    // With no document shown the one box left is the purchase order, which New empties
    // without a word: the keys go to the window itself until there is a document.
    if (txtInvoiceRecordNumber.text().isEmpty()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    platform::TextBox &box = SSTab1.tab() == 1 ? txtLabor : txtPartNumber;
    if (!box.canTakeFocus()) {
        focusFirstEntry();
        return;
    }
    box.setFocus();
    if (&box == &txtPartNumber)
        selectAllOf(txtPartNumber);
}

void frmInvoiceHeader::txtPartNumber_GotFocus()
{
    selectAllOf(txtPartNumber);
}
void frmInvoiceHeader::txtDescription_GotFocus()
{
    selectAllOf(txtDescription);
}
void frmInvoiceHeader::txtQty_GotFocus()
{
    selectAllOf(txtQty);
}
void frmInvoiceHeader::txtCost_GotFocus()
{
    selectAllOf(txtCost);
}
void frmInvoiceHeader::txtSellRate_GotFocus()
{
    selectAllOf(txtSellRate);
}

void frmInvoiceHeader::txtLabor_GotFocus()
{
    // Enter makes a new line in the comments, not a new item.
    setDefaultButton(nullptr);
}

void frmInvoiceHeader::cmdAddPartToInvoice_Click()
{
    addItemLine();
}

bool frmInvoiceHeader::addItemLine()
{
    txtPartNumber.setText(qm::removeApostrophes(txtPartNumber.text()));
    txtDescription.setText(qm::removeApostrophes(txtDescription.text()));
    if (txtInvoiceRecordNumber.text().isEmpty()) {
        msgBox(u"A work order must be created or selected before you can post items."_s,
               platform::OkOnly, QString());
        return false;
    }
    if (lblInvoiceStatus.caption() == qm::kStatusClosed) {
        msgBox(u"You cannot post an item to a closed invoice."_s, platform::OkOnly, QString());
        return false;
    }
    if (txtPartNumber.text().isEmpty()) {
        msgBox(u"You have not entered an Item Number."_s, platform::IconExclamation,
               u"No Item Number"_s);
        txtPartNumber.setFocus();
        return false;
    }
    // Before the quantity is rewritten: one too large would read, and be stored, as 0.
    if (!lineNumbersStorable())
        return false;
    txtQty.setText(qm::toNumberForm(txtQty.text()));
    const std::pair<platform::TextBox *, std::pair<QString, QString>> required[] = {
        {&txtDescription, {u"You have not entered a Description."_s, u"No Description"_s}},
        {&txtCost, {u"You have not entered a Cost."_s, u"No Cost"_s}},
        {&txtSellRate, {u"You have not entered a Sell Rate."_s, u"No Sell Rate"_s}}};
    for (const auto &[box, message] : required) {
        if (box->text().isEmpty()) {
            msgBox(message.first, platform::IconExclamation, message.second);
            box->setFocus();
            return false;
        }
    }
    // A document another computer closed or converted meanwhile takes no line from here: said
    // before the questions of an item not on file. The insert looks again at its write.
    if (!documentStandsAsLoaded([](const QString &cause) {
            msgBox(u"The item could not be added to this work order.\r\n\r\n"_s + cause,
                   platform::IconCritical, u"Database Error"_s);
        }))
        return false;
    const QString number = txtPartNumber.text();
    if (!partOnFile()) {
        if (msgBox(u"You have entered an item that is not in the system.\r\n\r\nClick ''Ok'' to "
                   "add the Item to the System.\r\n\r\nOr Click ''Cancel'' to exit."_s,
                   platform::OkCancel,
                   u"Item Number is not in the system"_s) == platform::Answer::Cancel)
            return false;
        // An add that was refused or failed has said so, and is the last word: the line is
        // added after an item stored, or one the person chose not to store, not after that.
        if (!frmAddPartsToSystem::addFromWorkOrder(number, txtDescription.text(), txtCost.text(),
                                                   txtSellRate.text()))
            return false;
        // Another computer's lock that ended the item's add has been told, with the item shown
        // as stored: the line waits for the next Add Item, which finds the item on file.
        if (platform::sqlite::busyWaitsGivenUp())
            return false;
    }
    if (!partOnFile()) {
        txtQty.setText(qm::toNumberForm(txtQty.text()));
        txtCost.setText(qm::toMoneyText(txtCost.text()));
        txtSellRate.setText(qm::toMoneyText(txtSellRate.text()));
    }

    // The new line, numbered from the item-line counter in the insert's own transaction; a
    // refused insert is reported and moves no counter. The line keeps the document's bill-to
    // name as it stands at the write.
    const qm::LineValues values =
        qm::lineValuesFrom(txtQty.text(), txtCost.text(), txtSellRate.text());
    const std::pair<const char *, QVariant> columns[] = {
        {P::PartsOnInvoicePartNumber, number},
        {P::PartsOnInvoiceQty, values.quantity},
        {P::PartsOnInvoiceTotalSellPrice, values.total},
        {P::PartsOnInvoicePartDescription, txtDescription.text()},
        {P::PartsOnInvoicePartCost, values.cost},
        {P::PartsOnInvoicePartSellPrice, values.sellPrice},
        {P::PartsOnInvoiceInvoiceNumber, txtInvoiceNumber.text()},
        {P::PartsOnInvoiceInvoiceRecordNumber, txtInvoiceRecordNumber.text()},
        {P::PartsOnInvoicePartRecordNumber, txtPartRecordNumber.text()},
        {P::PartsOnInvoiceTaxableYesNo, QString(qm::kTaxableLine)},
    };
    QString customerName;
    StandingAtWrite atWrite;
    bool saved = false;
    const qm::NumberedRow added = platform::form<frmCustomSetup>().addNumberedRow(
        {qm::Counter::PartsOnInvoice},
        [&](platform::Connection &connection, const QStringList &keys, QString *error) {
            if (!documentStandsAtWrite(connection, &atWrite)) {
                *error = atWrite.error;
                return false;
            }
            customerName = billToNameAt(atWrite.now.row);
            platform::Recordset rs;
            // Opened on the new key alone: the table holds every line of every document,
            // and reading it whole to add one row would grow slow with the shop.
            bool stored =
                rs.open(connection,
                        u"Select * from PartsOnInvoiceTable where PartsOnInvoiceRecordNumber = ?"_s,
                        {keys.at(0)}) &&
                rs.addNew() &&
                rs.setValue(QString::fromLatin1(P::PartsOnInvoiceRecordNumber), keys.at(0));
            for (const auto &[name, value] : columns)
                stored = stored && rs.setValue(QString::fromLatin1(name), value);
            stored =
                stored &&
                rs.setValue(QString::fromLatin1(P::PartsOnInvoiceCustomerName), customerName) &&
                rs.update();
            if (!stored)
                *error = rs.errorText();
            return stored;
        },
        {[this, &number](const QStringList &keys) {
             return u"Item # "_s + number + u" (line "_s + keys.at(0) + u") on "_s +
                    qm::documentName(lblInvoiceType.caption(), lblInvoiceNumber.caption());
         },
         [this](const QStringList &) {
             setPanelsVisible(false);
             cmdRefresh_Click();
         },
         [&](const QStringList &keys) {
             // The lines as the grid shows them, the new one first (the newest first, as the
             // grid lists them) when it could not be read, and their totals; the document's
             // own totals as stored.
             if (!gridLists(keys.at(0))) {
                 QList<std::pair<QString, QVariant>> line{
                     {QString::fromLatin1(P::PartsOnInvoiceRecordNumber), keys.at(0)}};
                 for (const auto &[name, value] : columns)
                     line.append({QString::fromLatin1(name), value});
                 line.append({QString::fromLatin1(P::PartsOnInvoiceCustomerName), customerName});
                 AdodcPartsOnInvoice.showUnreadRow(0, line);
             }
             showItemPart();
             showGridLineTotals();
         },
         {[&](const QStringList &keys) {
              saved = saveTotalsAfterLineChange(u"Item # "_s + number + u" was added as line "_s +
                                                keys.at(0));
          },
          [&](const QStringList &) { showLookedUpAgain(number); }},
         [this, &saved] {
             return saved ? QString()
                          : u"the "_s + qm::documentKindName(lblInvoiceType.caption()) +
                                u"'s totals"_s;
         }});
    if (!added.ok && atWrite.refused()) {
        sayNoLongerAsLoaded(atWrite);
        return false;
    }
    if (!added.ok) {
        msgBox(u"The item could not be added to this work order.\r\n\r\n"_s + added.error,
               platform::IconCritical, u"Database Error"_s);
        return false;
    }
    // A lock that ended the operation before it showed the item again leaves that to here,
    // after the box: the catalogue as last read, while the lock lasts (nothing waits for it).
    if (!added.readBack)
        showLookedUpAgain(number);
    setPanelsVisible(true);
    if (!added.readBack || !saved)
        return false;
    DiaUpdated::flash();
    return true;
}

bool frmInvoiceHeader::saveTotalsAfterLineChange(const QString &done)
{
    return saveShownDocument(nullptr, {}, {},
                             qm::lineStoredTotalsNotSavedText(done, lblInvoiceType.caption()));
}

void frmInvoiceHeader::showLookedUpAgain(const QString &number)
{
    // "" first: the lookup runs even when the number is the one shown.
    txtPartNumber.setText(QString());
    txtPartNumber.setText(number);
}

bool frmInvoiceHeader::gridLists(const QString &lineKey) const
{
    const platform::Recordset &lines = AdodcPartsOnInvoice.recordset();
    const int column = lines.fieldIndex(QString::fromLatin1(P::PartsOnInvoiceRecordNumber));
    for (int row = 0; column >= 0 && row < lines.recordCount(); ++row)
        if (lines.textAt(row, column) == lineKey)
            return true;
    return false;
}

bool frmInvoiceHeader::lineNumbersStorable()
{
    const std::optional<qm::EntryRefusal> refusal =
        qm::lineEntryRefusal(txtQty.text(), txtCost.text(), txtSellRate.text());
    if (!refusal)
        return true;
    msgBox(refusal->text, platform::IconExclamation, refusal->title);
    platform::TextBox *const boxes[] = {&txtQty, &txtCost, &txtSellRate};
    boxes[refusal->box]->setFocus();
    return false;
}

bool frmInvoiceHeader::selectedLineMatches(const QString &partNumber, QString *lineKey) const
{
    bool ok = false;
    const QString selected =
        AdodcPartsOnInvoice.text(QString::fromLatin1(P::PartsOnInvoicePartNumber), &ok);
    if (!ok || selected != partNumber)
        return false;
    // Only a line of the shown document counts as selected.
    const QString document =
        AdodcPartsOnInvoice.text(QString::fromLatin1(P::PartsOnInvoiceInvoiceRecordNumber), &ok);
    if (!ok || document != txtInvoiceRecordNumber.text())
        return false;
    const QString key =
        AdodcPartsOnInvoice.text(QString::fromLatin1(P::PartsOnInvoiceRecordNumber), &ok);
    if (!ok || key.isEmpty())
        return false;
    if (lineKey)
        *lineKey = key;
    return true;
}

void frmInvoiceHeader::DataGridPartsOnInvoice_RowColChange()
{
    bool ok = false;
    const auto read = [this, &ok](const char *name) {
        return AdodcPartsOnInvoice.text(QString::fromLatin1(name), &ok);
    };
    QString value = read(P::PartsOnInvoiceRecordNumber);
    const QString copied = ok ? value : QString();
    if (ok)
        txtPartsOnInvoiceRecordNumber.setText(value);
    value = read(P::PartsOnInvoicePartNumber);
    copyingLine_ = true;
    if (ok)
        txtPartNumber.setText(value);
    copyingLine_ = false;
    const std::pair<platform::TextBox *, const char *> boxes[] = {
        {&txtDescription, P::PartsOnInvoicePartDescription},
        {&txtQty, P::PartsOnInvoiceQty},
        {&txtCost, P::PartsOnInvoicePartCost},
        {&txtSellRate, P::PartsOnInvoicePartSellPrice},
        {&txtTaxableYesNo, P::PartsOnInvoiceTaxableYesNo},
        {&txtPartRecordNumber, P::PartsOnInvoicePartRecordNumber}};
    for (const auto &[box, name] : boxes) {
        value = read(name);
        if (ok)
            box->setText(value);
    }
    value = read(P::PartsOnInvoicePartSellPrice);
    if (ok)
        txtTotal.setText(qm::entryTotal(value, txtQty.text()));
    entryRowCopyOf_ = copied;
    if (copied.isEmpty())
        entryRowCopy_.forget();
    else
        entryRowCopy_.remember(entryRowFigures(*this));
    cmdAddPartToInvoice.setEnabled(true);
    setDefaultButton(&cmdAddPartToInvoice);
}

void frmInvoiceHeader::DataGridPartsOnInvoice_Click()
{
    // A click on the line already highlighted changes no row; it copies the line all the same,
    // so the entry row holds what the person pointed at.
    DataGridPartsOnInvoice_RowColChange();
}

bool frmInvoiceHeader::highlightLine(const QString &lineKey)
{
    const platform::Recordset &lines = AdodcPartsOnInvoice.recordset();
    const int column = lines.fieldIndex(QString::fromLatin1(P::PartsOnInvoiceRecordNumber));
    for (int row = 0; column >= 0 && row < lines.recordCount(); ++row)
        if (lines.textAt(row, column) == lineKey)
            return AdodcPartsOnInvoice.moveTo(row);
    return false;
}

void frmInvoiceHeader::cmdUpdate_Click()
{
    txtPartNumber.setText(qm::removeApostrophes(txtPartNumber.text()));
    txtDescription.setText(qm::removeApostrophes(txtDescription.text()));
    QString lineKey;
    // Only a copy of the highlighted line is written into it: after the catalogue has refilled
    // the row (the end of every Add Item, Update Item and Tax), its figures are not the line's.
    if (!selectedLineMatches(txtPartNumber.text(), &lineKey) || entryRowCopyOf_ != lineKey) {
        msgBox(u"The item could not be updated because it is not correctly selected."_s,
               platform::OkOnly, QString());
        return;
    }
    if (txtInvoiceRecordNumber.text().isEmpty()) {
        msgBox(u"You cannot update an item that has not been posted to a valid work order."_s,
               platform::OkOnly, QString());
        return;
    }
    if (lblInvoiceStatus.caption() == qm::kStatusClosed) {
        msgBox(u"You cannot update an item on a closed invoice."_s, platform::OkOnly, QString());
        return;
    }
    if (!lineNumbersStorable())
        return;
    // Only what the person changed in the entry row since the line was copied is written; the
    // line's other columns stay as stored at the write, so another computer's change of them
    // since the copy stands. The total is worked out from the quantity and price so merged.
    const QStringList typed = entryRowFigures(*this);
    const qm::ShownRecord copy = entryRowCopy_;
    const auto assign = [typed, copy](platform::Recordset &rs,
                                      std::optional<qm::EntryRefusal> *refusal) {
        const QStringList figures =
            copy.merged(typed, lineFigures(rs), QList<qm::FieldGroups>(typed.size(), 0));
        const QString &quantity = figures.at(1);
        const QString &cost = figures.at(2);
        const QString &sellPrice = figures.at(3);
        // A quantity typed here times a price stored elsewhere can make a total too large.
        *refusal = qm::lineEntryRefusal(quantity, cost, sellPrice);
        if (*refusal)
            return false;
        const qm::LineValues values = qm::lineValuesFrom(quantity, cost, sellPrice);
        const std::pair<const char *, QVariant> columns[] = {
            {P::PartsOnInvoiceQty, values.quantity},
            {P::PartsOnInvoicePartDescription, figures.at(0)},
            {P::PartsOnInvoicePartCost, values.cost},
            {P::PartsOnInvoicePartSellPrice, values.sellPrice},
            {P::PartsOnInvoiceTotalSellPrice, values.total},
            {P::PartsOnInvoiceTaxableYesNo, figures.at(4)},
        };
        bool assigned = true;
        for (const auto &[name, value] : columns)
            assigned = assigned && rs.setValue(QString::fromLatin1(name), value);
        return assigned;
    };
    writeLine(lineKey, assign);
}

void frmInvoiceHeader::writeLine(const QString &lineKey, const LineAssignment &assign)
{
    // A document another computer closed or converted meanwhile takes no change from here.
    const auto sayNotDone = [](const QString &cause) {
        msgBox(u"The item could not be updated.\r\n\r\n"_s + cause, platform::IconCritical,
               u"Database Error"_s);
    };
    if (!documentStandsAsLoaded(sayNotDone))
        return;
    const QString number = txtPartNumber.text();
    setPanelsVisible(false);
    // Read and written in one transaction, the document's standing with them: what is assigned
    // is worked out from the line as it stands at the write.
    std::optional<qm::EntryRefusal> refusal;
    StandingAtWrite atWrite;
    const qm::RecordWrite written = qm::rewriteRecord(
        connectionString(),
        u"Select * from PartsOnInvoiceTable where PartsOnInvoiceRecordNumber = ? AND "
        "PartsOnInvoiceInvoiceNumber = ? AND PartsOnInvoiceInvoiceRecordNumber = ?"_s,
        {lineKey, lblInvoiceNumber.caption(), txtInvoiceRecordNumber.text()},
        [this, &assign, &refusal, &atWrite](platform::Connection &connection,
                                            platform::Recordset &row) {
            refusal.reset();
            return documentStandsAtWrite(connection, &atWrite) && assign(row, &refusal);
        });
    if (atWrite.refused()) {
        setPanelsVisible(true);
        sayNoLongerAsLoaded(atWrite);
        return;
    }
    const bool gone = written.outcome == qm::RecordWriteOutcome::Gone;
    // A line gone with its document (deleted since the look above) is said as the document.
    if (gone) {
        setPanelsVisible(true);
        if (!documentStandsAsLoaded(sayNotDone))
            return;
        setPanelsVisible(false);
    }
    if (!written.ok() && !gone) {
        // The line was not written: nothing changed, so nothing is read or saved again (that
        // would only fail again), and the window stays as it was, the typing with it.
        setPanelsVisible(true);
        if (refusal) {
            msgBox(u"The item could not be updated.\r\n\r\n"_s + refusal->text,
                   platform::IconExclamation, refusal->title);
            platform::TextBox *const boxes[] = {&txtQty, &txtCost, &txtSellRate};
            boxes[refusal->box]->setFocus();
        } else {
            msgBox(u"The item could not be updated.\r\n\r\n"_s +
                       (written.error.isEmpty() ? atWrite.error : written.error),
                   platform::IconCritical, u"Database Error"_s);
        }
        return;
    }

    cmdRefresh_Click();
    // A line gone meanwhile was not written: its document is saved as any other, its totals
    // following the lines that are left.
    const bool saved = gone ? saveShownDocument()
                            : saveTotalsAfterLineChange(u"Item # "_s + number + u" (line "_s +
                                                        lineKey + u") was changed"_s);
    // The line just written stays the highlighted one, so the next press acts on it; the entry
    // row then shows the item as the catalogue holds it, for a quantity of 1.
    if (highlightLine(lineKey))
        txtQty.setText(u"1"_s);
    showLookedUpAgain(number);
    setPanelsVisible(true);
    if (gone)
        msgBox(u"The item could not be updated.\r\n\r\nThe item is no longer on this work order."_s,
               platform::IconCritical, u"Database Error"_s);
    else if (saved)
        DiaUpdated::flash();
}

void frmInvoiceHeader::CmdDeletePart_Click()
{
    QString lineKey;
    if (!selectedLineMatches(txtPartNumber.text(), &lineKey)) {
        msgBox(u"The item could not be removed because it is not correctly selected to be "
               "removed."_s,
               platform::OkOnly, QString());
        return;
    }
    if (txtInvoiceRecordNumber.text().isEmpty()) {
        msgBox(u"There is no current invoice to remove this item from."_s, platform::OkOnly,
               QString());
        return;
    }
    if (lblInvoiceStatus.caption() == qm::kStatusClosed) {
        msgBox(u"You cannot remove an item from a closed invoice."_s, platform::OkOnly, QString());
        return;
    }
    const QString selected =
        AdodcPartsOnInvoice.text(QString::fromLatin1(P::PartsOnInvoicePartNumber));
    if (msgBox(u"Are you sure you want to remove Item # "_s + selected + u" from this invoice?"_s,
               platform::YesNo | platform::IconCritical, u"DELETE"_s) == platform::Answer::No)
        return;
    if (!documentStandsAsLoaded([](const QString &cause) {
            msgBox(u"Part could not be removed.\r\n\r\n"_s + cause, platform::OkOnly, QString());
        }))
        return;

    setPanelsVisible(false);
    // The key is the grid's current line of the shown document, never a key left over from
    // an earlier selection, and the delete names both. The document's standing is read in the
    // delete's own transaction.
    platform::Connection connection;
    StandingAtWrite atWrite;
    qint64 removed = 0;
    bool deleted = false;
    if (connection.open(connectionString())) {
        platform::Transaction transaction(connection);
        deleted = transaction.isActive() && documentStandsAtWrite(connection, &atWrite) &&
                  connection.execute(u"Delete from PartsOnInvoiceTable where "
                                     "PartsOnInvoiceRecordNumber = ? and "
                                     "PartsOnInvoiceInvoiceRecordNumber = ?"_s,
                                     {lineKey, txtInvoiceRecordNumber.text()}, &removed) &&
                  removed == 1 && transaction.commit();
    }
    connection.close();
    if (atWrite.refused()) {
        setPanelsVisible(true);
        sayNoLongerAsLoaded(atWrite);
        return;
    }
    if (!deleted) {
        msgBox(u"Part could not be removed."_s, platform::OkOnly, QString());
        setPanelsVisible(true);
        return;
    }
    cmdRefresh_Click();
    saveTotalsAfterLineChange(u"Item # "_s + selected + u" (line "_s + lineKey +
                              u") was removed"_s);
    setPanelsVisible(true);
}

void frmInvoiceHeader::cmdTaxableYesNo_Click()
{
    if (lblInvoiceStatus.caption() == qm::kStatusClosed)
        return;
    // When the entry row is not the highlighted line's copy (the catalogue refilled it), the
    // switch is the line's alone: its own quantity and prices stay.
    QString lineKey;
    if (selectedLineMatches(txtPartNumber.text(), &lineKey) && entryRowCopyOf_ != lineKey) {
        switchLineTaxFlag(lineKey);
        return;
    }
    txtTaxableYesNo.setText(qm::flippedLineTaxFlag(txtTaxableYesNo.text()));
    if (!txtPartsOnInvoiceRecordNumber.text().isEmpty())
        cmdUpdate_Click();
}

void frmInvoiceHeader::switchLineTaxFlag(const QString &lineKey)
{
    writeLine(lineKey, [](platform::Recordset &rs, std::optional<qm::EntryRefusal> *) {
        const QString flag = QString::fromLatin1(P::PartsOnInvoiceTaxableYesNo);
        return rs.setValue(flag, qm::flippedLineTaxFlag(rs.text(flag)));
    });
}

void frmInvoiceHeader::DataGridPartsOnInvoice_DblClick()
{
    if (partOnFile()) {
        const QString number = txtPartNumber.text();
        cmdSearchForParts_Click();
        frmParts &parts = platform::form<frmParts>();
        parts.txtSearchDescription.setText(QString());
        parts.txtSearchPartNumber.setText(number);
        return;
    }
    msgBox(u"Item Number ''"_s + txtPartNumber.text() +
               u"'' is a miscellaneous item and is not set up in the system."_s,
           platform::OkOnly, u"Item Not Found"_s);
}

void frmInvoiceHeader::cmdSearchForParts_Click()
{
    frmParts &parts = platform::form<frmParts>();
    parts.showModeless();
    parts.txtCameFrom.setText(u"frmInvoiceHeader"_s);
    parts.Frame2.setVisible(true);
    parts.txtInvoiceRecordNumber.setText(txtInvoiceRecordNumber.text());
    parts.lblInvoiceNumberToPost.setCaption(lblInvoiceNumber.caption());
    parts.lblCustomerName.setCaption(lblCustomerName.caption());
}
