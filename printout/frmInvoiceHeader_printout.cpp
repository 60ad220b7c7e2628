// The printout of the shown document: the print run and the two callable routines of the
// work-order window it uses, the page header and the item table's heading.
#include "printout/printoutrules.h"
#include "printout/workorderprintout.h"

#include "maintenance/frmEquipmentDue.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/recordset.h"
#include "platform/wordwrap.h"
#include "shared/tables.h"
#include "shared/values.h"
#include "startup/frmCustomSetup.h"
#include "startup/setuprecord.h"
#include "window/frmInvoiceHeader.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

namespace P = qm::PartsOnInvoiceTable;

// A page is full once a comment line would start, or an item row has printed, this low.
constexpr double kPageFullY = 12250;
// Where the page header leaves the print cursor: below it, at the left margin.
const QString kBelowHeaderX = u"200"_s;
const QString kBelowHeaderY = u"5495"_s;
// The item table's frame always runs down to here, leaving the band below for the totals.
constexpr double kTableBottom = 12700;
constexpr double kRowPitch = 250;
// The lowest row a frame holds: the last row of a page the table's own break began.
constexpr double kLowestRowY = 12490;
constexpr double kRuleLeft = 130;
constexpr double kRuleRight = 11490;
constexpr double kAmountsEnd = 11300;
// The comment box is read this much wider than the window shows it, so lines run longer.
constexpr int kCommentWidening = 2400;

// The printer with a count of the outputs that failed, so that the run can tell whether a
// step failed while a failure still ends it.
struct Output
{
    platform::Printer &p = platform::printer();
    int failures = 0;

    bool check(bool done)
    {
        if (!done)
            ++failures;
        return done;
    }
    void font(double size, bool bold)
    {
        p.setFontSize(size);
        p.setFontBold(bold);
    }
    void at(double x, double y)
    {
        p.setCurrentX(x);
        p.setCurrentY(y);
    }
    bool print(const QString &text) { return check(p.print(text)); }
    bool printAt(double x, double y, const QString &text)
    {
        at(x, y);
        return print(text);
    }
    // Right-aligned: the text ends at `end`, measured in the font in force.
    bool printEndingAt(double end, double y, const QString &text)
    {
        return printAt(end - p.textWidth(text), y, text);
    }
    bool endLine() { return check(p.endLine()); }
    bool line(double x1, double y1, double x2, double y2) { return check(p.line(x1, y1, x2, y2)); }
};

// What a rule does when one of its lines fails: the table heading gives up on its frame, the
// page header and the totals skip that line and draw the rest.
enum class OnFailure { Stop, GoOn };

// Five one-pixel lines 5 twips apart, across the page from `top` down. The header and the
// table heading set 14 pt bold before each line; that is the font they return in.
bool horizontalRule(Output &out, double top, bool setFont, OnFailure onFailure = OnFailure::GoOn)
{
    bool drawn = true;
    for (int i = 0; i < 5; ++i) {
        if (setFont)
            out.font(14, true);
        if (!out.line(kRuleLeft, top + 5 * i, kRuleRight, top + 5 * i)) {
            drawn = false;
            if (onFailure == OnFailure::Stop)
                break;
        }
    }
    return drawn;
}

// Five vertical lines from `top` down `length` twips, from `x` on in steps of `step` (the
// right-hand rules grow inward).
bool verticalRule(Output &out, double x, double step, double top, double length,
                  OnFailure onFailure = OnFailure::GoOn)
{
    bool drawn = true;
    for (int i = 0; i < 5; ++i) {
        out.font(14, true);
        if (!out.line(x + step * i, top, x + step * i, top + length)) {
            drawn = false;
            if (onFailure == OnFailure::Stop)
                break;
        }
    }
    return drawn;
}

void setCursor(frmInvoiceHeader &w, const QString &x, const QString &y)
{
    w.txtTempX.setText(x);
    w.txtTempY.setText(y);
}

void setCursorToPosition(frmInvoiceHeader &w, const platform::Printer &p)
{
    setCursor(w, qm::formatGeneralNumber(p.currentX()), qm::formatGeneralNumber(p.currentY()));
}

QString connectionString()
{
    return platform::form<frmCustomSetup>().txtMyConnection.text();
}

// ---- Page header ---------------------------------------------------------------------------

void printDocumentBox(frmInvoiceHeader &w, Output &out)
{
    platform::Printer &p = out.p;
    const auto caption = [&](double x, const QString &text) {
        out.p.setFontBold(true);
        out.p.setFontSize(8);
        out.printAt(x, 4910, text);
    };
    const auto value = [&](double x, const QString &text) {
        out.p.setFontBold(false);
        out.p.setFontSize(8);
        out.printAt(x, 5160, text);
    };
    constexpr double kRuleDepth = 450;
    constexpr double kCellTop = 4910;

    horizontalRule(out, 4900, true);
    // The first vertical rule starts where the top rule ended; the others at the cell tops.
    double ruleTop = p.currentY();
    verticalRule(out, 130, 5, ruleTop, kRuleDepth);
    caption(200, u"P.O. #"_s);
    value(200, w.txtCustomerPurchaseOrder.text());
    caption(1800, u"Ship Via"_s);
    ruleTop = kCellTop;
    verticalRule(out, 1730, 5, ruleTop, kRuleDepth);
    value(1800, w.txtShipVia.text());

    // The vehicle cells carry caption and value only when the document has that field.
    const struct
    {
        double rule;
        double x;
        QString caption;
        QString text;
    } vehicleCells[] = {
        {3430, 3500, u"Year, Make"_s, w.lblMake.caption()},
        {5430, 5500, u"Model"_s, w.lblModel.caption()},
        {6930, 7000, u"Serial or Vin"_s, w.lblSerial.caption()},
        {8930, 9000, u"Unit #"_s, w.lblUnitNumber.caption()},
        {10230, 10300, u"Odometer"_s, w.lblHourMeter.caption()},
    };
    for (const auto &cell : vehicleCells) {
        verticalRule(out, cell.rule, 5, kCellTop, kRuleDepth);
        if (!cell.text.isEmpty()) {
            caption(cell.x, cell.caption);
            value(cell.x, cell.text);
        }
    }
    verticalRule(out, kRuleRight, -5, kCellTop, kRuleDepth);
    const double base = p.currentY();
    horizontalRule(out, base - 25, true);
    setCursor(w, kBelowHeaderX, kBelowHeaderY);
}

void printPartiesBlock(frmInvoiceHeader &w, Output &out)
{
    const auto entry = [&](double x, double y, double size, const QString &text) {
        out.p.setFontSize(size);
        out.p.setFontBold(false);
        out.p.setFontItalic(false);
        out.printAt(x, y, text);
    };
    entry(200, 2650, 12, u"BILL TO:"_s);
    entry(6500, 2650, 12, u"SHIP TO:"_s);
    entry(200, 2900, 8, u"Acc #"_s + w.lblCustomerAccountNumber.caption());
    entry(6500, 2900, 8, u"Acc #"_s + w.txtCustomerAccountNumber.text());
    entry(500, 3150, 12, w.lblCustomerName.caption());
    entry(7000, 3150, 12, w.txtCustomerName.text());
    entry(500, 3400, 12, w.lblCustomerAddress1.caption());
    entry(7000, 3400, 12, w.txtCustomerAddress1.text());
    entry(500, 3650, 12, w.lblCustomerAddress2.caption());
    entry(7000, 3650, 12, w.txtCustomerAddress2.text());
    entry(500, 3900, 12,
          w.lblCustomerCity.caption() + u", "_s + w.lblCustomerState.caption() + u"  "_s +
              w.lblCustomerZip.caption());
    entry(7000, 3900, 12,
          w.txtCustomerCity.text() + u", "_s + w.txtCustomerState.text() + u"  "_s +
              w.txtCustomerZip.text());
    // The bill-to labels already begin with "Ph # " and "Fax # "; the ship-to boxes are bare.
    entry(500, 4200, 8,
          w.lblCustomerPhoneNumber.caption() + u"   "_s + w.lblCustomerFaxNumber.caption());
    entry(7000, 4200, 8,
          u"Ph # "_s + w.txtCustomerPhoneNumber.text() + u"   Fax # "_s +
              w.txtCustomerFaxNumber.text());
    entry(500, 4400, 8, u"Contact "_s + w.lblCustomerContact.caption());
    entry(7000, 4400, 8, u"Contact "_s + w.txtCustomerContactName.text());
}

// The header of every page. False, with nothing printed and txtFooter1 unchanged, when the
// setup record cannot be read; otherwise a failed output is skipped and the header goes on.
bool printPageHeader(frmInvoiceHeader &w, Output &out)
{
    qm::SetupFields setup;
    const qm::SetupReadOutcome read = qm::readSetupFields(connectionString(), &setup);
    if (read == qm::SetupReadOutcome::CannotOpen)
        return false;
    const auto field = [&](int index) {
        return read == qm::SetupReadOutcome::Read ? setup[index].value_or(QString()) : QString();
    };
    // Footer1 is the fifth setup column; a missing row or value keeps the last note.
    if (read == qm::SetupReadOutcome::Read && setup[4])
        w.txtFooter1.setText(*setup[4]);

    platform::Printer &p = out.p;
    // The company block follows line ends from the top: the first line is left empty.
    out.endLine();
    const struct
    {
        int field;
        double size;
        bool bold;
        bool italic;
    } companyLines[] = {
        {0, 16, true, true}, {1, 12, false, false}, {2, 12, false, false}, {3, 12, false, false}};
    for (const auto &line : companyLines) {
        p.setFontSize(line.size);
        p.setFontBold(line.bold);
        p.setFontItalic(line.italic);
        p.setCurrentX(200);
        out.print(field(line.field));
    }

    const QString type = w.lblInvoiceType.caption();
    p.setFontSize(12);
    p.setFontBold(true);
    p.setFontItalic(false);
    const QString status = qm::headerStatusLine(type, w.lblBalanceDue.caption());
    if (!status.isEmpty())
        out.printAt(3500, 2000, status);

    p.setFontSize(20);
    p.setFontBold(true);
    p.setFontItalic(true);
    const QString title = qm::headerTitle(type, w.lblInvoiceNumber.caption());
    if (!title.isEmpty())
        out.printAt(7000, 1400, title);

    p.setFontSize(8);
    p.setFontBold(false);
    p.setFontItalic(true);
    out.at(200, 2050);
    out.check(p.printWithoutLineEnd(u"Printed "_s + qm::formatShortDate(platform::today())));
    out.print(u"  "_s + qm::formatTime(platform::timeNow()));

    p.setFontSize(12);
    p.setFontItalic(false);
    const QString date = qm::headerDocumentDate(type, w.lblInvoiceOpenDate.caption(),
                                                w.lblInvoiceClosedDate.caption());
    if (!date.isEmpty())
        out.printAt(7000, 2050, date);

    horizontalRule(out, 2400, false);
    printPartiesBlock(w, out);
    printDocumentBox(w, out);
    return true;
}

// ---- Item table heading ------------------------------------------------------------------------

// The titles and the frame of the item table at the print cursor's Y, down to the foot of the
// page. It stops at the first failed output, as it has no way to go on with a broken frame.
void printTableHeading(frmInvoiceHeader &w, Output &out)
{
    const double h = qm::readNumber(w.txtTempY.text());
    if (!horizontalRule(out, h - 25, true, OnFailure::Stop))
        return;
    const struct
    {
        double x;
        QString text;
    } titles[] = {{200, u"Item Number"_s},
                  {2500, u"Description"_s},
                  {8600, u"Qty"_s},
                  {9500, u"Each"_s},
                  {10500, u"Amount"_s}};
    for (const auto &title : titles) {
        out.font(10, true);
        if (!out.printAt(title.x, h, title.text))
            return;
    }
    if (!horizontalRule(out, h + 225, true, OnFailure::Stop))
        return;
    setCursorToPosition(w, out.p);
    const struct
    {
        double x;
        double step;
    } bars[] = {{130, 5}, {2430, 5}, {8320, 5}, {8980, 5}, {10170, 5}, {kRuleRight, -5}};
    for (const auto &bar : bars) {
        if (!verticalRule(out, bar.x, bar.step, h, kTableBottom - h, OnFailure::Stop))
            return;
    }
    horizontalRule(out, kTableBottom, true, OnFailure::Stop);
}

// ---- The run ----------------------------------------------------------------------------------

// What the steps of one run share: the printer, the page counter and the error mode.
struct PrintRun
{
    frmInvoiceHeader &w;
    Output out;
    int page = 1;
    // Off until the first copy's item lines are read: until then any failure ends the run.
    bool carryOn = false;

    bool mustStop() const { return !carryOn && out.failures > 0; }
};

// The foot of a full page and the header of the next. The caller goes on below the header.
bool breakPage(PrintRun &run)
{
    Output &out = run.out;
    out.p.setCurrentX(200);
    out.endLine();
    out.p.setCurrentX(8000);
    out.print(u"Continued on next page >>>"_s);
    out.p.setCurrentX(5000);
    out.print(u"Page "_s + QString::number(run.page));
    out.check(out.p.newPage());
    setCursor(run.w, u"0"_s, u"0"_s);
    out.at(0, 0);
    if (run.mustStop())
        return false;
    if (!printPageHeader(run.w, out))
        ++out.failures;
    return !run.mustStop();
}

platform::PrinterFont fontOf(const platform::Control &control)
{
    const QFont font = control.widget()->font();
    platform::PrinterFont printerFont;
    printerFont.name = font.family();
    printerFont.size = font.pointSizeF();
    printerFont.bold = font.bold();
    printerFont.italic = font.italic();
    printerFont.underline = font.underline();
    return printerFont;
}

// Hides the comment box (read wider than shown) and its snippet controls while the comments
// print, and puts them back however the block ends.
class CommentBoxReading
{
public:
    explicit CommentBoxReading(frmInvoiceHeader &w) : w(w), width(w.txtLabor.width())
    {
        w.txtLabor.setVisible(false);
        for (platform::Control *control : snippetControls())
            control->setVisible(false);
        w.txtLabor.setWidth(width + kCommentWidening);
    }
    ~CommentBoxReading()
    {
        w.txtLabor.setWidth(width);
        w.txtLabor.setVisible(true);
        for (platform::Control *control : snippetControls())
            control->setVisible(true);
    }
    CommentBoxReading(const CommentBoxReading &) = delete;
    CommentBoxReading &operator=(const CommentBoxReading &) = delete;

private:
    std::array<platform::Control *, 4> snippetControls()
    {
        return {&w.List1, &w.cmdCreateNewTextFile, &w.cmdDeleteTextFile, &w.cmdCopyTextFile};
    }
    frmInvoiceHeader &w;
    int width;
};

// The labour and comments text, one printed line per line of the widened comment box.
// False when a failure ends the run.
bool printComments(PrintRun &run)
{
    frmInvoiceHeader &w = run.w;
    Output &out = run.out;
    platform::Printer &p = out.p;
    const QString text = w.txtLabor.text();

    out.font(10, false);
    p.setCurrentY(qm::readNumber(w.txtTempY.text()) + 250);
    if (!text.isEmpty()) {
        p.setCurrentX(200);
        p.setFontBold(true);
        out.print(u"Misc Comments, Labor and Services Provided..."_s);
        out.endLine();
        p.setFontBold(false);
    }
    if (run.mustStop())
        return false;

    CommentBoxReading reading(w);
    const platform::PrinterFont boxFont = fontOf(w.txtLabor);
    const auto setCommentFont = [&] {
        p.setFontSize(boxFont.size);
        p.setFontBold(false);
        p.setFontItalic(true);
    };
    p.setCurrentX(1000);
    p.setFontName(boxFont.name); // the one place the printout chooses a typeface
    setCommentFont();

    const QStringList lines =
        platform::wrapLines(text, boxFont, qm::commentTextWidth(w.txtLabor.width()));
    for (const QString &line : lines) {
        const double y0 = std::nearbyint(p.currentY()); // halves to the even twip
        out.print(line);
        p.setCurrentY(y0 + 1.25 * p.textHeight(line));
        p.setCurrentX(1000);
        if (run.mustStop())
            return false;
        if (p.currentY() >= kPageFullY) {
            if (!breakPage(run))
                return false;
            setCommentFont();
            out.at(qm::readNumber(w.txtTempX.text()), qm::readNumber(w.txtTempY.text()));
            out.endLine();
            p.setCurrentX(1000);
            ++run.page;
            if (run.mustStop())
                return false;
        }
    }
    p.setFontItalic(false);
    out.endLine();
    return !run.mustStop();
}

void printItemRow(Output &out, double y, const platform::Recordset &rs)
{
    platform::Printer &p = out.p;
    out.font(10, false);
    out.printAt(200, y, qm::printedItemNumber(rs.text(P::PartsOnInvoicePartNumber)));
    out.font(10, false);
    out.printAt(2500, y, qm::printedItemDescription(rs.text(P::PartsOnInvoicePartDescription)));
    out.font(10, false);
    out.printEndingAt(8800, y, rs.text(P::PartsOnInvoiceQty));
    out.font(10, false);
    out.printEndingAt(10000, y, qm::printedAmount(rs.text(P::PartsOnInvoicePartSellPrice)));
    out.font(10, true);
    out.printEndingAt(kAmountsEnd, y, qm::printedAmount(rs.text(P::PartsOnInvoiceTotalSellPrice)));
    p.setFontBold(false);
}

// The framed item lines, breaking the page after a row printed at the foot. False when the
// first copy cannot read the item lines (or an earlier failure ends the run).
bool printItemTable(PrintRun &run)
{
    frmInvoiceHeader &w = run.w;
    Output &out = run.out;
    platform::Printer &p = out.p;

    platform::Connection connection;
    platform::Recordset rs;
    const bool read =
        connection.open(connectionString()) &&
        rs.open(connection,
                u"Select * from PartsOnInvoiceTable where PartsOnInvoiceInvoiceRecordNumber = ?"_s,
                {w.txtInvoiceRecordNumber.text()});
    connection.close();
    if (!read && !run.carryOn)
        return false;
    // From here on a failure is skipped; a later copy that cannot read its lines prints the
    // empty table rather than nothing.
    run.carryOn = true;

    // The heading again below the next page's header; the rows go on 495 below its titles.
    const auto continueOnNextPage = [&] {
        breakPage(run);
        out.at(qm::readNumber(w.txtTempX.text()), qm::readNumber(w.txtTempY.text()));
        setCursorToPosition(w, p);
        printTableHeading(w, out);
        ++run.page;
        return qm::readNumber(w.txtTempY.text());
    };

    double rowY = 0;
    if (read && !rs.eof() && p.currentY() + kRowPitch > kLowestRowY) {
        // Comments that end this low leave no room for a row inside the frame: the row would
        // be struck through by the frame's foot. The table begins on the next page instead.
        rowY = continueOnNextPage() + kRowPitch;
    } else {
        setCursorToPosition(w, p);
        const double firstHeading = p.currentY();
        printTableHeading(w, out);
        rowY = firstHeading + kRowPitch;
    }
    if (!read)
        return true;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        printItemRow(out, rowY, rs);
        if (rowY >= kPageFullY)
            rowY = continueOnNextPage();
        rowY += kRowPitch;
    }
    return true;
}

// The sums, the closing note and the page number at the foot of the last page.
void printTotals(PrintRun &run)
{
    frmInvoiceHeader &w = run.w;
    Output &out = run.out;
    platform::Printer &p = out.p;
    const auto style = [&](double size, bool bold, bool italic, bool underline) {
        p.setFontSize(size);
        p.setFontBold(bold);
        p.setFontItalic(italic);
        p.setFontUnderline(underline);
    };
    const auto amount = [&](double y, const QString &moneyText) {
        out.printEndingAt(kAmountsEnd, y, qm::printedAmount(moneyText));
    };

    style(8, false, true, false);
    out.printAt(200, 13000, w.txtFooter1.text());
    style(10, true, false, false);
    out.printAt(8000, 13000, u"Taxable Items"_s);
    amount(13000, w.lblTaxableItems.caption());
    out.printAt(8000, 13250, u"Non-Taxable Items"_s);
    amount(13250, w.lblNonTaxableItems.caption());
    horizontalRule(out, 13500, false);

    if (qm::printsThankYouLine(w.lblBalanceDue.caption(), w.lblDatePaid.caption())) {
        style(12, true, false, false);
        out.printAt(200, 13750, u"Thank You - Paid in Full on  "_s + w.lblDatePaid.caption());
    }
    style(10, true, false, false);
    out.printAt(8500, 13750, u"Sub Total"_s);
    amount(13750, w.lblTotalParts.caption());
    if (qm::printsExemptionLine(w.txtCustomerDefaultTaxableYesNo.text()))
        out.printAt(1500, 14000,
                    w.txtCustomerSalesTaxExemptState.text() + u" Tax Exempt #"_s +
                        w.txtCustomerSalesTaxExemptNumber.text());
    out.printAt(8500, 14000, qm::salesTaxLine(w.txtTotalTaxRate.text()));
    amount(14000, w.lblTaxAmount.caption());
    out.printAt(8500, 14250, u"Total"_s);
    style(10, true, false, true);
    amount(14250, w.lblInvoiceAmount.caption());

    style(10, false, true, false);
    out.printAt(1500, 14500, u"Signature "_s + QString(31, u'_'));
    style(10, false, false, false);
    out.printAt(6000, 14500, u"Amount Paid "_s + qm::printedAmount(w.lblTotalApplied.caption()));
    style(10, true, false, false);
    out.printAt(8500, 14500, u"Balance Due"_s);
    amount(14500, w.lblBalanceDue.caption());
    style(10, false, false, false);
    out.printAt(400, 14500, u"Page "_s + QString::number(run.page));
}

} // namespace

namespace qm {

QString pmBatchPrintAllText()
{
    // Reading the flag creates the PM-due window unseen; it stays loaded from then on, until
    // a switch to another business database discards it. A window made anew holds the flag
    // empty, as no batch is printing then.
    return platform::form<frmEquipmentDue>().txtPrintAll.text();
}

bool pmBatchPrinting()
{
    return isBatchPrintFlag(pmBatchPrintAllText());
}

PrintRunOutcome printShownDocument(frmInvoiceHeader &window, bool batchMode)
{
    int copies = 1;
    if (!batchMode) {
        window.CommonDialog1.setCopies(1);
        if (!window.CommonDialog1.showPrinter(&window))
            return PrintRunOutcome::Cancelled;
        copies = window.CommonDialog1.copies();
        if (copies < 1)
            return PrintRunOutcome::Cancelled;
    }

    PrintRun run{window, {}};
    platform::Printer &p = run.out.p;
    // A run that a failure ends throws its half-made job away, so the next run starts on a
    // fresh page; the comment box has already been put back.
    const auto stop = [&] {
        p.abortDocument();
        return PrintRunOutcome::Failed;
    };
    for (int copy = 1; copy <= copies; ++copy) {
        p.setOrientation(platform::PageOrientation::Portrait);
        run.page = 1;
        if (!printPageHeader(window, run.out))
            ++run.out.failures;
        if (run.mustStop())
            return stop();
        if (!printComments(run))
            return stop();
        if (!printItemTable(run))
            return stop();
        printTotals(run);
        setCursor(window, u"0"_s, u"0"_s);
        p.endDocument();
    }
    return PrintRunOutcome::Printed;
}

} // namespace qm

void frmInvoiceHeader::cmdPrint_Click()
{
    // A failure ends the run; the printer tells the person once the click (or the PM batch)
    // is over.
    qm::printShownDocument(*this, qm::pmBatchPrinting());
}

void frmInvoiceHeader::cmdPrintHeader_Click()
{
    Output out;
    printPageHeader(*this, out);
}

void frmInvoiceHeader::cmdPrintPartNumbersHeader_Click()
{
    Output out;
    printTableHeading(*this, out);
}
