/*
 * Prints the frame shared by the report printouts through the one platform::printer(). ReportFrame
 * keeps the date line, the title lines, the headings and the page counter. printTop and
 * printHeadings make the page header. afterRow starts a new page once a row has reached kBreakY,
 * and printClosingLine prints the page number and ends the job. The free helpers ask for the copy
 * count and place text at absolute positions.
 */
#include "reports/reportframe.h"

#include "platform/printerdialog.h"

using namespace Qt::StringLiterals;

namespace qm {

ReportFrame::ReportFrame(QString dateLine, QStringList titleLines,
                         std::vector<ReportHeading> headings)
    : m_dateLine(std::move(dateLine)), m_titleLines(std::move(titleLines)),
      m_headings(std::move(headings))
{
}

bool ReportFrame::printTop()
{
    platform::Printer &p = platform::printer();
    // The steps use &= rather than &&, so every step still prints after one fails, and the result
    // is false if any single step failed.
    bool ok = true;
    p.setCurrentX(0);
    ok &= p.endLine();
    ok &= p.endLine();
    p.setFontSize(10);
    p.setFontBold(false);
    p.setCurrentX(0);
    ok &= p.print(m_dateLine);
    ok &= p.endLine();
    p.setFontSize(14);
    p.setFontBold(true);
    for (const QString &title : m_titleLines) {
        p.setCurrentX(1000);
        ok &= p.print(title);
    }
    p.setFontBold(false);
    p.setCurrentX(0);
    ok &= p.print(QString(128, u'_'));
    ok &= p.endLine();
    ok &= p.endLine();
    return ok;
}

bool ReportFrame::printHeadings()
{
    platform::Printer &p = platform::printer();
    bool ok = true;
    p.setFontSize(12);
    p.setFontBold(false);
    // Each heading goes at y0 plus its offset. For example, the sales headings at offsets 0 and
    // 250 leave m_lastHeadingY at y0 + 250.
    const double y0 = p.currentY();
    double lastOffset = 0;
    for (const ReportHeading &heading : m_headings) {
        ok &= printAt(heading.text, heading.x, y0 + heading.yOffset);
        lastOffset = std::max(lastOffset, heading.yOffset);
    }
    m_lastHeadingY = y0 + lastOffset;
    p.setFontSize(14);
    ok &= printAt(QString(131, u'_'), 0, m_lastHeadingY);
    return ok;
}

bool ReportFrame::afterRow(double rowY)
{
    // Nothing is printed for a row above the line: a row at 12000 stays on its page, while one at
    // 12250 breaks it.
    if (rowY < kBreakY)
        return false;
    platform::Printer &p = platform::printer();
    p.setCurrentX(200);
    p.print(QString(103, u'_'));
    p.setCurrentX(8000);
    p.print(u"Continued on next page..."_s);
    p.setCurrentX(5000);
    // The number is printed before ++m_page, so the footer names the page being left. The first
    // break prints Page 1 and the next page counts as 2.
    p.print(u"Page "_s + QString::number(m_page));
    p.newPage();
    p.setCurrentX(0);
    p.setCurrentY(0);
    // Reprinting the header also moves m_lastHeadingY to the new page.
    printPageHeader();
    p.endLine(); // rows of a continued page start a line lower
    ++m_page;
    return true;
}

bool ReportFrame::printClosingLine(std::optional<double> y)
{
    platform::Printer &p = platform::printer();
    p.setFontSize(10);
    p.setFontBold(false);
    p.setCurrentX(5000);
    if (y)
        p.setCurrentY(*y);
    const bool printed = p.print(u"Page "_s + QString::number(m_page));
    // The job is ended even when the page line failed to print. The result is false if either step
    // failed.
    return p.endDocument() && printed;
}

void ReportFrame::abandon()
{
    platform::printer().abortDocument();
}

std::optional<int> askCopies(platform::PrinterDialog &dialog, QWidget *parent)
{
    // The dialog is reset to one copy on every call, so the previous choice is not carried over.
    dialog.setCopies(1);
    if (!dialog.showPrinter(parent))
        return std::nullopt;
    return dialog.copies();
}

bool printRightAligned(const QString &text, double edge, double y)
{
    platform::Printer &p = platform::printer();
    // The start is the edge minus the text's width: a text 600 wide at edge 3700 starts at 3100.
    return printAt(text, edge - p.textWidth(text), y);
}

bool printAt(const QString &text, double x, double y)
{
    platform::Printer &p = platform::printer();
    p.setCurrentX(x);
    p.setCurrentY(y);
    return p.print(text);
}

} // namespace qm
