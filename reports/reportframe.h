#pragma once

#include "platform/printer.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace platform {
class PrinterDialog;
}

// The frame the register, sales and sales-tax printouts print in: the printer dialog, one
// job per copy, the page header, the page break after a row and the closing page line.
//
//     qm::ReportFrame frame(dateLine, {title}, {{200, 0, "Invoice #"}, ...});
//     for (int copy = 1; copy <= copies; ++copy) {
//         frame.startCopy();
//         if (!frame.printPageHeader() && copy == 1) { frame.abandon(); return; }
//         for (each row) {
//             const double rowY = p.currentY();
//             ... print the row's items at rowY ...
//             frame.afterRow(rowY);
//         }
//         ... end lines ...
//         frame.printClosingLine();
//     }
namespace qm {

struct ReportHeading
{
    double x = 0;
    double yOffset = 0; // from the first heading line
    QString text;
};

class ReportFrame
{
public:
    // A row starting this low or lower ends its page.
    static constexpr double kBreakY = 12250;

    ReportFrame(QString dateLine, QStringList titleLines, std::vector<ReportHeading> headings);

    // Page 1 of a new copy.
    void startCopy() { m_page = 1; }
    int page() const { return m_page; }

    // The top of the page header: two empty lines, the date line, the title lines and the
    // rule under them. False when an output failed.
    bool printTop();
    // The column headings and the rule under them; the first row starts one 14-point line
    // below the last heading line.
    bool printHeadings();
    bool printPageHeader() { return printTop() && printHeadings(); }
    // The Y of the last heading line of the page printed last.
    double lastHeadingY() const { return m_lastHeadingY; }

    // After a row that started at `rowY`: breaks the page when the row started at kBreakY or
    // lower. True when it broke.
    bool afterRow(double rowY);

    // "Page n" at X 5000, in 10 pt, at the print position or at `y`; the copy's job ends.
    bool printClosingLine(std::optional<double> y = std::nullopt);

    // Throws the copy's begun job away (a printout that cannot go on).
    void abandon();

private:
    QString m_dateLine;
    QStringList m_titleLines;
    std::vector<ReportHeading> m_headings;
    int m_page = 1;
    double m_lastHeadingY = 0;
};

// Shows the printer dialog with one copy preset; the number of copies chosen, or nothing on
// Cancel (print nothing then).
std::optional<int> askCopies(platform::PrinterDialog &dialog, QWidget *parent);

// Prints a text so that it ends at `edge`, at `y`, in the current font.
bool printRightAligned(const QString &text, double edge, double y);

// Prints a text at `x`, `y` in the current font.
bool printAt(const QString &text, double x, double y);

} // namespace qm
