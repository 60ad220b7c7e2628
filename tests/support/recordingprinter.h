#pragma once

#include "platform/printer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace testsupport {

// Fixed font metrics, the same for every face and style, so that tests never depend on the
// fonts installed: a character is 12 twips per point wide (120 at 10 pt) and a line is
// 24 twips per point high (240 at 10 pt, 336 at 14 pt).
double fixedTextWidth(const QString &text, const platform::PrinterFont &font);
double fixedLineHeight(const platform::PrinterFont &font);

// One operation that reached the printer.
struct PrintRecord
{
    enum Kind { BeginDocument, Text, Line, NewPage, EndDocument, Abort };
    Kind kind = Text;
    double x = 0, y = 0;   // text: top-left; line: start
    double x2 = 0, y2 = 0; // line: end
    QString text;
    platform::PrinterFont font;
    platform::PageOrientation orientation = platform::PageOrientation::Portrait;

    // Readable form, for comparing in tests:
    //   begin portrait | text 1440,1440 "Hello" Arial 10 bold italic underline
    //   line 0,100 to 200,100 | newpage landscape | enddoc | abort
    QString toString() const;
};

// Puts a recording back end with fixed metrics into platform::printer() and the same
// metrics into the word wrapper, from a fresh printer (Arial 10 pt, portrait, at 0,0).
// On destruction both go back to the system's.
//
//     testsupport::RecordingPrinter printer;
//     ... run a printout ...
//     QCOMPARE(printer.jobCount(), 2);
//     QVERIFY(printer.lines().contains("text 1000,500 \"TITLE\" Arial 14 bold"));
class RecordingPrinter
{
public:
    RecordingPrinter();
    ~RecordingPrinter();
    RecordingPrinter(const RecordingPrinter &) = delete;
    RecordingPrinter &operator=(const RecordingPrinter &) = delete;

    const QList<PrintRecord> &records() const;
    QStringList lines() const;        // every record's toString()
    QList<PrintRecord> texts() const; // the text records only
    QStringList printedTexts() const; // the texts alone, in order
    int jobCount() const;             // ended jobs
    int pageCount() const;            // pages begun: the first of each job and every new page
    void clear();

    // From the given count of successful outputs on (text, line, begin, new page, end), every
    // output fails; std::nullopt makes the printer work again.
    void failAfter(std::optional<int> outputs);

    // On: each job ended from now on counts as saved in a file, "Printouts/Printout <n>.pdf"
    // with n counting the ended jobs, as the system's back end does on a machine without a
    // printer.
    void saveAsPdf(bool on = true);

private:
    struct Log;
    std::shared_ptr<Log> m_log;
};

} // namespace testsupport
