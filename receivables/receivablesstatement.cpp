// The receivables statement: frmPayments prints what it lists, each invoice with its
// payments, in as many copies as the printer dialog asks for, one job a copy.
#include "receivables/frmPayments.h"

#include "platform/clock.h"
#include "platform/printer.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"

using namespace Qt::StringLiterals;

namespace {

// The row position at which the statement goes on on a new page.
constexpr double kPageBottom = 12250;

QString rule(int length)
{
    return QString(length, u'_');
}

struct Heading
{
    double x;
    const char *text;
};
constexpr Heading kHeadings[] = {{200, "Customer"}, {4600, "Invoice #"}, {5800, "Closed"},
                                 {7000, "Aging"},   {8500, "Total"},     {10000, "Balance"}};

// The header of a page; the row position is the Y of its column headings. False when a
// line could not be printed.
bool printHeader(platform::Printer &p, const QString &title, bool continuation, double *rowY)
{
    bool ok = p.endLine() && p.endLine();
    p.setFontSize(10);
    p.setFontBold(false);
    ok = ok && p.print(qm::formatShortDate(platform::today())) && p.endLine();
    p.setFontSize(14);
    p.setFontBold(true);
    p.setCurrentX(1000);
    ok = ok && p.print(title);
    p.setFontBold(false);
    ok = ok && p.print(rule(continuation ? 85 : 128)) && p.endLine() && p.endLine();
    if (!ok)
        return false;
    *rowY = p.currentY();
    p.setFontSize(12);
    p.setFontBold(false);
    for (const Heading &heading : kHeadings) {
        p.setCurrentY(*rowY);
        p.setCurrentX(heading.x);
        p.print(QString::fromLatin1(heading.text));
    }
    if (continuation)
        p.endLine();
    return true;
}

void printRightAligned(platform::Printer &p, double rightEdge, double y, const QString &text)
{
    p.setCurrentY(y);
    p.setCurrentX(rightEdge - p.textWidth(text));
    p.print(text);
}

} // namespace

void frmPayments::cmdPrint_Click()
{
    CommonDialog1.setCopies(1);
    if (!CommonDialog1.showPrinter(this))
        return;
    const int copies = CommonDialog1.copies();
    QList<qm::StatementInvoice> invoices;
    for (int copy = 1; copy <= copies; ++copy) {
        Frame2.setVisible(false);
        // Read once, with the window's content hidden: every copy prints the same.
        if (copy == 1)
            invoices = readStatement();
        const bool printed = printStatement(invoices);
        if (!printed && copy == 1) {
            // Nothing usable came out: throw the half job away (the printer tells the person)
            // and give the window back.
            platform::printer().abortDocument();
            lblInvoiceNumberToPay.setCaption(QString());
            Frame2.setVisible(true);
            return;
        }
        platform::printer().endDocument();
        lblInvoiceNumberToPay.setCaption(QString());
        Frame2.setVisible(true);
    }
    // The list stands past its last row, where walking it for the statement always left it.
    walkingRows_ = true;
    if (AdodcInvoice.moveLast())
        AdodcInvoice.moveNext();
    walkingRows_ = false;
}

QList<qm::StatementInvoice> frmPayments::readStatement() const
{
    return qm::statementInvoices(AdodcInvoice.recordset(),
                                 platform::form<frmCustomSetup>().txtMyConnection.text());
}

bool frmPayments::printStatement(const QList<qm::StatementInvoice> &invoices)
{
    platform::Printer &p = platform::printer();
    int page = 1;
    const QString title =
        u"Statement for: "_s + lblCustomer.caption() + qm::statementSortText(chosenOrder());
    double rowY = 0;
    p.setCurrentX(0);
    p.setCurrentY(0);
    if (!printHeader(p, title, false, &rowY))
        return false;

    const auto pageBreak = [&] {
        p.setFontBold(false);
        p.setCurrentX(200);
        p.print(rule(103));
        p.setCurrentX(8000);
        p.print(u"Continued on next page..."_s);
        p.setCurrentX(5000);
        p.print(u"Page "_s + QString::number(page));
        p.newPage();
        printHeader(p, title, true, &rowY);
        ++page;
    };

    const QDate today = platform::today();
    for (const qm::StatementInvoice &invoice : invoices) {
        p.setFontSize(14);
        p.setFontBold(false);
        p.setCurrentY(rowY);
        p.print(rule(131));
        rowY = p.currentY();

        p.setFontSize(10);
        const auto printAt = [&](double x, bool bold, const QString &text) {
            p.setFontBold(bold);
            p.setCurrentY(rowY);
            p.setCurrentX(x);
            p.print(text);
        };
        printAt(200, false, invoice.customer);
        printAt(4600, true, invoice.number);
        printAt(5800, false, qm::formatShortDate(invoice.closed));
        if (invoice.closed.isValid())
            printAt(7000, false, qm::agingText(invoice.closed, today));
        p.setFontBold(false);
        printRightAligned(p, 9200, rowY, qm::formatCurrency(qm::readNumber(invoice.total)));
        p.setFontBold(true);
        printRightAligned(p, 10700, rowY, qm::formatCurrency(qm::readNumber(invoice.balance)));
        p.setFontBold(false);

        for (const QString &payment : invoice.payments) {
            p.setFontSize(8);
            p.setFontBold(false);
            p.setCurrentX(3000);
            p.print(u"Payment Posted on "_s + payment);
            rowY += 175;
            if (rowY >= kPageBottom)
                pageBreak();
        }
        if (invoice.payments.isEmpty() && rowY >= kPageBottom)
            pageBreak();
        rowY += 250;
    }

    p.setFontSize(12);
    p.setFontBold(true);
    p.print(rule(102));
    p.endLine();
    p.setFontSize(12);
    p.setFontBold(true);
    p.print(lblAccountBalance.caption());
    p.endLine();
    p.setFontSize(10);
    p.setFontBold(false);
    p.setCurrentX(5000);
    p.print(u"Page "_s + QString::number(page));
    return true;
}
