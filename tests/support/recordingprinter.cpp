/*
 * Stands in for the system printer in tests: a RecordingBackEnd turns each drawing call into a
 * PrintRecord and hands it to callbacks that write into a Log shared with the RecordingPrinter,
 * which reads the records back as structures, strings or counts. The callbacks reach the Log only
 * through a weak pointer, so once the Log is gone an output returns false and an abort records
 * nothing. failAfter and saveAsPdf change the Log's state, so that later outputs fail or ended
 * jobs report a PDF file name.
 */
#include "tests/support/recordingprinter.h"

#include "platform/wordwrap.h"

namespace testsupport {

double fixedTextWidth(const QString &text, const platform::PrinterFont &font)
{
    // Width depends only on the character count and the point size: "Hello" at 10 pt gives 5 * 12
    // * 10 = 600 twips.
    return text.size() * 12.0 * font.size;
}

double fixedLineHeight(const platform::PrinterFont &font)
{
    return 24.0 * font.size;
}

namespace {

QString number(double value)
{
    // With 'g' and 12 significant digits, whole coordinates print without a fraction (1440, not
    // 1440.0) and 10.5 pt prints as 10.5.
    return QString::number(value, 'g', 12);
}

QString describe(const platform::PrinterFont &font)
{
    // The style words follow the size in a fixed order (bold, italic, underline), so equal fonts
    // always give equal strings, such as "Arial 10 bold underline".
    QString text = font.name + QLatin1Char(' ') + number(font.size);
    if (font.bold)
        text += QLatin1String(" bold");
    if (font.italic)
        text += QLatin1String(" italic");
    if (font.underline)
        text += QLatin1String(" underline");
    return text;
}

QString describe(platform::PageOrientation orientation)
{
    // Every orientation other than Landscape prints as portrait.
    return orientation == platform::PageOrientation::Landscape ? QStringLiteral("landscape")
                                                               : QStringLiteral("portrait");
}

} // namespace

QString PrintRecord::toString() const
{
    // Each kind prints only the fields it uses; for example, a Line leaves out text and font, and
    // BeginDocument leaves out the coordinates.
    switch (kind) {
    case BeginDocument:
        return QLatin1String("begin ") + describe(orientation);
    case Text:
        return QStringLiteral("text %1,%2 \"%3\" %4")
            .arg(number(x), number(y), text, describe(font));
    case Line:
        return QStringLiteral("line %1,%2 to %3,%4")
            .arg(number(x), number(y), number(x2), number(y2));
    case NewPage:
        return QLatin1String("newpage ") + describe(orientation);
    case EndDocument:
        return QStringLiteral("enddoc");
    case Abort:
        return QStringLiteral("abort");
    }
    // Reached only when kind holds a value outside the enum, which gives an empty string.
    return QString();
}

// State shared by the back end's callbacks and the fixture: the records, the output limit, how
// many outputs succeeded and how many jobs ended.
struct RecordingPrinter::Log
{
    QList<PrintRecord> records;
    // An absolute count of successful outputs from which every output fails; failAfter sets it
    // relative to outputs at that time.
    std::optional<int> failAfter;
    // Counts only accepted outputs and is never reset, not even by clear(), so a failAfter limit
    // is always measured from every output since construction.
    int outputs = 0;
    bool savesPdf = false;
    // Raised by the logging callback when an end record is accepted; it numbers the PDF file name.
    int endedJobs = 0;

    bool add(PrintRecord record)
    {
        // Once the limit is reached, the record is neither stored nor counted: with failAfter(2)
        // on a fresh log, the first two calls are stored and the third returns false.
        if (failAfter && outputs >= *failAfter)
            return false;
        ++outputs;
        records.append(std::move(record));
        return true;
    }
};

namespace {

// Builds one PrintRecord per call and passes it to m_log, whose result becomes the call's success;
// aborts and the document file name go to the other two callbacks. Metrics come from the fixed
// functions, never from real fonts.
class RecordingBackEnd : public platform::PrinterBackEnd
{
public:
    using Log = std::function<bool(PrintRecord)>;
    explicit RecordingBackEnd(Log log, std::function<void()> aborted, std::function<QString()> file)
        : m_log(std::move(log)), m_aborted(std::move(aborted)), m_file(std::move(file))
    {
    }

    bool beginDocument(platform::PageOrientation orientation) override
    {
        PrintRecord record;
        record.kind = PrintRecord::BeginDocument;
        record.orientation = orientation;
        return m_log(record);
    }
    bool drawText(double x, double y, const QString &text,
                  const platform::PrinterFont &font) override
    {
        PrintRecord record;
        record.kind = PrintRecord::Text;
        record.x = x;
        record.y = y;
        record.text = text;
        record.font = font;
        return m_log(record);
    }
    bool drawLine(double x1, double y1, double x2, double y2) override
    {
        PrintRecord record;
        record.kind = PrintRecord::Line;
        record.x = x1;
        record.y = y1;
        record.x2 = x2;
        record.y2 = y2;
        return m_log(record);
    }
    bool newPage(platform::PageOrientation orientation) override
    {
        PrintRecord record;
        record.kind = PrintRecord::NewPage;
        record.orientation = orientation;
        return m_log(record);
    }
    bool endDocument() override
    {
        PrintRecord record;
        record.kind = PrintRecord::EndDocument;
        return m_log(record);
    }
    // An abort goes to m_aborted rather than m_log, so it is recorded even after failAfter has
    // made outputs fail.
    void abortDocument() override { m_aborted(); }
    double textWidth(const QString &text, const platform::PrinterFont &font) override
    {
        return fixedTextWidth(text, font);
    }
    double lineHeight(const platform::PrinterFont &font) override { return fixedLineHeight(font); }
    // Asked anew at each call, so the name reflects savesPdf and the ended-job count at that
    // moment.
    QString documentFile() const override { return m_file(); }

private:
    Log m_log;
    std::function<void()> m_aborted;
    std::function<QString()> m_file;
};

} // namespace

RecordingPrinter::RecordingPrinter() : m_log(std::make_shared<Log>())
{
    // The back end that platform::printer() holds keeps only a weak pointer, so it never keeps the
    // Log alive on its own.
    std::weak_ptr<Log> log = m_log;
    platform::printer().setBackEnd(std::make_unique<RecordingBackEnd>(
        [log](PrintRecord record) {
            const auto shared = log.lock();
            if (!shared)
                return false;
            // Read before the record is moved into add().
            const bool ends = record.kind == PrintRecord::EndDocument;
            if (!shared->add(std::move(record)))
                return false;
            // Only accepted end records count: an end that fails under failAfter leaves endedJobs,
            // and so the next PDF number, unchanged.
            if (ends)
                ++shared->endedJobs;
            return true;
        },
        [log] {
            if (const auto shared = log.lock()) {
                PrintRecord record;
                record.kind = PrintRecord::Abort;
                // Appended directly, so an abort neither counts as an output nor is stopped by
                // failAfter.
                shared->records.append(record);
            }
        },
        [log] {
            const auto shared = log.lock();
            // With savesPdf on and two ended jobs, this gives "Printouts/Printout 2.pdf"; with it
            // off, or with the Log gone, it gives an empty string.
            return shared && shared->savesPdf
                       ? QStringLiteral("Printouts/Printout %1.pdf").arg(shared->endedJobs)
                       : QString();
        }));
    // The state is reset after the back end is in place, so each test starts from the same printer
    // state.
    platform::printer().restoreStartState();
    // The word wrapper measures with the same function as the back end, so line breaks match the
    // widths that fixedTextWidth gives.
    platform::setWordWrapMeasure(fixedTextWidth);
}

RecordingPrinter::~RecordingPrinter()
{
    // Undoes the constructor's three steps in the same order.
    platform::printer().setBackEnd(nullptr);
    platform::printer().restoreStartState();
    platform::setWordWrapMeasure({});
}

const QList<PrintRecord> &RecordingPrinter::records() const
{
    // A reference into the Log: it stays valid while the fixture lives and grows with later
    // outputs.
    return m_log->records;
}

QStringList RecordingPrinter::lines() const
{
    QStringList lines;
    for (const PrintRecord &record : m_log->records)
        lines << record.toString();
    return lines;
}

QList<PrintRecord> RecordingPrinter::texts() const
{
    QList<PrintRecord> texts;
    for (const PrintRecord &record : m_log->records) {
        if (record.kind == PrintRecord::Text)
            texts << record;
    }
    return texts;
}

QStringList RecordingPrinter::printedTexts() const
{
    QStringList texts;
    for (const PrintRecord &record : m_log->records) {
        if (record.kind == PrintRecord::Text)
            texts << record.text;
    }
    return texts;
}

int RecordingPrinter::jobCount() const
{
    // Counts the end records still in the list, so after clear() it falls back, unlike endedJobs,
    // which keeps numbering PDF files.
    return int(
        std::count_if(m_log->records.cbegin(), m_log->records.cend(),
                      [](const PrintRecord &r) { return r.kind == PrintRecord::EndDocument; }));
}

int RecordingPrinter::pageCount() const
{
    return int(
        std::count_if(m_log->records.cbegin(), m_log->records.cend(), [](const PrintRecord &r) {
            // Each begin and each newpage starts a page: a job with two newpage records gives 3.
            return r.kind == PrintRecord::BeginDocument || r.kind == PrintRecord::NewPage;
        }));
}

void RecordingPrinter::clear()
{
    // Only the records go; the output count, the ended-job count, the failAfter limit and savesPdf
    // all stay.
    m_log->records.clear();
}

void RecordingPrinter::failAfter(std::optional<int> outputs)
{
    // The limit is relative: with 5 outputs already logged, failAfter(2) sets it to 7, so two more
    // outputs succeed and the rest fail; failAfter(0) makes the next output fail.
    m_log->failAfter = outputs ? std::optional<int>(m_log->outputs + *outputs) : std::nullopt;
}

void RecordingPrinter::saveAsPdf(bool on)
{
    m_log->savesPdf = on;
}

} // namespace testsupport
