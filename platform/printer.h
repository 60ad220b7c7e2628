#pragma once

#include "platform/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The face, size and style that printing and text measuring use. `name` is the name the
// windows and printouts use ("Arial", "Times New Roman", "MS Sans Serif"); toQFont()
// maps it to an installed face of the same metrics (see fonts.h).
struct PrinterFont
{
    QString name = QStringLiteral("Arial");
    double size = 10; // points, fractions allowed (9.75)
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PrinterFont &) const = default;
};

// A QFont of the font's mapped face, size and style.
QFont toQFont(const PrinterFont &font);

enum class PageOrientation { Portrait, Landscape };

// Where a Printer's output goes. Positions and sizes are twips from the top-left corner of
// the printable area. A back end is told when a job begins, draws what it is given, and
// measures text in a font. Printer keeps the position, the font and the job state, so a
// back end only draws and measures.
class PrinterBackEnd
{
public:
    virtual ~PrinterBackEnd() = default;
    virtual bool beginDocument(PageOrientation orientation) = 0;
    virtual bool drawText(double x, double y, const QString &text, const PrinterFont &font) = 0;
    virtual bool drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual bool newPage(PageOrientation orientation) = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;
    virtual double textWidth(const QString &text, const PrinterFont &font) = 0;
    virtual double lineHeight(const PrinterFont &font) = 0;
    // Why the last operation that returned false failed, as a sentence for the person
    // printing; empty when the back end cannot say.
    virtual QString errorText() const { return QString(); }
    // The file the last ended job was written to; empty when it went to a printer.
    virtual QString documentFile() const { return QString(); }
};

// The program's one printer: platform::printer(). It works like the desktop printer object
// the printouts are written for, in twips (1440 an inch) on a US Letter page:
//
//     platform::Printer &p = platform::printer();
//     p.setOrientation(platform::PageOrientation::Portrait);
//     p.setFontSize(14);
//     p.setFontBold(true);
//     p.setCurrentX(1000);
//     p.setCurrentY(500);
//     p.print("TITLE");               // text's top-left at (1000, 500); then X 0, a line lower
//     p.endLine();                    // an empty line: Y one line lower, nothing drawn
//     p.setCurrentX(5000 - p.textWidth(amount));
//     p.printWithoutLineEnd(amount);  // X moves on by the text's width, Y stays
//     p.line(200, 3000, 11000, 3000); // leaves the position at (11000, 3000)
//     p.newPage();                    // position back to (0, 0)
//     p.endDocument();                // the job goes out; the next output starts another
//
// A job begins with the first output after the last end (print, empty line, line or new page)
// and ends with endDocument(): print each copy of a printout as its own job. abortDocument()
// throws a half-made job away. Font and orientation are never reset: they stay as the last
// printout left them for the whole run. In a printed text a tab moves to the next print zone
// (14 widths of "0"), and a line break ends the line as print() does.
//
// Every output returns whether it worked; after a failure the position is unchanged.
// The back end is the system's default printer, or a PDF file per job in the folder
// "Printouts" of the program folder when the machine has no printer (see QtPrinterBackEnd).
// Tests install a recording back end with setBackEnd().
//
// What one action of the person prints is a print run: it begins with its first job (or
// failure) and ends when the program goes back to waiting for the person. The printer then
// says, once for the whole run, what came of it, so no printout has to: a run in which an
// output, a job's end or a job's begin failed, or whose half-made job was thrown away, gives
// a "Print Error" message box with the reason; a run saved as PDF files names them in a
// notice that takes no focus and stops nothing (platform::showNotice). reportRun() ends the
// run at once.
class Printer
{
public:
    Printer();
    ~Printer();

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    bool print(const QString &text);
    bool printWithoutLineEnd(const QString &text);
    bool endLine();
    bool line(double x1, double y1, double x2, double y2);

    const PrinterFont &font() const { return m_font; }
    void setFont(const PrinterFont &font) { m_font = font; }
    QString fontName() const { return m_font.name; }
    double fontSize() const { return m_font.size; }
    bool fontBold() const { return m_font.bold; }
    bool fontItalic() const { return m_font.italic; }
    bool fontUnderline() const { return m_font.underline; }
    void setFontName(const QString &name) { m_font.name = name; }
    void setFontSize(double points); // a size that is not above 0 is ignored
    void setFontBold(bool on) { m_font.bold = on; }
    void setFontItalic(bool on) { m_font.italic = on; }
    void setFontUnderline(bool on) { m_font.underline = on; }

    // Width of the text in the current font, and the height of its lines (one line for an
    // empty text or a text without line breaks).
    double textWidth(const QString &text);
    double textHeight(const QString &text);

    PageOrientation orientation() const { return m_orientation; }
    // Takes effect from the next page (or job) on.
    void setOrientation(PageOrientation orientation) { m_orientation = orientation; }

    bool newPage();
    bool endDocument();
    // Throws a half-made job away; the run counts as failed.
    void abortDocument();
    bool documentOpen() const { return m_documentOpen; }

    // Ends the print run now and says what came of it (see above); nothing without a run.
    void reportRun();
    bool runActive() const { return m_run.active; }

    // Replaces the back end (a half-made job of the old one is thrown away and the run is
    // dropped unsaid); nullptr brings back the system printer. Font, orientation and position
    // are kept.
    void setBackEnd(std::unique_ptr<PrinterBackEnd> backEnd);
    PrinterBackEnd &backEnd();

    // The state of a fresh program: Arial 10 pt, portrait, position (0, 0), no job open, no
    // run.
    void restoreStartState();

private:
    struct Run
    {
        bool active = false;
        QString failure; // the first failure's reason; empty when nothing failed
        QStringList files;
    };

    bool ensureDocument();
    // Draws (or only measures) one line's text from *x on, tabs to their print zones, and
    // moves *x past it; a line that ends after it is not measured at its end.
    bool layOutPiece(const QString &piece, double *x, bool draw, bool endsLine);
    bool output(const QString &text, bool endLine);
    double lineHeight();
    void joinRun();
    // Returns `done`; a false one is the run's failure, for the reason the back end gives.
    bool noted(bool done, const QString &fallbackReason);

    std::unique_ptr<PrinterBackEnd> m_backEnd;
    PrinterFont m_font;
    PageOrientation m_orientation = PageOrientation::Portrait;
    double m_x = 0;
    double m_y = 0;
    bool m_documentOpen = false;
    Run m_run;
    bool m_reportPosted = false;
};

// The texts a run's report shows: the message of a failed run (with the files it did save),
// and the notice of a run saved as PDF files.
QString printFailureText(const QString &reason, const QStringList &files);
QString savedAsPdfText(const QStringList &files);

Printer &printer();

// The real back end. Made without a folder, it prints on the system's default printer, or,
// when the machine has none, writes each job as a PDF file into the folder "Printouts" of the
// program folder (made when needed). Made with a folder, it always writes PDF files there.
// Files are named "Printout <date> <time> <n>.pdf" and never overwrite one another.
// The printer always prints one copy per job: copies are jobs of their own.
// A job ends well only when it did: on paper, when the printer's CUPS queue took it; as PDF,
// when the whole file was written (a file cut short is removed, never named as saved).
class QtPrinterBackEnd : public PrinterBackEnd
{
public:
    QtPrinterBackEnd();
    explicit QtPrinterBackEnd(const QString &pdfFolder);
    ~QtPrinterBackEnd() override;

    bool writesPdf() const;
    // The file of the job in progress, or of the last one ended; empty when printing on paper.
    QString pdfFile() const;

    bool beginDocument(PageOrientation orientation) override;
    bool drawText(double x, double y, const QString &text, const PrinterFont &font) override;
    bool drawLine(double x1, double y1, double x2, double y2) override;
    bool newPage(PageOrientation orientation) override;
    bool endDocument() override;
    void abortDocument() override;
    double textWidth(const QString &text, const PrinterFont &font) override;
    double lineHeight(const PrinterFont &font) override;
    QString errorText() const override;
    QString documentFile() const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
