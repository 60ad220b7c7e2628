// The receivables statement: frmPayments prints what it lists, each invoice with its
// payments, in as many copies as the printer dialog asks for, one job a copy.
#include "receivables/frmPayments.h"

#include "platform/clock.h"
#include "platform/printer.h"
#include "shared/tables.h"
#include "shared/values.h"

using namespace Qt::StringLiterals;
namespace T = qm::InvoiceTable;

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
    for (int copy = 1; copy <= copies; ++copy) {
        Frame2.setVisible(false);
        const bool printed = printStatement();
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
}

bool frmPayments::printStatement()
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

    // The walk through the list selects each printed invoice itself; the grid's own row
    // changes must not read every row's payments a second time.
    walkingRows_ = true;
    for (AdodcInvoice.moveFirst(); !AdodcInvoice.eof(); AdodcInvoice.moveNext()) {
        const QString balance = AdodcInvoice.text(QString::fromLatin1(T::InvoiceBalance));
        if (balance == qm::kPaidBalance)
            continue;
        lblInvoiceNumberToPay.setCaption(AdodcInvoice.text(QString::fromLatin1(T::InvoiceNumber)));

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
        printAt(200, false, AdodcInvoice.text(QString::fromLatin1(T::InvoiceBillToCustomerName)));
        printAt(4600, true, AdodcInvoice.text(QString::fromLatin1(T::InvoiceNumber)));
        const QDate closed = AdodcInvoice.date(QString::fromLatin1(T::InvoiceCloseDate));
        printAt(5800, false, qm::formatShortDate(closed));
        if (closed.isValid())
            printAt(7000, false, qm::agingText(closed, platform::today()));
        p.setFontBold(false);
        printRightAligned(p, 9200, rowY,
                          qm::formatCurrency(qm::readNumber(
                              AdodcInvoice.text(QString::fromLatin1(T::InvoiceTotal)))));
        p.setFontBold(true);
        printRightAligned(p, 10700, rowY, qm::formatCurrency(qm::readNumber(balance)));
        p.setFontBold(false);

        const int payments = lstPaymentsMade.listCount();
        for (int entry = 0; entry < payments; ++entry) {
            p.setFontSize(8);
            p.setFontBold(false);
            p.setCurrentX(3000);
            p.print(u"Payment Posted on "_s + lstPaymentsMade.list(entry));
            rowY += 175;
            if (rowY >= kPageBottom)
                pageBreak();
        }
        if (payments == 0 && rowY >= kPageBottom)
            pageBreak();
        rowY += 250;
    }
    walkingRows_ = false;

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
