/*
 * Tests the shared platform::printer() object. Positions are in twips, with 1440 to the inch. Line
 * heights, tab zones, font and orientation state, jobs, aborts and failures are checked against a
 * RecordingPrinter's log. The QtPrinterBackEnd tests write real PDFs into temporary folders and
 * inspect them with pdftotext and file listings. Every test works on the same instance, so the PDF
 * tests reset it with restoreStartState before installing a back end and most set it back to
 * nullptr when done. End-of-run reports wait for the event loop, so tests call processEvents
 * before checking ScriptedMessageBox and RecordedNotices. FixedClock pins the time so PDF file
 * names are predictable.
 */
#include "platform/printer.h"
#include "platform/printerdialog.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/fixedclock.h"
#include "tests/support/recordednotices.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/scriptedmessagebox.h"
#include "tests/support/scriptedprinterdialog.h"
#include "tests/support/temporaryprogramfolder.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using platform::PageOrientation;
using testsupport::RecordingPrinter;

namespace {

// One word from pdftotext's bounding-box output, with the top-left corner of its box in points.
struct PdfWord
{
    QString text;
    double xMin = 0, yMin = 0;
};

// The words of a PDF with their boxes in points from the page's top-left, by pdftotext.
QList<PdfWord> pdfWords(const QString &pdf, QSizeF *pageSize)
{
    QProcess process;
    // The -bbox option makes pdftotext write HTML with page sizes and word boxes, and "-" sends it
    // to standard output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression page(
        QString::fromLatin1(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    const QRegularExpressionMatch pageMatch = page.match(html);
    // If no page element is found, *pageSize is left as the caller set it.
    if (pageMatch.hasMatch())
        *pageSize = QSizeF(pageMatch.captured(1).toDouble(), pageMatch.captured(2).toDouble());
    static const QRegularExpression word(
        QString::fromLatin1(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

QStringList pdfFiles(const QString &folder)
{
    // Sorted by name, so numbered printouts come back in job order.
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// One copy of a work order's item lines: `count` lines in each of the faces, page breaks
// included, as one job.
bool printCopy(platform::Printer &printer, int count, const QStringList &faces)
{
    for (const QString &face : faces) {
        printer.setFontName(face);
        for (int n = 1; n <= count; ++n) {
            // Every line starts at the same left margin, because print returns X to 0.
            printer.setCurrentX(1000);
            printer.print(QStringLiteral("P-%1   Part number %1   2.00   20.00   40.00").arg(n));
            // At 240 twips a line (10 pt), the 52nd line brings Y to 12480, which is past 12250,
            // so 60 lines give one page break for each face.
            if (printer.currentY() >= 12250)
                printer.newPage();
        }
    }
    // The result is endDocument's, so a write failure that only shows when the file is finished
    // still fails the copy.
    return printer.endDocument();
}

} // namespace

class PrinterTest : public QObject
{
    Q_OBJECT
private slots:
    void printedTextEndsItsLine_data()
    {
        // The line height is 24 twips per point of font size: 10 gives 240, 14 gives 336 and 9.75
        // gives 234.
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("lineHeight");
        QTest::newRow("10 pt") << 10.0 << 240.0;
        QTest::newRow("14 pt") << 14.0 << 336.0;
        QTest::newRow("9.75 pt") << 9.75 << 234.0;
    }
    void printedTextEndsItsLine()
    {
        QFETCH(double, size);
        QFETCH(double, lineHeight);
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        printer.setFontSize(size);
        printer.setCurrentX(1440);
        printer.setCurrentY(1440);
        QVERIFY(printer.print(QStringLiteral("Hello")));
        // print ends the line: X returns to 0 and Y moves down one line height, while the text is
        // drawn at the position it started from.
        QCOMPARE(printer.currentX(), 0.0);
        QCOMPARE(printer.currentY(), 1440 + lineHeight);
        QCOMPARE(recorder.texts().size(), 1);
        QCOMPARE(recorder.texts().first().x, 1440.0);
        QCOMPARE(recorder.texts().first().y, 1440.0);

        // An empty line draws nothing and only moves down.
        printer.setCurrentX(500);
        // endLine also resets X to 0 from 500 and moves down one line. print of an empty string
        // adds one more line, giving 1440 plus three line heights.
        QVERIFY(printer.endLine());
        QVERIFY(printer.print(QString()));
        QCOMPARE(printer.currentX(), 0.0);
        QCOMPARE(printer.currentY(), 1440 + 3 * lineHeight);
        QCOMPARE(recorder.texts().size(), 1);
        // The height of an empty text is still one full line.
        QCOMPARE(printer.textHeight(QString()), lineHeight);
    }

    void textWithoutLineEndAdvancesX()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        printer.setCurrentX(100);
        printer.setCurrentY(200);
        QVERIFY(printer.printWithoutLineEnd(QStringLiteral("abc")));
        // At 10 pt each character here is 120 twips wide, so "abc" moves X from 100 to 460.
        QCOMPARE(printer.currentX(), 100 + 3 * 120.0);
        QCOMPARE(printer.currentY(), 200.0);
        QVERIFY(printer.print(QStringLiteral("de")));
        QCOMPARE(recorder.lines(), QStringList({"begin portrait", "text 100,200 \"abc\" Arial 10",
                                                "text 460,200 \"de\" Arial 10"}));
        QCOMPARE(printer.currentX(), 0.0);
        // print moves Y down one line from 200 to 440, even though the line began with
        // printWithoutLineEnd.
        QCOMPARE(printer.currentY(), 440.0);
        QCOMPARE(printer.textWidth(QStringLiteral("abc")), 360.0);
    }

    void lineLeavesPositionAtItsEnd()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        // A line ignores the current position and leaves it at its own end point.
        printer.setCurrentX(7000);
        printer.setCurrentY(9000);
        QVERIFY(printer.line(200, 3000, 11000, 3005));
        QCOMPARE(printer.currentX(), 11000.0);
        QCOMPARE(printer.currentY(), 3005.0);
        QCOMPARE(recorder.lines().last(), QStringLiteral("line 200,3000 to 11000,3005"));
    }

    void lineBreaksAndTabsInsideAText()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        printer.setCurrentX(1000);
        // Print zones are 14 widths of "0": 1680 twips at 10 pt.
        QVERIFY(printer.print(QStringLiteral("ab\tcd\r\nef")));
        // The tab moves "cd" to the first zone stop at 1680. CR LF counts as one break, so "ef"
        // starts at X 0 on the next line.
        QCOMPARE(recorder.lines().mid(1),
                 QStringList({"text 1000,0 \"ab\" Arial 10", "text 1680,0 \"cd\" Arial 10",
                              "text 0,240 \"ef\" Arial 10"}));
        QCOMPARE(printer.currentY(), 480.0);
        QCOMPARE(printer.textHeight(QStringLiteral("ab\ncd")), 480.0);
        // Width runs to the tab stop at 1680, then adds "cd" at 2 × 120.
        QCOMPARE(printer.textWidth(QStringLiteral("ab\tcd")), 1680.0 + 240.0);
    }

    void fontAndOrientationOutliveJobsAndPages()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        printer.setFontName(QStringLiteral("Times New Roman"));
        printer.setFontSize(12.5);
        printer.setFontBold(true);
        printer.setFontItalic(true);
        printer.setFontUnderline(true);
        printer.setOrientation(PageOrientation::Landscape);
        QVERIFY(printer.print(QStringLiteral("one")));
        QVERIFY(printer.newPage());
        QVERIFY(printer.print(QStringLiteral("two")));
        QVERIFY(printer.endDocument());
        // The job after endDocument begins again in landscape with the same font, so none of these
        // settings are reset by a page or a job.
        QVERIFY(printer.print(QStringLiteral("three")));
        QVERIFY(printer.endDocument());
        const QString font = QStringLiteral("Times New Roman 12.5 bold italic underline");
        QCOMPARE(recorder.lines(),
                 QStringList({"begin landscape", "text 0,0 \"one\" " + font, "newpage landscape",
                              "text 0,0 \"two\" " + font, "enddoc", "begin landscape",
                              "text 0,0 \"three\" " + font, "enddoc"}));
        QCOMPARE(printer.fontName(), QStringLiteral("Times New Roman"));
        QCOMPARE(printer.fontSize(), 12.5);
        QVERIFY(printer.fontBold() && printer.fontItalic() && printer.fontUnderline());
        QCOMPARE(printer.orientation(), PageOrientation::Landscape);
    }

    void orientationChangesFromTheNextPage()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        QVERIFY(printer.print(QStringLiteral("a")));
        // A change of orientation inside a job leaves the current page as it is and applies from
        // the next newPage.
        printer.setOrientation(PageOrientation::Landscape);
        QVERIFY(printer.newPage());
        QCOMPARE(recorder.lines().first(), QStringLiteral("begin portrait"));
        QCOMPARE(recorder.lines().last(), QStringLiteral("newpage landscape"));
    }

    void newPageAndEndDocumentStartAtTopLeft()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        QVERIFY(printer.line(0, 0, 5000, 12000));
        // newPage resets the position to 0,0, away from where the line ended at 5000,12000.
        QVERIFY(printer.newPage());
        QCOMPARE(printer.currentX(), 0.0);
        QCOMPARE(printer.currentY(), 0.0);
        QVERIFY(printer.line(0, 0, 5000, 12000));
        QVERIFY(printer.endDocument());
        QCOMPARE(printer.currentX(), 0.0);
        QCOMPARE(printer.currentY(), 0.0);
        QVERIFY(!printer.documentOpen());
    }

    void eachEndedDocumentIsOneJob()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        for (int copy = 0; copy < 3; ++copy) {
            // print opens a job by itself when none is open, which logs "begin portrait".
            QVERIFY(printer.print(QStringLiteral("copy")));
            QVERIFY(printer.endDocument());
        }
        QCOMPARE(recorder.jobCount(), 3);
        QCOMPARE(recorder.lines().count(QStringLiteral("begin portrait")), 3);
        // Ending with no job open makes no empty job.
        QVERIFY(printer.endDocument());
        QCOMPARE(recorder.jobCount(), 3);
    }

    void abortThrowsTheJobAway()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        printer.setCurrentY(3000);
        QVERIFY(printer.print(QStringLiteral("half")));
        // The log shows "abort" rather than "enddoc". The position returns to the top, so the next
        // print starts a fresh job at 0,0.
        printer.abortDocument();
        QVERIFY(!printer.documentOpen());
        QCOMPARE(printer.currentY(), 0.0);
        QVERIFY(printer.print(QStringLiteral("fresh")));
        QVERIFY(printer.endDocument());
        QCOMPARE(recorder.lines(),
                 QStringList({"begin portrait", "text 0,3000 \"half\" Arial 10", "abort",
                              "begin portrait", "text 0,0 \"fresh\" Arial 10", "enddoc"}));
    }

    void failedOutputReportsAndKeepsPosition()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        QVERIFY(printer.print(QStringLiteral("fine")));
        printer.setCurrentX(300);
        printer.setCurrentY(700);
        // failAfter(0) makes every later recorder operation fail until failAfter(std::nullopt)
        // clears it.
        recorder.failAfter(0);
        QVERIFY(!printer.print(QStringLiteral("lost")));
        QVERIFY(!printer.line(0, 0, 100, 100));
        QVERIFY(!printer.newPage());
        // Failed output leaves the position where it was before the failed calls.
        QCOMPARE(printer.currentX(), 300.0);
        QCOMPARE(printer.currentY(), 700.0);
        // endDocument reports the failure and closes the job, which is why the next print has to
        // begin a new one.
        QVERIFY(!printer.endDocument());

        // A printer that cannot begin a job prints nothing and opens no job.
        QVERIFY(!printer.print(QStringLiteral("never")));
        QVERIFY(!printer.documentOpen());
        recorder.failAfter(std::nullopt);
        QVERIFY(printer.print(QStringLiteral("again")));
        // Texts whose output failed are not counted as printed.
        QCOMPARE(recorder.printedTexts(), QStringList({"fine", "again"}));
    }

    void unusableFontSizeIsIgnored()
    {
        RecordingPrinter recorder;
        platform::Printer &printer = platform::printer();
        printer.setFontSize(11);
        // Zero and negative sizes are ignored, so the last usable size, 11, stays.
        printer.setFontSize(0);
        printer.setFontSize(-3);
        QCOMPARE(printer.fontSize(), 11.0);
    }

    void fontNamesMapToInstalledFaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("Microsoft Sans Serif") << "Microsoft Sans Serif"
                                              << "Liberation Sans";
        QTest::newRow("Tahoma") << "Tahoma"
                                << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("letter case") << "arial"
                                     << "Liberation Sans";
    }
    void fontNamesMapToInstalledFaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        // The mapping is checked by name alone; resolving a real font needs the Liberation
        // families, so that part is skipped without them.
        QCOMPARE(platform::installedFontFamily(name), family);
        if (!QFontDatabase::hasFamily(family))
            QSKIP("the Liberation fonts are not installed");
        QCOMPARE(QFontInfo(platform::toQFont({name, 10})).family(), family);
    }

    void printerDialogReportsCancelAndCopies()
    {
        testsupport::ScriptedPrinterDialog script;
        script.answerCancel();
        // Answers are queued in order: the first show is cancelled, and the second returns 3
        // copies.
        script.answerCopies(3);
        platform::PrinterDialog dialog;
        dialog.setCopies(1);
        QVERIFY(!dialog.showPrinter());
        // A cancelled dialog returns false and leaves the copy count unchanged.
        QCOMPARE(dialog.copies(), 1);
        QVERIFY(dialog.showPrinter());
        QCOMPARE(dialog.copies(), 3);
        // presets records the copy count the dialog was opened with each time. The cancel left it
        // at 1, so both shows were preset to 1.
        QCOMPARE(script.presets(), QList<int>({1, 1}));
        QCOMPARE(script.unexpectedShows(), 0);
    }

    // The real back end, writing PDF files.

    void pdfTextLandsAtItsPosition()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        auto backEnd = std::make_unique<platform::QtPrinterBackEnd>(folder.path());
        // A borrowed pointer kept to read the file name while the printer owns the back end; the
        // name is read before setBackEnd(nullptr) replaces it.
        platform::QtPrinterBackEnd *pdf = backEnd.get();
        platform::Printer &printer = platform::printer();
        printer.restoreStartState();
        printer.setBackEnd(std::move(backEnd));
        printer.setCurrentX(1440);
        printer.setCurrentY(1440);
        QVERIFY(printer.print(QStringLiteral("Inchmark")));
        QVERIFY(printer.print(QStringLiteral("Nextline")));
        printer.setCurrentX(0);
        printer.setCurrentY(0);
        QVERIFY(printer.printWithoutLineEnd(QStringLiteral("Cornermark")));
        QVERIFY(printer.line(0, 2880, 2880, 2880));
        // The line height is read before endDocument, while the job's font is still in use.
        const double lineHeight = printer.textHeight(QString());
        QVERIFY(printer.endDocument());
        const QString file = pdf->pdfFile();
        printer.setBackEnd(nullptr);
        QVERIFY(QFileInfo(file).size() > 0);

        QSizeF page;
        const QList<PdfWord> words = pdfWords(file, &page);
        // The PDF page is 612 × 792 points, US Letter.
        QCOMPARE(page, QSizeF(612, 792)); // US Letter in points
        QHash<QString, PdfWord> byText;
        for (const PdfWord &word : words)
            byText.insert(word.text, word);
        QVERIFY2(byText.contains("Inchmark") && byText.contains("Cornermark"),
                 qPrintable(QStringList(byText.keys()).join(' ')));
        const PdfWord corner = byText.value("Cornermark");
        const PdfWord inch = byText.value("Inchmark");
        const PdfWord next = byText.value("Nextline");
        // The printable area starts a quarter inch (18 pt) in; the text's top-left corner stands
        // one inch (72 pt) right of and below it.
        const auto near = [](double actual, double expected) {
            return qAbs(actual - expected) < 1;
        };
        // The text at 0,0 twips lands at the 18 pt edge of the printable area. The text at 1440
        // twips lands one inch (72 pt) further in, at 90 pt.
        QVERIFY2(near(corner.xMin, 18) && near(corner.yMin, 18),
                 qPrintable(QStringLiteral("%1,%2").arg(corner.xMin).arg(corner.yMin)));
        QVERIFY2(near(inch.xMin, 90) && near(inch.yMin, 90),
                 qPrintable(QStringLiteral("%1,%2").arg(inch.xMin).arg(inch.yMin)));
        // Dividing twips by 20 gives points, so Nextline must sit one line height below Inchmark.
        QVERIFY(qAbs(next.yMin - inch.yMin - lineHeight / 20) < 1.5);
        // The PDF font's line height must be near the 240 twips that the recorder tests give at 10
        // pt.
        QVERIFY2(lineHeight > 200 && lineHeight < 280, qPrintable(QString::number(lineHeight)));
    }

    void pdfEachJobIsOneFile()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        testsupport::FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5)));
        platform::Printer &printer = platform::printer();
        printer.restoreStartState();
        printer.setBackEnd(std::make_unique<platform::QtPrinterBackEnd>(folder.path()));
        for (int copy = 0; copy < 2; ++copy) {
            QVERIFY(printer.print(QStringLiteral("copy")));
            QVERIFY(printer.endDocument());
        }
        QVERIFY(printer.print(QStringLiteral("half-made")));
        printer.abortDocument();
        printer.setBackEnd(nullptr);
        // Each ended job makes one file, named from the fixed clock's time plus a job number
        // counting up from 1. The aborted third job leaves no file.
        QCOMPARE(pdfFiles(folder.path()), QStringList({"Printout 2026-03-14 093005 1.pdf",
                                                       "Printout 2026-03-14 093005 2.pdf"}));
    }

    void pdfAbortLeavesNoFile()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        platform::Printer &printer = platform::printer();
        printer.restoreStartState();
        printer.setBackEnd(std::make_unique<platform::QtPrinterBackEnd>(folder.path()));
        QVERIFY(printer.print(QStringLiteral("half-made")));
        QVERIFY(printer.newPage());
        printer.abortDocument();
        QVERIFY(printer.print(QStringLiteral("replaced")));
        // Changing the back end mid-job throws the job away too.
        printer.setBackEnd(nullptr);
        QCOMPARE(pdfFiles(folder.path()), QStringList());
    }

    void pdfFolderIsMadeInTheProgramFolder()
    {
        // A null back end sends printouts to the default printer when one exists, so the PDF
        // fallback can only be seen on a machine without one.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer, so printouts go to it");
        testsupport::TemporaryProgramFolder folder;
        QVERIFY(folder.isValid());
        platform::Printer &printer = platform::printer();
        printer.restoreStartState();
        printer.setBackEnd(nullptr);
        QVERIFY(printer.print(QStringLiteral("saved")));
        QVERIFY(printer.endDocument());
        // The fallback writes PDFs into a "Printouts" folder inside the program folder.
        QCOMPARE(pdfFiles(folder.filePath("Printouts")).size(), 1);
    }

    void pdfFolderThatCannotBeMadeFailsThePrint()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A plain file at the path given as the folder blocks the folder from being made.
        QFile blocker(folder.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        platform::Printer &printer = platform::printer();
        printer.restoreStartState();
        printer.setBackEnd(std::make_unique<platform::QtPrinterBackEnd>(blocker.fileName()));
        // The failure comes when the job begins, so no job opens.
        QVERIFY(!printer.print(QStringLiteral("nowhere")));
        QVERIFY(!printer.documentOpen());
        ScriptedMessageBox boxes;
        boxes.expect(QStringLiteral("The printout could not be printed.\r\n\r\nThere is no "
                                    "printer, and the folder \"%1\" for the printouts saved as "
                                    "PDF cannot be made.")
                         .arg(QDir::toNativeSeparators(blocker.fileName())));
        // Nothing is shown until reportRun. The message names the blocked path in native
        // separators.
        printer.reportRun();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        printer.setBackEnd(nullptr);
    }

    // A run is told once, when the program is back in its event loop: the files it saved in
    // a notice, or its first failure in a message that also names what it did save.
    void runIsToldOnceItIsOver_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("saved") << false;
        QTest::newRow("second copy fails") << true;
    }
    void runIsToldOnceItIsOver()
    {
        QFETCH(bool, failing);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        testsupport::FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5)));
        platform::Printer &printer = platform::printer();
        printer.restoreStartState();
        printer.setBackEnd(std::make_unique<platform::QtPrinterBackEnd>(folder.path()));
        RecordedNotices notices;
        ScriptedMessageBox boxes;
        QVERIFY(printer.print(QStringLiteral("copy")));
        QVERIFY(printer.endDocument());
        QVERIFY(printer.print(QStringLiteral("copy")));
        // Aborting the second copy stands in for a failure partway through a run.
        if (failing)
            printer.abortDocument();
        else
            QVERIFY(printer.endDocument());
        // The run stays active and silent until the event loop has had a turn.
        QVERIFY(printer.runActive());
        QVERIFY(notices.texts().isEmpty());

        const QString first = QDir::toNativeSeparators(
            QDir(folder.path()).filePath("Printout 2026-03-14 093005 1.pdf"));
        const QString second = QDir::toNativeSeparators(
            QDir(folder.path()).filePath("Printout 2026-03-14 093005 2.pdf"));
        if (failing)
            boxes.expect("The printout could not be printed.\r\n\r\nThe printout was stopped "
                         "before it was finished, and its unfinished pages were thrown away."
                         "\r\n\r\nSaved before the failure:\r\n" +
                         first);
        // Lets the deferred report of the run go out. After that it shows either one notice or one
        // message, and the run ends.
        QCoreApplication::processEvents();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QVERIFY(!printer.runActive());
        QCOMPARE(notices.texts(),
                 failing ? QStringList()
                         : QStringList({"There is no printer: the 2 printouts were saved as\r\n" +
                                        first + "\r\n" + second}));
        QCOMPARE(pdfFiles(folder.path()).size(), failing ? 1 : 2);
        printer.setBackEnd(nullptr);
    }

    // A file cut short (a full disk; here a file-size limit) is no printout: the run says
    // "Print Error", the broken file goes, and only whole files are named as saved.
    void pdfCutShortIsNeverReportedAsSaved_data()
    {
        QTest::addColumn<bool>("firstCopyFits");
        QTest::newRow("every copy cut short") << false;
        QTest::newRow("second copy cut short") << true;
    }
    void pdfCutShortIsNeverReportedAsSaved()
    {
        QFETCH(bool, firstCopyFits);
        testsupport::FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5)));
        platform::Printer &printer = platform::printer();
        // The second copy is the longer one: sixty lines more, in a second face.
        const QStringList firstFaces{QStringLiteral("Arial")};
        const QStringList secondFaces{QStringLiteral("Arial"), QStringLiteral("Times New Roman")};

        // The sizes of the two whole files, with no limit.
        QTemporaryDir measured;
        QVERIFY(measured.isValid());
        printer.restoreStartState();
        printer.setBackEnd(std::make_unique<platform::QtPrinterBackEnd>(measured.path()));
        // The two copies are measured with no limit first, so the limits below can be placed
        // between their sizes.
        QVERIFY(printCopy(printer, 60, firstFaces));
        QVERIFY(printCopy(printer, 60, secondFaces));
        printer.setBackEnd(nullptr);
        const QStringList measuredFiles = pdfFiles(measured.path());
        QCOMPARE(measuredFiles.size(), 2);
        const qint64 firstSize = QFileInfo(measured.filePath(measuredFiles[0])).size();
        const qint64 secondSize = QFileInfo(measured.filePath(measuredFiles[1])).size();
        // With the second file more than 1000 bytes bigger, the midpoint lies more than 500 bytes
        // from each size. That lets the first copy fit while the second one is cut short.
        QVERIFY2(firstSize > 2000 && secondSize > firstSize + 1000,
                 qPrintable(QStringLiteral("%1 %2").arg(firstSize).arg(secondSize)));

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        printer.restoreStartState();
        printer.setBackEnd(std::make_unique<platform::QtPrinterBackEnd>(folder.path()));
        RecordedNotices notices;
        ScriptedMessageBox boxes;
        {
            // For example, sizes of 3000 and 5000 give a limit of 4000 when the first copy fits,
            // or 1500 when neither should fit. The limit lasts only while both copies are printed.
            testsupport::FileSizeLimit limit(firstCopyFits ? (firstSize + secondSize) / 2
                                                           : firstSize / 2);
            QVERIFY(limit.isSet());
            QCOMPARE(printCopy(printer, 60, firstFaces), firstCopyFits);
            // The second copy always exceeds the limit, so its endDocument fails.
            QVERIFY(!printCopy(printer, 60, secondFaces));
        }
        const QString first = QDir::toNativeSeparators(
            QDir(folder.path()).filePath("Printout 2026-03-14 093005 1.pdf"));
        const QString second = QDir::toNativeSeparators(
            QDir(folder.path()).filePath("Printout 2026-03-14 093005 2.pdf"));
        // The message names the first file that could not be written whole. The "saved before"
        // part appears only when an earlier copy did fit.
        boxes.expect("The printout could not be printed.\r\n\r\nThe file \"" +
                     (firstCopyFits ? second : first) +
                     "\" could not be written whole; the disk may be full." +
                     (firstCopyFits ? "\r\n\r\nSaved before the failure:\r\n" + first : QString()));
        QCoreApplication::processEvents();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().title, QStringLiteral("Print Error"));
        // The text ends with a saved file's name only when a whole file exists to name.
        QCOMPARE(boxes.shown().first().text.endsWith(".pdf"), firstCopyFits);
        QVERIFY(notices.texts().isEmpty());
        // Nothing but whole files is left: no broken file, no half-written temporary one.
        const QStringList left =
            QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(left,
                 firstCopyFits ? QStringList({"Printout 2026-03-14 093005 1.pdf"}) : QStringList());
        if (firstCopyFits) {
            QFile saved(first);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            // The kept file matches the unlimited size and ends with the PDF end marker, proving
            // it was written whole.
            QCOMPARE(saved.size(), firstSize);
            QVERIFY(saved.readAll().trimmed().endsWith("%%EOF"));
        }
        printer.setBackEnd(nullptr);
    }

    void savedAsPdfText_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << "There is no printer: the printout was saved as\r\nP1.pdf";
        QTest::newRow("ten, all named")
            << 10
            << "There is no printer: the 10 printouts were saved as\r\nP1.pdf\r\nP2.pdf"
               "\r\nP3.pdf\r\nP4.pdf\r\nP5.pdf\r\nP6.pdf\r\nP7.pdf\r\nP8.pdf\r\n"
               "P9.pdf\r\nP10.pdf";
        // Up to ten names are listed on their own lines; any beyond that are only counted. "One"
        // uses the singular wording.
        QTest::newRow("twelve, the last two counted")
            << 12
            << "There is no printer: the 12 printouts were saved as\r\nP1.pdf\r\nP2.pdf"
               "\r\nP3.pdf\r\nP4.pdf\r\nP5.pdf\r\nP6.pdf\r\nP7.pdf\r\nP8.pdf\r\n"
               "P9.pdf\r\nP10.pdf\r\nand 2 more in the same folder.";
    }
    void savedAsPdfText()
    {
        QFETCH(int, files);
        QStringList names;
        for (int n = 1; n <= files; ++n)
            names << QStringLiteral("P%1.pdf").arg(n);
        QTEST(platform::savedAsPdfText(names), "text");
    }
};

QTEST_MAIN(PrinterTest)
#include "tst_printer.moc"
