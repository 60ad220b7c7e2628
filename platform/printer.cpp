#include "platform/printer.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/notice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cups/cups.h>

#include <cmath>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr double twipsPerInch = 1440;
// A tab moves to the next print zone, fourteen widths of "0" wide, counted from X 0.
constexpr int printZoneColumns = 14;

const QRegularExpression &lineBreak()
{
    static const QRegularExpression pattern(QStringLiteral("\r\n|\n|\r"));
    return pattern;
}

// The lines of a text; most printed texts are one line and are not searched by a pattern.
QStringList lines(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n')
            return text.split(lineBreak());
    }
    return {text};
}

QPageLayout::Orientation toQt(PageOrientation orientation)
{
    return orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
}

// The file a PDF job is written to. It gets its name only when a whole PDF has reached the
// disk: QSaveFile keeps the job in a temporary file beside it and drops that file unless it is
// committed. A write that a full disk or a file-size limit cuts short can look like a success
// to the file device (the part that fits is written), so every write is watched here as well.
class PdfFile : public QSaveFile
{
public:
    explicit PdfFile(const QString &name) : QSaveFile(name) {}

    // Puts the file under its name when every write succeeded and the PDF has its end; false
    // leaves nothing behind once the object is gone.
    bool commitWhole()
    {
        if (m_writeFailed || !m_tail.trimmed().endsWith("%%EOF") || !flush()) {
            cancelWriting();
            return false;
        }
        return commit();
    }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        const qint64 written = QSaveFile::writeData(data, length);
        if (written != length)
            m_writeFailed = true;
        if (written > 0) {
            const qint64 kept = std::min<qint64>(written, tailLength);
            m_tail.append(data + written - kept, kept);
            m_tail = m_tail.right(tailLength);
        }
        return written;
    }

private:
    static constexpr qint64 tailLength = 16;
    QByteArray m_tail; // the last bytes written: a whole PDF ends with "%%EOF"
    bool m_writeFailed = false;
};

} // namespace

QFont toQFont(const PrinterFont &font)
{
    QFont qfont(installedFontFamily(font.name));
    qfont.setPointSizeF(font.size);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    return qfont;
}

Printer::Printer() = default;
Printer::~Printer() = default;

void Printer::setFontSize(double points)
{
    if (points > 0 && std::isfinite(points))
        m_font.size = points;
}

bool Printer::print(const QString &text)
{
    return output(text, true);
}

bool Printer::printWithoutLineEnd(const QString &text)
{
    if (text.isEmpty())
        return true;
    return output(text, false);
}

bool Printer::endLine()
{
    return output(QString(), true);
}

bool Printer::line(double x1, double y1, double x2, double y2)
{
    if (!ensureDocument() || !noted(backEnd().drawLine(x1, y1, x2, y2),
                                    QStringLiteral("The printer stopped taking the printout.")))
        return false;
    m_x = x2;
    m_y = y2;
    return true;
}

double Printer::textWidth(const QString &text)
{
    double widest = 0;
    for (const QString &piece : lines(text)) {
        double x = 0;
        layOutPiece(piece, &x, false, false);
        widest = std::max(widest, x);
    }
    return widest;
}

double Printer::textHeight(const QString &text)
{
    return lines(text).size() * lineHeight();
}

bool Printer::newPage()
{
    if (!ensureDocument() || !noted(backEnd().newPage(m_orientation),
                                    QStringLiteral("The printer could not start a new page.")))
        return false;
    m_x = 0;
    m_y = 0;
    return true;
}

bool Printer::endDocument()
{
    bool ended = true;
    if (m_documentOpen) {
        // The job is over whether or not the back end could finish it.
        m_documentOpen = false;
        ended = noted(backEnd().endDocument(),
                      QStringLiteral("The printer did not take the whole printout."));
        if (ended) {
            const QString file = backEnd().documentFile();
            if (!file.isEmpty())
                m_run.files << file;
        }
    }
    m_x = 0;
    m_y = 0;
    return ended;
}

void Printer::abortDocument()
{
    if (m_documentOpen) {
        m_documentOpen = false;
        backEnd().abortDocument();
        // Only a printout that cannot go on throws its job away.
        noted(false, QStringLiteral("The printout was stopped before it was finished, and its "
                                    "unfinished pages were thrown away."));
    }
    m_x = 0;
    m_y = 0;
}

void Printer::reportRun()
{
    if (!m_run.active)
        return;
    const Run run = std::exchange(m_run, Run());
    if (!run.failure.isEmpty())
        msgBox(printFailureText(run.failure, run.files), OkOnly | IconCritical,
               QStringLiteral("Print Error"));
    else if (!run.files.isEmpty())
        showNotice(savedAsPdfText(run.files));
}

void Printer::joinRun()
{
    m_run.active = true;
    if (m_reportPosted || !QCoreApplication::instance())
        return;
    // Posted, it runs once the action that prints has returned to the event loop: after the
    // last copy, and after a whole PM batch.
    m_reportPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            Printer &p = printer();
            p.m_reportPosted = false;
            p.reportRun();
        },
        Qt::QueuedConnection);
}

bool Printer::noted(bool done, const QString &fallbackReason)
{
    joinRun();
    if (!done && m_run.failure.isEmpty()) {
        const QString reason = m_backEnd ? m_backEnd->errorText() : QString();
        m_run.failure = reason.isEmpty() ? fallbackReason : reason;
    }
    return done;
}

void Printer::setBackEnd(std::unique_ptr<PrinterBackEnd> backEnd)
{
    if (m_documentOpen && m_backEnd)
        m_backEnd->abortDocument();
    m_documentOpen = false;
    m_run = Run();
    m_backEnd = std::move(backEnd);
}

PrinterBackEnd &Printer::backEnd()
{
    if (!m_backEnd) {
        m_backEnd = std::make_unique<QtPrinterBackEnd>();
        // The system printer must go before the application does.
        static bool releaseRegistered = false;
        if (!releaseRegistered) {
            releaseRegistered = true;
            qAddPostRoutine([] { printer().setBackEnd(nullptr); });
        }
    }
    return *m_backEnd;
}

void Printer::restoreStartState()
{
    abortDocument();
    m_run = Run();
    m_font = PrinterFont();
    m_orientation = PageOrientation::Portrait;
    m_x = 0;
    m_y = 0;
}

bool Printer::ensureDocument()
{
    if (m_documentOpen)
        return true;
    if (!noted(backEnd().beginDocument(m_orientation),
               QStringLiteral("The printer did not accept the printout.")))
        return false;
    m_documentOpen = true;
    return true;
}

bool Printer::layOutPiece(const QString &piece, double *x, bool draw, bool endsLine)
{
    const QStringList segments =
        piece.contains(QLatin1Char('\t')) ? piece.split(QLatin1Char('\t')) : QStringList{piece};
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &segment = segments[i];
        const bool last = i + 1 == segments.size();
        if (!segment.isEmpty()) {
            if (draw && !noted(backEnd().drawText(*x, m_y, segment, m_font),
                               QStringLiteral("The printer stopped taking the printout.")))
                return false;
            // A line that ends here goes back to X 0: measuring its last text would be lost.
            if (!(last && endsLine))
                *x += backEnd().textWidth(segment, m_font);
        }
        if (i + 1 < segments.size()) {
            const double zone = printZoneColumns * backEnd().textWidth(QStringLiteral("0"), m_font);
            if (zone > 0)
                *x = (std::floor(*x / zone) + 1) * zone;
        }
    }
    return true;
}

bool Printer::output(const QString &text, bool endsLine)
{
    if (!ensureDocument())
        return false;
    const double height = lineHeight();
    const double startX = m_x;
    const double startY = m_y;
    const QStringList pieces = lines(text);
    double x = m_x;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const bool lineEnds = i + 1 < pieces.size() || endsLine;
        if (!layOutPiece(pieces[i], &x, true, lineEnds)) {
            m_x = startX;
            m_y = startY;
            return false;
        }
        if (lineEnds) {
            x = 0;
            m_y += height;
        }
    }
    m_x = x;
    return true;
}

double Printer::lineHeight()
{
    return backEnd().lineHeight(m_font);
}

Printer &printer()
{
    static Printer thePrinter;
    return thePrinter;
}

QString printFailureText(const QString &reason, const QStringList &files)
{
    QString text = QStringLiteral("The printout could not be printed.\r\n\r\n") + reason;
    if (!files.isEmpty())
        text += QStringLiteral("\r\n\r\nSaved before the failure:\r\n") +
                files.join(QStringLiteral("\r\n"));
    return text;
}

QString savedAsPdfText(const QStringList &files)
{
    if (files.size() == 1)
        return QStringLiteral("There is no printer: the printout was saved as\r\n") + files.first();
    // A PM batch saves one file a work order; the names differ only at their ends.
    constexpr qsizetype shownNames = 10;
    QString text = QStringLiteral("There is no printer: the %1 printouts were saved as\r\n")
                       .arg(files.size()) +
                   files.mid(0, shownNames).join(QStringLiteral("\r\n"));
    if (files.size() > shownNames)
        text +=
            QStringLiteral("\r\nand %1 more in the same folder.").arg(files.size() - shownNames);
    return text;
}

struct QtPrinterBackEnd::Private
{
    bool pdf = false;
    QString pdfFolder; // empty: "Printouts" of the program folder at the time of the job
    // On paper: the system's default printer.
    std::unique_ptr<QPrinter> printer;
    // As PDF: the page set-up that every job takes, and the device text is measured on between
    // jobs; each job has a writer of its own on its file.
    std::unique_ptr<QPdfWriter> pdfSetUp;
    std::unique_ptr<PdfFile> pdfFile;
    std::unique_ptr<QPdfWriter> pdfJob;
    QPainter painter;
    QString file;
    QString error;

    // A printout switches among a few fonts thousands of times; finding a face and its
    // metrics each time took longer than the drawing.
    struct Face
    {
        PrinterFont font;
        QFont qfont;
        QFontMetricsF metrics;
    };
    std::vector<Face> faces;
    std::optional<PrinterFont> painterFont; // the font the painter has, once set in a job

    QPagedPaintDevice *device() const
    {
        if (pdfJob)
            return pdfJob.get();
        if (pdf)
            return pdfSetUp.get();
        return printer.get();
    }

    const Face &face(const PrinterFont &font)
    {
        for (const Face &known : faces) {
            if (known.font == font)
                return known;
        }
        if (faces.size() >= 16)
            faces.erase(faces.begin());
        const QFont qfont = toQFont(font);
        faces.push_back({font, qfont, QFontMetricsF(qfont, device())});
        return faces.back();
    }

    int resolution() const { return pdf ? pdfSetUp->resolution() : printer->resolution(); }
    double toDevice(double twips) const { return twips * resolution() / twipsPerInch; }
    double toTwips(double device) const { return device * twipsPerInch / resolution(); }

    void setUp()
    {
        faces.clear(); // metrics belong to the printer they were taken on
        if (pdf) {
            pdfSetUp = std::make_unique<QPdfWriter>(QString());
            pdfSetUp->setResolution(1200);
            // A quarter inch all round, the unprintable edge of a common office printer.
            pdfSetUp->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                QMarginsF(18, 18, 18, 18), QPageLayout::Point));
        } else {
            printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(),
                                                 QPrinter::HighResolution);
            printer->setPageSize(QPageSize(QPageSize::Letter));
            printer->setFullPage(false);
            printer->setCopyCount(1);
        }
    }

    // A sentence about the printer, by its name where Qt gives one.
    QString aboutPrinter(const QString &what) const
    {
        const QString name = printer ? printer->printerName() : QString();
        return name.isEmpty() ? QStringLiteral("The printer ") + what
                              : QStringLiteral("The printer \"%1\" %2").arg(name, what);
    }

    QString newFileName()
    {
        const QString folder =
            pdfFolder.isEmpty() ? programFilePath(QStringLiteral("Printouts")) : pdfFolder;
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            error = QStringLiteral("There is no printer, and the folder \"%1\" for the printouts "
                                   "saved as PDF cannot be made.")
                        .arg(QDir::toNativeSeparators(folder));
            return QString();
        }
        const QString stamp = now().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
        for (int n = 1;; ++n) {
            const QString path =
                QDir(folder).filePath(QStringLiteral("Printout %1 %2.pdf").arg(stamp).arg(n));
            if (!QFileInfo::exists(path))
                return path;
        }
    }

    bool beginPdfJob(PageOrientation orientation)
    {
        pdfFile = std::make_unique<PdfFile>(file);
        if (!pdfFile->open(QIODevice::WriteOnly))
            return false;
        pdfJob = std::make_unique<QPdfWriter>(pdfFile.get());
        pdfJob->setResolution(pdfSetUp->resolution());
        pdfJob->setPageLayout(pdfSetUp->pageLayout());
        pdfJob->setPageOrientation(toQt(orientation));
        return painter.begin(pdfJob.get());
    }

    // The writer goes before its file; a file not committed leaves nothing on disk.
    void dropPdfJob()
    {
        pdfJob.reset();
        pdfFile.reset();
    }
};

QtPrinterBackEnd::QtPrinterBackEnd() : d(std::make_unique<Private>())
{
    d->pdf = QPrinterInfo::defaultPrinter().isNull();
    d->setUp();
}

QtPrinterBackEnd::QtPrinterBackEnd(const QString &pdfFolder) : d(std::make_unique<Private>())
{
    d->pdf = true;
    d->pdfFolder = pdfFolder;
    d->setUp();
}

QtPrinterBackEnd::~QtPrinterBackEnd()
{
    abortDocument();
}

bool QtPrinterBackEnd::writesPdf() const
{
    return d->pdf;
}

QString QtPrinterBackEnd::pdfFile() const
{
    return d->file;
}

bool QtPrinterBackEnd::beginDocument(PageOrientation orientation)
{
    if (d->painter.isActive())
        return true;
    d->error.clear();
    d->painterFont.reset();
    if (d->pdf) {
        d->file = d->newFileName();
        if (d->file.isEmpty())
            return false;
        if (!d->beginPdfJob(orientation)) {
            d->error = QStringLiteral("There is no printer, and the file \"%1\" cannot be written.")
                           .arg(QDir::toNativeSeparators(d->file));
            d->dropPdfJob();
            d->file.clear();
            return false;
        }
    } else {
        d->printer->setPageOrientation(toQt(orientation));
        d->printer->setCopyCount(1);
        if (!d->painter.begin(d->printer.get())) {
            d->error = d->aboutPrinter(QStringLiteral("did not accept the printout."));
            return false;
        }
    }
    // Width 0 is Qt's cosmetic pen: one device pixel, whatever the resolution.
    d->painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    d->painter.setBrush(Qt::NoBrush);
    d->painter.setBackgroundMode(Qt::TransparentMode);
    return true;
}

bool QtPrinterBackEnd::drawText(double x, double y, const QString &text, const PrinterFont &font)
{
    if (!d->painter.isActive())
        return false;
    const Private::Face &face = d->face(font);
    if (d->painterFont != font) {
        d->painter.setFont(face.qfont);
        d->painterFont = font;
    }
    d->painter.drawText(QPointF(d->toDevice(x), d->toDevice(y) + face.metrics.ascent()), text);
    return true;
}

bool QtPrinterBackEnd::drawLine(double x1, double y1, double x2, double y2)
{
    if (!d->painter.isActive())
        return false;
    d->painter.drawLine(QPointF(d->toDevice(x1), d->toDevice(y1)),
                        QPointF(d->toDevice(x2), d->toDevice(y2)));
    return true;
}

bool QtPrinterBackEnd::newPage(PageOrientation orientation)
{
    if (!d->painter.isActive())
        return false;
    d->device()->setPageOrientation(toQt(orientation));
    return d->device()->newPage();
}

bool QtPrinterBackEnd::endDocument()
{
    if (!d->painter.isActive())
        return false;
    d->error.clear();
    const bool ended = d->painter.end();
    if (!d->pdf) {
        // Qt hands the job to CUPS inside end() and keeps CUPS's answer to itself, so a queue
        // that refuses jobs, or a print server that has gone, still ends well. CUPS keeps its
        // last answer for the thread, and that submission is the last thing asked of it.
        if (!ended)
            d->error = d->aboutPrinter(QStringLiteral("did not take the whole printout."));
        else if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            d->error = d->aboutPrinter(QStringLiteral("did not accept the printout."));
        return d->error.isEmpty();
    }
    d->pdfJob.reset();
    // Whole means every write reached the file and the PDF has its end; anything less (a full
    // disk, a size limit) is no printout, and no broken file is left beside the good ones.
    const bool whole = ended && d->pdfFile->commitWhole();
    d->dropPdfJob();
    if (whole)
        return true;
    d->error = QStringLiteral("The file \"%1\" could not be written whole; the disk may be full.")
                   .arg(QDir::toNativeSeparators(d->file));
    d->file.clear();
    return false;
}

void QtPrinterBackEnd::abortDocument()
{
    if (!d->painter.isActive())
        return;
    if (d->pdf) {
        d->painter.end();
        d->dropPdfJob();
        d->file.clear();
    } else {
        d->printer->abort();
        d->painter.end();
        // An aborted printer is not begun again: the next job gets a fresh one.
        d->setUp();
    }
}

QString QtPrinterBackEnd::errorText() const
{
    return d->error;
}

QString QtPrinterBackEnd::documentFile() const
{
    return d->pdf ? QDir::toNativeSeparators(d->file) : QString();
}

double QtPrinterBackEnd::textWidth(const QString &text, const PrinterFont &font)
{
    return d->toTwips(d->face(font).metrics.horizontalAdvance(text));
}

double QtPrinterBackEnd::lineHeight(const PrinterFont &font)
{
    return d->toTwips(d->face(font).metrics.lineSpacing());
}

} // namespace platform
