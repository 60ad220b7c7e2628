#include "customers/frmSalesTaxSetup.h"

#include "customers/customerrecords.h"
#include "customers/customerrules.h"
#include "customers/frmCustomerSetup.h"
#include "documents/documentmessages.h"
#include "documents/documentsave.h"
#include "platform/messagebox.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/DiaUpdated.h"
#include "startup/failedread.h"
#include "startup/frmCustomSetup.h"
#include "startup/setuprecord.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;
using platform::msgBox;
namespace T = qm::TaxRateTable;

frmSalesTaxSetup::frmSalesTaxSetup()
{
    setCaption(u"Setup Sales Tax Rates"_s);
    setClientSize(6885, 7020);
    setWindowOptions(NoControlBox);

    Label11.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    lstAllTaxRates.setFont(u"MS Sans Serif"_s, 9.75, platform::Control::Bold);
    for (platform::Control *box : std::initializer_list<platform::Control *>{
             &txtSalesTaxLocation, &cboTaxState, &txtLocationCodeNumber, &txtLocalTaxRate,
             &txtStateTaxRate, &txtTotalTaxRate})
        box->setFont(u"MS Sans Serif"_s, 8.25, platform::Control::Bold);
    Frame1.setBorder(false);
    txtSalesTaxLocation.setToolTip(u"ex:  Tax Area 1"_s);
    cboTaxState.setToolTip(u"ex: WA  (Washington State)"_s);
    txtLocationCodeNumber.setToolTip(u"ex: 3200"_s);
    txtLocalTaxRate.setToolTip(u"ex: .015"_s);
    txtStateTaxRate.setToolTip(u"ex: .065"_s);
    txtTotalTaxRate.setBackColour(platform::colours::ButtonFace);
    txtTotalTaxRate.setEnabled(false);
    setEditingEnabled(false);
    lblSalesTaxRecordNumber.setVisible(false);
    txtSalesTaxRecordNumber.setVisible(false);
    cmdRefresh.setVisible(false);
    cmdSave.setEnabled(false);
    cmdDelete.setEnabled(false);
    cmdDelete.setFont(u"Small Fonts"_s, 6.75);
    lblCustomerInfo.setBorder(true);
    lblCustomerInfo.setUseMnemonic(false);
    cmdSetAsWorkOrderDefault.setToolTip(u"Sets the selected tax rate as the default rate when "
                                        "initially opening a new work order."_s);
    cmdSetAsWorkOrderDefault.setEnabled(false);
    cmdPostToCustomer.setToolTip(u"Apply Selected Tax Rate to Customer"_s);
    cmdPostToCustomer.setEnabled(false);
    cmdApplyTaxToCurrentInvoice.setVisible(false);
    cmdApplyTaxToCurrentInvoice.setEnabled(false);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdAdd.setPicture(platform::standardPicture(QStyle::SP_FileIcon));
    cmdSave.setPicture(platform::standardPicture(QStyle::SP_DialogSaveButton));
    cmdDelete.setPicture(platform::standardPicture(QStyle::SP_TrashIcon));

    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdRefresh.onClick = [this] { cmdRefresh_Click(); };
    lstAllTaxRates.onClick = [this] { lstAllTaxRates_Click(); };
    lstAllTaxRates.onDblClick = [this] { lstAllTaxRates_DblClick(); };
    cmdAdd.onClick = [this] { cmdAdd_Click(); };
    cmdSave.onClick = [this] { cmdSave_Click(); };
    cmdDelete.onClick = [this] { cmdDelete_Click(); };
    txtSalesTaxRecordNumber.onChange = [this] { txtSalesTaxRecordNumber_Change(); };
    cmdPostToCustomer.onClick = [this] { cmdPostToCustomer_Click(); };
    cmdApplyTaxToCurrentInvoice.onClick = [this] { cmdApplyTaxToCurrentInvoice_Click(); };
    cmdSetAsWorkOrderDefault.onClick = [this] { cmdSetAsWorkOrderDefault_Click(); };
    for (platform::TextBox *box :
         {&txtSalesTaxLocation, &txtLocationCodeNumber, &txtLocalTaxRate, &txtStateTaxRate})
        box->onGotFocus = [box] { box->selectAll(); };
}

void frmSalesTaxSetup::Form_Load()
{
    setTop(0);
    cmdRefresh_Click();
}

QString frmSalesTaxSetup::connectionString() const
{
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

void frmSalesTaxSetup::setEditingEnabled(bool enabled)
{
    txtSalesTaxLocation.setEnabled(enabled);
    cboTaxState.setEnabled(enabled);
    txtLocationCodeNumber.setEnabled(enabled);
    txtLocalTaxRate.setEnabled(enabled);
    txtStateTaxRate.setEnabled(enabled);
}

// --- openers ------------------------------------------------------------------------------

void frmSalesTaxSetup::openForCustomer(const QString &customerName,
                                       const QString &customerRecordNumber)
{
    showModeless();
    customerRecordNumber_ = customerRecordNumber;
    customerName_ = customerName;
    lblCustomerInfo.setCaption(customerName);
    cmdPostToCustomer.setEnabled(true);
}

void frmSalesTaxSetup::openForDocument(const QString &documentType, const QString &documentNumber)
{
    showModeless();
    document_ = ShownDocument::now();
    lblCustomerInfo.setVisible(false);
    cmdPostToCustomer.setVisible(false);
    cmdSetAsWorkOrderDefault.setVisible(false);
    cmdApplyTaxToCurrentInvoice.setVisible(true);
    cmdApplyTaxToCurrentInvoice.setEnabled(!txtSalesTaxRecordNumber.text().isEmpty());
    if (documentType == qm::kTypeEstimate || documentType == qm::kTypeOrder)
        cmdApplyTaxToCurrentInvoice.setCaption(
            qm::copyTaxButtonCaption(documentType, documentNumber));
    setEditingEnabled(false);
}

void frmSalesTaxSetup::openForRates()
{
    showModeless();
    lblCustomerInfo.setVisible(false);
    cmdPostToCustomer.setVisible(false);
    cmdSetAsWorkOrderDefault.setVisible(false);
    setEditingEnabled(true);
}

bool frmSalesTaxSetup::customerMode() const
{
    return cmdPostToCustomer.visible() && cmdPostToCustomer.enabled();
}

// --- list, load, New, Save, Delete -----------------------------------------------------------

void frmSalesTaxSetup::cmdRefresh_Click()
{
    lstAllTaxRates.clear();
    if (const auto entries = qm::listTaxRates(connectionString()))
        for (const qm::ListEntry &entry : *entries)
            lstAllTaxRates.addItem(entry.text, entry.itemData);
    txtSalesTaxRecordNumber.setText(QString());
    txtSalesTaxLocation.setText(QString());
    txtLocationCodeNumber.setText(QString());
    txtLocalTaxRate.setText(QString());
    txtStateTaxRate.setText(QString());
    txtTotalTaxRate.setText(QString());
    cboTaxState.setText(QString());
    shown_.forget();
}

const QList<frmSalesTaxSetup::RateField> &frmSalesTaxSetup::rateFields()
{
    using W = frmSalesTaxSetup;
    // The record number first: it enables the buttons.
    static const QList<RateField> fields{
        {T::TaxRateRecordNumber, &W::txtSalesTaxRecordNumber},
        {T::TaxRateLocation, &W::txtSalesTaxLocation},
        {T::TaxRateCodeNumber, &W::txtLocationCodeNumber},
        {T::TaxRateLocalTaxRate, &W::txtLocalTaxRate},
        {T::TaxRateStateTaxRate, &W::txtStateTaxRate},
        {T::TaxRateTotalTaxRate, &W::txtTotalTaxRate},
        {T::TaxState, &W::cboTaxState},
    };
    return fields;
}

QStringList frmSalesTaxSetup::shownTexts(const qm::TaxRateFields &row)
{
    QStringList texts;
    for (const RateField &field : rateFields())
        texts << row.value(QLatin1StringView(field.column));
    return texts;
}

QStringList frmSalesTaxSetup::fieldTexts() const
{
    return platform::fieldTexts(*this, rateFields());
}

void frmSalesTaxSetup::showRate(const QString &recordNumber)
{
    qm::TaxRateFields rate;
    if (qm::readTaxRate(connectionString(), recordNumber, &rate) == qm::RowRead::Found)
        showRate(rate);
}

bool frmSalesTaxSetup::shownFrom(const QString &key) const
{
    return shown_.known() && shown_.textsAtShowing().value(
                                 platform::fieldIndex(rateFields(), T::TaxRateRecordNumber)) == key;
}

void frmSalesTaxSetup::showRate(const qm::TaxRateFields &rate)
{
    platform::showFieldTexts(*this, rateFields(), shownTexts(rate));
    shown_.remember(fieldTexts());
}

void frmSalesTaxSetup::lstAllTaxRates_Click()
{
    const int index = lstAllTaxRates.listIndex();
    if (index >= 0)
        showRate(QString::number(lstAllTaxRates.itemData(index)));
}

void frmSalesTaxSetup::cmdAdd_Click()
{
    const qm::NumberedRow added = platform::form<frmCustomSetup>().addNumberedRow(
        {qm::Counter::SalesTax},
        [](platform::Connection &connection, const QStringList &keys, QString *error) {
            *error = qm::addTaxRate(connection, keys.at(0));
            return error->isEmpty();
        },
        {[](const QStringList &keys) { return u"Tax Rate "_s + keys.at(0); },
         [this](const QStringList &keys) { showRate(keys.at(0)); },
         [this](const QStringList &keys) { showRate(qm::newTaxRateFields(keys.at(0))); }});
    if (!added.ok) {
        msgBox(added.error, platform::IconCritical, u"Database Error"_s);
        return;
    }
    setEditingEnabled(true);
    txtSalesTaxLocation.setFocus();
    txtSalesTaxLocation.selectAll();
}

void frmSalesTaxSetup::cmdSave_Click()
{
    // What the person changed is told from the boxes as they were, before the location loses
    // its apostrophes.
    const QStringList shownNow = fieldTexts();
    txtSalesTaxLocation.setText(qm::removeApostrophes(txtSalesTaxLocation.text()));
    const QString key = txtSalesTaxRecordNumber.text();
    if (key.isEmpty())
        return;
    if (!ratesAccepted())
        return;
    // Boxes not shown from this rate's row have nothing to tell apart: they are stored as they
    // stand.
    const bool fromShowing = shownFrom(key);
    const QString error =
        qm::saveTaxRate(connectionString(), key, [&](const qm::TaxRateFields &storedNow) {
            const QStringList texts =
                fromShowing ? shown_.merged(shownNow, shownTexts(storedNow), {}) : shownNow;
            qm::TaxRateFields typed;
            const QList<RateField> &fields = rateFields();
            for (qsizetype i = 0; i < fields.size(); ++i)
                typed.insert(QLatin1StringView(fields.at(i).column), texts.at(i));
            return typed;
        });
    if (!error.isEmpty()) {
        // The boxes keep what was typed.
        msgBox(error, platform::IconCritical, u"Database Error"_s);
        return;
    }
    // Shown as stored, with what another computer stored meanwhile.
    cmdRefresh_Click();
    showRate(key);
    DiaUpdated::flash();
}

void frmSalesTaxSetup::cmdDelete_Click()
{
    const QString key = txtSalesTaxRecordNumber.text();
    if (key.isEmpty())
        return;
    if (msgBox(txtLocationCodeNumber.text() + u"  "_s + txtSalesTaxLocation.text() +
                   u" WILL BE DELETED!\r\n\r\nAre you sure you want to delete this record?"_s,
               platform::YesNo | platform::IconCritical, u"DELETE"_s) != platform::Answer::Yes)
        return;
    const QString error = qm::deleteTaxRate(connectionString(), key);
    if (!error.isEmpty()) {
        msgBox(error, platform::IconCritical, u"Database Error"_s);
        return;
    }
    cmdRefresh_Click();
}

void frmSalesTaxSetup::txtSalesTaxRecordNumber_Change()
{
    const bool loaded = !txtSalesTaxRecordNumber.text().isEmpty();
    cmdSetAsWorkOrderDefault.setEnabled(loaded);
    cmdApplyTaxToCurrentInvoice.setEnabled(loaded);
    cmdDelete.setEnabled(loaded);
    cmdSave.setEnabled(loaded);
}

void frmSalesTaxSetup::cmdMainMenu_Click()
{
    platform::unload<frmSalesTaxSetup>();
}

// --- postings ------------------------------------------------------------------------------

bool frmSalesTaxSetup::rateLoaded()
{
    if (!txtSalesTaxRecordNumber.text().isEmpty())
        return true;
    msgBox(u"You must select a tax rate from the list, or create a new tax rate by clicking the "
           "''New'' button."_s,
           platform::IconExclamation, u"Must select a tax rate"_s);
    return false;
}

bool frmSalesTaxSetup::ratesAccepted()
{
    // A rate that its leading number would cut short, or that is no fraction, would be taken
    // by every customer and document that the rate is posted to.
    const std::optional<qm::TaxRateRefusal> refusal =
        qm::taxRateRefusal(txtLocalTaxRate.text(), txtStateTaxRate.text());
    if (!refusal)
        return true;
    msgBox(refusal->text, platform::IconExclamation, u"Invalid Tax Rate"_s);
    (refusal->box == qm::TaxRateRefusal::LocalRate ? txtLocalTaxRate : txtStateTaxRate).setFocus();
    return false;
}

bool frmSalesTaxSetup::takeStoredRate(const NotStoredTeller &sayNotStored)
{
    const QString key = txtSalesTaxRecordNumber.text();
    // Boxes not shown from this rate's row have nothing to tell apart: they go as they stand.
    if (!shownFrom(key))
        return true;
    qm::TaxRateFields storedNow;
    qm::RecordWrite failure;
    switch (qm::readTaxRate(connectionString(), key, &storedNow, &failure)) {
    case qm::RowRead::Failed:
        // Another computer's lock is said as every busy read is. A database that cannot be
        // opened or read would fail the target's write the same way: one box says that the
        // target was not saved, in the database's words, and no setup window comes up unasked.
        if (failure.busy)
            qm::answerFailedRead();
        else
            sayNotStored(failure);
        return false;
    case qm::RowRead::NotFound:
        msgBox(QString(qm::kTaxRateNotOnFile), platform::IconExclamation,
               u"Tax Rate Not on File"_s);
        return false;
    case qm::RowRead::Found:
        break;
    }
    const QStringList posted = shown_.merged(fieldTexts(), shownTexts(storedNow), {});
    // The stored row is the showing from now on: a box it filled is no change of the person's,
    // so a later Save or posting takes what another computer stores in it next, and one typed
    // over stays the person's.
    showRate(storedNow);
    platform::showFieldTexts(*this, rateFields(), posted);
    return true;
}

std::optional<QString> frmSalesTaxSetup::rateToPost(const NotStoredTeller &sayNotStored)
{
    if (!takeStoredRate(sayNotStored))
        return std::nullopt;
    return postedTotal();
}

std::optional<QString> frmSalesTaxSetup::postedTotal()
{
    if (!ratesAccepted())
        return std::nullopt;
    const QStringList atShowing = shown_.textsAtShowing();
    const QList<RateField> &fields = rateFields();
    return qm::postedTaxRateTotal(
        txtLocalTaxRate.text(), txtStateTaxRate.text(),
        atShowing.value(platform::fieldIndex(fields, T::TaxRateLocalTaxRate)),
        atShowing.value(platform::fieldIndex(fields, T::TaxRateStateTaxRate)),
        txtTotalTaxRate.text());
}

void frmSalesTaxSetup::lstAllTaxRates_DblClick()
{
    // Only the customer window's opener offers posting to a customer; elsewhere a
    // double-click would save whatever customer that window last showed.
    if (customerMode())
        postToCustomer();
}

void frmSalesTaxSetup::cmdPostToCustomer_Click()
{
    postToCustomer();
}

void frmSalesTaxSetup::postToCustomer()
{
    // Without a rate the customer's tax data would be saved empty.
    if (!rateLoaded() || !ratesAccepted())
        return;
    // The customer window is not modal: it may show another customer by now, whose tax data
    // the rate was not chosen for.
    QString shownKey;
    QString shownName;
    if (platform::isLoaded<frmCustomerSetup>()) {
        const frmCustomerSetup &shown = platform::form<frmCustomerSetup>();
        shownKey = shown.txtCustomerRecordNumber.text();
        if (!shownKey.isEmpty())
            shownName = shown.txtCustomerName.text();
    }
    if (shownKey != customerRecordNumber_) {
        msgBox(qm::otherCustomerShownText(customerName_, shownName), platform::IconExclamation,
               u"Tax Rate Not Applied"_s);
        return;
    }
    // Read after this posting's last box: only the customer save's own question, for a rate
    // of no tax, comes before its write.
    const std::optional<QString> total = rateToPost([](const qm::RecordWrite &failure) {
        msgBox(u"The customer could not be saved.\r\n\r\n"_s + failure.error,
               platform::IconCritical, u"Database Error"_s);
    });
    if (!total)
        return;
    frmCustomerSetup &customer = platform::form<frmCustomerSetup>();
    customer.txtTaxState.setText(cboTaxState.text());
    customer.txtTotalTaxRate.setText(*total);
    customer.txtSalesTaxRecordNumber.setText(txtSalesTaxRecordNumber.text());
    customer.lblTaxLocationCode.setCaption(txtLocationCodeNumber.text());
    customer.txtLocalTaxRate.setText(txtLocalTaxRate.text());
    customer.txtStateTaxRate.setText(txtStateTaxRate.text());
    // The customer's tax data is the rate's, whole, whatever the other computer stored in it.
    customer.markWrittenTogether(qm::CustomerGroup::TaxRate);
    customer.showModeless();
    customer.cmdSave_Click();
    platform::unload<frmSalesTaxSetup>();
}

void frmSalesTaxSetup::cmdApplyTaxToCurrentInvoice_Click()
{
    if (!rateLoaded() || !ratesAccepted())
        return;
    frmInvoiceHeader &document = platform::form<frmInvoiceHeader>();
    // The document may have been closed or changed since this window was opened for it.
    if (document.txtInvoiceRecordNumber.text().isEmpty() ||
        document.lblInvoiceStatus.caption() != qm::kStatusOpen) {
        msgBox(u"Cannot apply any changes to a closed work order."_s, platform::IconInformation,
               u"Changes Not Allowed"_s);
        return;
    }
    if (!document_.stillShown(u"Tax Rate Not Copied"_s, u"This tax rate window was opened for"_s,
                              u"copy the tax rate to it"_s))
        return;
    // Read after this posting's last box: none comes before the document's write.
    const std::optional<QString> total = rateToPost([&document](const qm::RecordWrite &failure) {
        const qm::MessageText message =
            qm::documentNotSavedMessage(document.lblInvoiceNumber.caption(), failure.error);
        msgBox(message.text, platform::IconCritical, message.title);
    });
    if (!total)
        return;
    // The rate and the taxable flag "Yes" (as the window's Yes button sets it), saved. A save
    // that stores nothing has said so, and is the copy's last word: the work order shows what
    // is stored again, and this window stays open with the rate for another try.
    if (!document.saveAction([&] {
            document.lblTaxLocationCode.setCaption(txtLocationCodeNumber.text());
            document.txtLocalTaxRate.setText(txtLocalTaxRate.text());
            document.txtStateTaxRate.setText(txtStateTaxRate.text());
            document.txtTotalTaxRate.setText(*total);
            document.txtTaxState.setText(cboTaxState.text());
            document.markWrittenTogether(qm::DocumentGroup::RateCopied);
            document.txtCustomerDefaultTaxableYesNo.setText(QString(qm::kYes));
        }))
        return;
    DiaUpdated::flash();
    platform::unload<frmSalesTaxSetup>();
}

void frmSalesTaxSetup::cmdSetAsWorkOrderDefault_Click()
{
    if (!rateLoaded() || !ratesAccepted())
        return;
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    // The save writes the whole company block: boxes a busy load left empty would empty it.
    if (!setup.companySetupRead())
        return;
    // Read after this posting's last box: none comes before the setup's write.
    const std::optional<QString> total = rateToPost([](const qm::RecordWrite &failure) {
        msgBox(qm::setupNotSavedText(failure), platform::IconCritical, u"Database Error"_s);
    });
    if (!total)
        return;
    setup.txtSalesTaxLocation.setText(txtSalesTaxLocation.text());
    setup.cboTaxState.setText(cboTaxState.text());
    setup.txtLocationCodeNumber.setText(txtLocationCodeNumber.text());
    setup.txtLocalTaxRate.setText(txtLocalTaxRate.text());
    setup.txtStateTaxRate.setText(txtStateTaxRate.text());
    setup.txtTotalTaxRate.setText(*total);
    // The default tax is the rate's, whole, whatever another computer stored in it.
    setup.markWrittenTogether(qm::SetupGroup::DefaultTax);
    setup.cmdSave_Click();
}
