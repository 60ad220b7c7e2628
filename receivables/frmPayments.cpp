#include "receivables/frmPayments.h"

#include "documents/DiaInvoiceSearch.h"
#include "documents/documentmessages.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "receivables/paymentstore.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::StringLiterals;
namespace colours = platform::colours;
namespace T = qm::InvoiceTable;

namespace {

const QString kArial = u"Arial"_s;
// The grid's right edge, to which the balance line keeps its own.
constexpr int kGridRight = 120 + 10455;

QString connectionString()
{
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

QString moneyCell(const QString &stored)
{
    return qm::formatCurrency(qm::readNumber(stored));
}

QString dateCell(const QString &stored)
{
    const QDate date = qm::fromIsoDate(stored);
    return date.isValid() ? qm::formatShortDate(date) : stored;
}

} // namespace

frmPayments::frmPayments()
{
    setCaption(u"Accounts Receivable"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox | NoMinimizeButton | NoMaximizeButton);

    Label10.setFont(kArial, 21.75, platform::Control::Italic);
    Label10.setTransparent(true);
    cmdPrint.setPicture(platform::standardPicture(QStyle::SP_DialogSaveButton));
    cmdPrint.setToolTip(u"Print Statement"_s);
    cmdGetPaymentHistory.setFont(u"Small Fonts"_s, 6.75);
    cmdGetPaymentHistory.setToolTip(u"All Payments received by selected customer"_s);
    cmdGetPaymentHistory.setEnabled(false);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdMainMenu.setToolTip(u"Return"_s);
    lblCustomer.setFont(kArial, 12,
                        platform::Control::Bold | platform::Control::Italic |
                            platform::Control::Underline);
    lblCustomer.setForeColour(colours::DarkRed);
    lblCustomer.setBorder(true);
    lblCustomer.setUseMnemonic(false);
    lblCustomer.setTransparent(true);
    lblAccountBalance.setFont(kArial, 12, platform::Control::Bold);
    lblAccountBalance.setForeColour(colours::DarkRed);
    lblAccountBalance.setBackColour(colours::Yellow);
    lblAccountBalance.setBorder(true);
    lblAccountBalance.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAccountBalance.setUseMnemonic(false);
    lblAccountBalance.setAutoSize(true);
    lblHelp.setFont(kArial, 9.75, platform::Control::Bold | platform::Control::Italic);
    lblHelp.setForeColour(colours::GrayText);
    lblHelp.setTransparent(true);
    Label1.setFont(kArial, 12, platform::Control::Bold);
    Label1.setTransparent(true);
    lblInvoiceNumberToPay.setFont(kArial, 12, platform::Control::Bold);
    lblInvoiceNumberToPay.setForeColour(colours::DarkRed);
    lblInvoiceNumberToPay.setBorder(true);
    lblInvoiceNumberToPay.setUseMnemonic(false);
    cmdMakePayment.setFontBold(true);
    cmdMakePayment.setBackColour(colours::Yellow);
    cmdMakePayment.setVisible(false);
    lstPaymentsMade.setFontBold(true);
    FrameNone.setBackColour(colours::Red);
    FrameNone.setBorder(false);
    FrameNone.setVisible(false);
    Label6.setAlignment(Qt::AlignCenter);
    Label6.setFont(kArial, 12, platform::Control::Bold);
    Label6.setForeColour(colours::WindowBackground);
    Label6.setTransparent(true);
    for (platform::Label *caption : {&Label11, &Label8, &Label9}) {
        caption->setTransparent(true);
        caption->setWordWrap(false);
    }
    for (platform::Label *amount : {&lblInvoiceTotal, &lblTotalApplied, &lblInvoiceBalanceDue}) {
        amount->setFontBold(true);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setBorder(true);
    }
    lblInvoiceBalanceDue.setForeColour(colours::DarkRed);
    cmdGetCustomerBalance.setVisible(false);
    cmdPaymentsMade.setVisible(false);
    // Marked before the options are wired: creating the window lists nothing yet.
    optSortByInvoiceNumber.setValue(true);
    setPaymentAreaVisible(false);

    optSortByInvoiceNumber.onClick = [this] { optSortByInvoiceNumber_Click(); };
    optSortByDateClosed.onClick = [this] { optSortByDateClosed_Click(); };
    optSortByCustomer.onClick = [this] { optSortByCustomer_Click(); };
    optSortByBalanceDue.onClick = [this] { optSortByBalanceDue_Click(); };
    DataGridInvoice.onRowColChange = [this] { DataGridInvoice_RowColChange(); };
    DataGridInvoice.onClick = [this] { DataGridInvoice_Click(); };
    DataGridInvoice.onDblClick = [this] { DataGridInvoice_DblClick(); };
    lblInvoiceNumberToPay.onChange = [this] { lblInvoiceNumberToPay_Change(); };
    cmdGetCustomerBalance.onClick = [this] { cmdGetCustomerBalance_Click(); };
    cmdPaymentsMade.onClick = [this] { cmdPaymentsMade_Click(); };
    cmdMakePayment.onClick = [this] { cmdMakePayment_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdPrint.onClick = [this] { cmdPrint_Click(); };
    cmdGetPaymentHistory.onClick = [this] { cmdGetPaymentHistory_Click(); };
}

std::vector<platform::GridColumn> frmPayments::gridColumns()
{
    return {
        {T::InvoiceStatus, u"Status"_s, 1005},
        {T::InvoiceNumber, u"Invoice Number"_s, 1500},
        {T::InvoiceOpenDate, u"Opened"_s, 1200, Qt::AlignLeft, dateCell},
        {T::InvoiceCloseDate, u"Closed"_s, 1200, Qt::AlignLeft, dateCell},
        {T::InvoiceBillToCustomerName, u"Customer"_s, 2700},
        {T::InvoiceTotal, u"InvoiceTotal"_s, 1200, Qt::AlignRight, moneyCell},
        {T::InvoiceBalance, u"Balance Due"_s, 1200, Qt::AlignRight, moneyCell},
    };
}

void frmPayments::Form_Load()
{
    AdodcInvoice.setConnectionString(connectionString());
    setTop(0);
    lblInvoiceNumberToPay.setBorder(false);
    lblCustomer.setBorder(false);
    cmdGetPaymentHistory.setEnabled(
        !platform::form<frmInvoiceHeader>().lblCustomerRecordNumber.caption().isEmpty());
}

void frmPayments::setPaymentAreaVisible(bool visible)
{
    for (platform::Control *control : std::initializer_list<platform::Control *>{
             &Label1, &lblInvoiceNumberToPay, &lstPaymentsMade, &cmdMakePayment, &Line1, &Label11,
             &lblInvoiceTotal, &Label8, &lblTotalApplied, &Label9, &lblInvoiceBalanceDue})
        control->setVisible(visible);
}

// ---- The list -----------------------------------------------------------------------------

qm::ReceivablesOrder frmPayments::chosenOrder() const
{
    if (optSortByDateClosed.value())
        return qm::ReceivablesOrder::DateClosed;
    if (optSortByCustomer.value())
        return qm::ReceivablesOrder::Customer;
    if (optSortByBalanceDue.value())
        return qm::ReceivablesOrder::BalanceDue;
    return qm::ReceivablesOrder::InvoiceNumber;
}

void frmPayments::markOrder(qm::ReceivablesOrder order)
{
    platform::OptionButton *option = &optSortByInvoiceNumber;
    if (order == qm::ReceivablesOrder::DateClosed)
        option = &optSortByDateClosed;
    else if (order == qm::ReceivablesOrder::Customer)
        option = &optSortByCustomer;
    else if (order == qm::ReceivablesOrder::BalanceDue)
        option = &optSortByBalanceDue;
    markingOrder_ = true;
    option->setValue(true);
    markingOrder_ = false;
}

bool frmPayments::fillList(const QString &customerRecordNumber, qm::ReceivablesOrder order)
{
    // The marked option is the list's order, also for an opening in invoice order after
    // another sort: the statement names the order by it.
    markOrder(order);
    listedCustomer_ = customerRecordNumber;
    const qm::ListQuery query = qm::unpaidInvoicesQuery(customerRecordNumber, order);
    AdodcInvoice.setRecordSource(query.sql, query.parameters);
    walkingRows_ = true;
    const bool read = AdodcInvoice.refresh(); // an unreadable list stays empty
    walkingRows_ = false;
    return read;
}

void frmPayments::reportUnreadableList()
{
    const qm::MessageText message = qm::databaseReadErrorMessage(connectionString());
    platform::msgBox(message.text, platform::IconCritical, message.title);
}

void frmPayments::cmdGetCustomerBalance_Click()
{
    // Summed from the rows: stepping the grid through every row would scroll it each time.
    const double sum =
        qm::columnSum(AdodcInvoice.recordset(), QString::fromLatin1(T::InvoiceBalance));
    walkingRows_ = true;
    AdodcInvoice.moveFirst();
    walkingRows_ = false;
    lblAccountBalance.setCaption(qm::accountBalanceLine(lblCustomer.caption(), sum));
    lblAccountBalance.setLeft(kGridRight - lblAccountBalance.width());
    if (lblInvoiceNumberToPay.caption().isEmpty()) {
        setPaymentAreaVisible(false); // as the change would, without a query for no number
        FrameNone.setVisible(false);
    } else {
        lblInvoiceNumberToPay.setCaption(QString());
    }
}

void frmPayments::sortBy(qm::ReceivablesOrder order)
{
    if (markingOrder_)
        return;
    Frame2.setVisible(false);
    // The customer of the opening, not the one the work-order window may show by now: the
    // caption and the balance line name that customer.
    const bool read = fillList(listedCustomer_, order);
    cmdGetCustomerBalance_Click();
    // An empty sum of a list that could not be read is no balance: show none.
    if (!read)
        lblAccountBalance.setCaption(QString());
    Frame2.setVisible(true);
    if (!read)
        reportUnreadableList();
}

void frmPayments::optSortByInvoiceNumber_Click()
{
    sortBy(qm::ReceivablesOrder::InvoiceNumber);
}

void frmPayments::optSortByDateClosed_Click()
{
    sortBy(qm::ReceivablesOrder::DateClosed);
}

void frmPayments::optSortByCustomer_Click()
{
    sortBy(qm::ReceivablesOrder::Customer);
}

void frmPayments::optSortByBalanceDue_Click()
{
    sortBy(qm::ReceivablesOrder::BalanceDue);
}

// ---- The selected invoice -------------------------------------------------------------------

void frmPayments::selectCurrentRow()
{
    bool ok = false;
    const QString number = AdodcInvoice.text(QString::fromLatin1(T::InvoiceNumber), &ok);
    if (ok)
        lblInvoiceNumberToPay.setCaption(number);
}

void frmPayments::DataGridInvoice_RowColChange()
{
    if (!walkingRows_)
        selectCurrentRow();
}

void frmPayments::DataGridInvoice_Click()
{
    if (AdodcInvoice.recordCount() < 1)
        return;
    lblHelp.setVisible(false);
    selectCurrentRow();
}

void frmPayments::lblInvoiceNumberToPay_Change()
{
    const QString number = lblInvoiceNumberToPay.caption();
    setPaymentAreaVisible(!number.isEmpty());
    cmdPaymentsMade_Click();
    // The statement walks every listed invoice with the window's content hidden and prints
    // none of these two amounts: reading each invoice row again would only slow it down.
    if (!number.isEmpty() && !walkingRows_) {
        platform::Connection connection;
        platform::Recordset rs;
        if (connection.open(connectionString()) &&
            rs.open(connection, u"Select * from InvoiceTable where InvoiceNumber = ?"_s,
                    {number}) &&
            !rs.eof()) {
            lblInvoiceTotal.setCaption(rs.text(QString::fromLatin1(T::InvoiceTotal)));
            lblInvoiceBalanceDue.setCaption(rs.text(QString::fromLatin1(T::InvoiceBalance)));
        }
    }
    // Payments that could not be read are not "No Payments Applied".
    FrameNone.setVisible(!number.isEmpty() && paymentsRead_ && lstPaymentsMade.listCount() == 0);
}

void frmPayments::cmdPaymentsMade_Click()
{
    lstPaymentsMade.clear();
    const auto payments = qm::readPaymentsOf(connectionString(), lblInvoiceNumberToPay.caption());
    paymentsRead_ = payments.has_value();
    if (!payments) {
        // The money applied to the invoice selected before is not this one's.
        lblTotalApplied.setCaption(QString());
        return;
    }
    const qm::PaymentListing listing = qm::listPayments(*payments);
    for (const QString &line : listing.lines)
        lstPaymentsMade.addItem(line);
    lblTotalApplied.setCaption(listing.totalApplied);
}

// ---- Leaving --------------------------------------------------------------------------------

void frmPayments::DataGridInvoice_DblClick()
{
    if (AdodcInvoice.recordCount() < 1)
        return;
    const QString number = lblInvoiceNumberToPay.caption();
    hide();
    DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
    search.txtInvoiceSearch.setText(number);
    // This window is not modal: when labour text typed meanwhile in the work-order window
    // cannot be saved, that window keeps its document and this one stays.
    if (search.retrieve() == DiaInvoiceSearch::Outcome::Stayed) {
        showModeless();
        return;
    }
    platform::unload<frmPayments>();
}

void frmPayments::cmdMakePayment_Click()
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    main.showModeless();
    main.SSTab1.setTab(3);
    const QString number = lblInvoiceNumberToPay.caption();
    hide();
    DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
    search.txtInvoiceSearch.setText(number);
    // The payment dialog must not open for the document that stayed: typed comments of the
    // work-order window's document that could not be saved keep it there, and this one open.
    const DiaInvoiceSearch::Outcome loaded = search.retrieve();
    if (loaded == DiaInvoiceSearch::Outcome::Stayed) {
        showModeless();
        return;
    }
    // An invoice the loader could not show (gone meanwhile) it has reported; the payment
    // must not go to the document still shown instead.
    if (loaded != DiaInvoiceSearch::Outcome::Shown)
        return;
    main.cmdMakeAPayment_Click();
}

void frmPayments::cmdMainMenu_Click()
{
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    main.cmdGetCurrentInvoice_Click();
    main.showModeless();
    platform::unload<frmPayments>();
}

void frmPayments::cmdGetPaymentHistory_Click()
{
    platform::form<frmInvoiceHeader>().cmdPaymentHistory_Click();
}
