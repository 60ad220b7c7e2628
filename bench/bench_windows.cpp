// bench_windows: what the user waits for on a large shop, through the program's own windows.
//
// Usage: bench_windows <shop.mdb> [repetitions] [--only <text>] [--statements]
//
// Copies the shop (made by make_shop) into a temporary program folder, starts the program
// there as its splash would (with the shop's "today", 2025-06-30), and times each operation
// through the windows' own event members, with the windows and their grids shown (the
// offscreen platform paints them as a screen would). Each operation runs once unmeasured,
// then `repetitions` times (5 by default) measured, each time until the events it posted (the
// painting of the shown windows among them) are handled, with every SQL statement it sends to
// SQLite written down. Right after each run the statements that run read with are run bare
// through libsqlite3 on the same file, on one connection, stepping every row and reading
// every column: the bare side of each measured run is that run's own statements. Each line
// prints the rows, the minimum and the median of both in milliseconds, their ratio (program
// minimum over bare minimum), the statements a measured run sent, and the line's limit.
//
// The statement's printout has a floor instead of SQL: each run's calls on the printer's back
// end are written down, and Qt's PDF engine draws the same texts, fonts, places and pages
// through a painter, with nothing of the program between.
//
// The start-up and the peak memory are measured in child processes, each a fresh start:
//     bench_windows --startup <program folder>   one start-up step; prints its time
//     bench_windows --memory <program folder>    start-up, then the invoice register of all
//                                               customers shown; prints the peak memory
//
// A message box that comes up is answered with its first button and reported: a measured
// operation should not meet one.

#include "customers/frmCustomerSearch.h"
#include "documents/DiaInvoiceSearch.h"
#include "documents/frmEstimates.h"
#include "items/frmParts.h"
#include "items/itemlist.h"
#include "maintenance/frmEquipmentDue.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/printer.h"
#include "platform/printerdialog.h"
#include "receivables/frmPayments.h"
#include "reports/frmInvoiceRegister.h"
#include "reports/frmSalesReport.h"
#include "reports/frmSalesTaxReport.h"
#include "shared/connection.h"
#include "startup/frmMain.h"
#include "vehicles/frmEquipmentSearch.h"
#include "vehicles/vehiclelist.h"
#include "window/frmInvoiceHeader.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QDate kShopToday(2025, 6, 30);
const QString kDatabase = u"Shop.mdb"_s;

// ---- The SQL the program sends, written down through a trace on every connection.

struct Statement
{
    std::string sql; // with its bound values written in
    bool read = false;
};

std::vector<Statement> *g_capture = nullptr;

bool startsWithWord(const std::string &sql, const char *word)
{
    std::size_t at = sql.find_first_not_of(" \t\r\n");
    if (at == std::string::npos)
        return false;
    for (const char *c = word; *c; ++c, ++at) {
        if (at >= sql.size() || std::toupper(static_cast<unsigned char>(sql[at])) != *c)
            return false;
    }
    return true;
}

int traceStatement(unsigned type, void *, void *statement, void *)
{
    if (type != SQLITE_TRACE_STMT || !g_capture)
        return 0;
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    if (!expanded)
        return 0;
    std::string sql = expanded;
    sqlite3_free(expanded);
    // The connection's own checks (the schema read that tells a database, the journal mode,
    // whether a name is a table) are not the window's queries.
    if (startsWithWord(sql, "PRAGMA") || sql.find("sqlite_schema") != std::string::npos ||
        sql.find("sqlite_master") != std::string::npos || startsWithWord(sql, "--"))
        return 0;
    const bool control = startsWithWord(sql, "BEGIN") || startsWithWord(sql, "COMMIT") ||
                         startsWithWord(sql, "ROLLBACK") || startsWithWord(sql, "SAVEPOINT") ||
                         startsWithWord(sql, "RELEASE");
    if (control)
        return 0;
    const bool read = startsWithWord(sql, "SELECT");
    g_capture->push_back({std::move(sql), read});
    return 0;
}

int traceEveryConnection(sqlite3 *db, const char **, const struct sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

void installTrace()
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceEveryConnection));
}

// ---- Bare SQLite: the same statements on one connection of our own.

// VAL(x) as plain C over UTF-8: the number the text begins with (blanks skipped, a sign,
// digits, one "."), 0 when none; numbers pass through and NULL stays NULL.
void bareVal(sqlite3_context *context, int, sqlite3_value **arguments)
{
    sqlite3_value *argument = arguments[0];
    switch (sqlite3_value_type(argument)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(argument));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(argument));
        return;
    default:
        break;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argument));
    const int size = sqlite3_value_bytes(argument);
    char spelling[64];
    int length = 0;
    int at = 0;
    bool digit = false;
    while (at < size && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    if (at < size && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-')
            spelling[length++] = '-';
        ++at;
    }
    while (at < size && text[at] >= '0' && text[at] <= '9' && length < 60) {
        spelling[length++] = text[at++];
        digit = true;
    }
    if (at < size && text[at] == '.') {
        int next = at + 1;
        const int before = length;
        spelling[length++] = '.';
        while (next < size && text[next] >= '0' && text[next] <= '9' && length < 62) {
            spelling[length++] = text[next++];
            digit = true;
        }
        if (length == before + 1)
            --length;
    }
    double number = 0;
    if (digit)
        std::from_chars(spelling, spelling + length, number);
    if (number == double(static_cast<long long>(number)) && number < 9e15 && number > -9e15)
        sqlite3_result_int64(context, static_cast<long long>(number));
    else
        sqlite3_result_double(context, number);
}

// Runs the statements, stepping every row and reading every column; false when one failed.
bool runBare(const QString &path, const std::vector<Statement> &statements, long long *rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_create_function_v2(db, "VAL", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, bareVal,
                               nullptr, nullptr, nullptr);
    bool ok = true;
    unsigned long long touched = 0;
    *rows = 0;
    for (const Statement &statement : statements) {
        if (!statement.read)
            continue;
        sqlite3_stmt *handle = nullptr;
        if (sqlite3_prepare_v2(db, statement.sql.c_str(), -1, &handle, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare: %s\n  %s\n", sqlite3_errmsg(db), statement.sql.c_str());
            ok = false;
            continue;
        }
        const int columns = sqlite3_column_count(handle);
        int step;
        while ((step = sqlite3_step(handle)) == SQLITE_ROW) {
            ++*rows;
            for (int column = 0; column < columns; ++column) {
                switch (sqlite3_column_type(handle, column)) {
                case SQLITE_INTEGER:
                    touched +=
                        static_cast<unsigned long long>(sqlite3_column_int64(handle, column));
                    break;
                case SQLITE_FLOAT:
                    touched +=
                        static_cast<unsigned long long>(sqlite3_column_double(handle, column));
                    break;
                case SQLITE_TEXT: {
                    const unsigned char *text = sqlite3_column_text(handle, column);
                    const int size = sqlite3_column_bytes(handle, column);
                    touched += size > 0 ? text[0] + text[size - 1] : 0;
                    break;
                }
                case SQLITE_BLOB:
                    touched +=
                        static_cast<unsigned long long>(sqlite3_column_bytes(handle, column));
                    break;
                default:
                    break;
                }
            }
        }
        if (step != SQLITE_DONE) {
            std::fprintf(stderr, "bare: %s\n  %s\n", sqlite3_errmsg(db), statement.sql.c_str());
            ok = false;
        }
        sqlite3_finalize(handle);
    }
    sqlite3_close(db);
    // Keeps the reads from being optimised away.
    if (touched == 42)
        std::fputs("", stderr);
    return ok;
}

// The first column of every row of a query, as text.
QStringList bareColumn(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    QStringList values;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_create_function_v2(db, "VAL", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   bareVal, nullptr, nullptr, nullptr);
        sqlite3_stmt *handle = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &handle, nullptr) == SQLITE_OK) {
            while (sqlite3_step(handle) == SQLITE_ROW)
                values << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(handle, 0)));
        }
        sqlite3_finalize(handle);
    }
    sqlite3_close(db);
    return values;
}

// The first column of the first row of a query, as text; "" when none.
QString bareValue(const QString &path, const QString &sql)
{
    return bareColumn(path, sql).value(0);
}

// ---- The program, started as its splash starts it.

QStringList g_messages;

void answerEverything()
{
    platform::setMessageResponder([](const platform::MessageRequest &request) {
        g_messages << request.title + u": "_s + QString(request.text).replace(u"\r\n"_s, u" "_s);
        platform::MessageReply reply;
        reply.answer =
            request.buttons == platform::YesNo || request.buttons == platform::YesNoCancel
                ? platform::Answer::Yes
                : platform::Answer::Ok;
        return reply;
    });
    platform::setPrinterDialogAnswerer([](int) { return std::optional<int>(1); });
}

// Lets the program handle what it posted: painting, deferred work, windows unloaded.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void startProgram(const QString &folder)
{
    installTrace();
    platform::setProgramFolder(folder);
    platform::setClock([] { return QDateTime(kShopToday, QTime(9, 0)); });
    answerEverything();
    platform::printer().setBackEnd(
        std::make_unique<platform::QtPrinterBackEnd>(QDir(folder).filePath(u"Printouts"_s)));
    platform::form<frmMain>().showModeless();
    settle();
}

// The splash's start-up step, the second of waiting before it left out.
double startUpStep()
{
    QElapsedTimer timer;
    timer.start();
    platform::form<frmMain>().Timer1_Timer();
    settle();
    return timer.nsecsElapsed() / 1e6;
}

long long peakKilobytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int childStartUp(const QString &folder)
{
    startProgram(folder);
    std::vector<Statement> sent;
    g_capture = &sent;
    const double ms = startUpStep();
    g_capture = nullptr;
    QElapsedTimer timer;
    timer.start();
    long long rows = 0;
    runBare(QDir(folder).filePath(kDatabase), sent, &rows);
    const double bare = timer.nsecsElapsed() / 1e6;
    const auto reads = std::count_if(sent.begin(), sent.end(), [](auto &s) { return s.read; });
    std::printf("%.3f %.3f %d %d\n", ms, bare, int(reads), int(sent.size() - reads));
    return 0;
}

int childMemory(const QString &folder)
{
    startProgram(folder);
    startUpStep();
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    main.mnuFileClearForm_Click();
    main.mnuFileInvoiceRegister_Click();
    settle();
    std::printf("%lld %d\n", peakKilobytes(),
                platform::form<frmInvoiceRegister>().AdodcRegister.recordCount());
    return 0;
}

// ---- Measuring.

enum class Limit { Ratio, Milliseconds, Megabytes, None };

struct Result
{
    QString what;
    Limit limit = Limit::None;
    double limitValue = 0;
    long long rows = -1;
    std::vector<double> program, bare;
    // The fewest and the most statements a measured run sent.
    int reads = 0, writes = 0;
    int mostReads = 0, mostWrites = 0;
    QStringList messages;
    QString note; // written under the line
};

double minimum(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<Result> g_results;

void printHeading()
{
    std::printf("%-48s %7s %10s %10s %10s %10s %7s %11s %9s\n", "", "", "program", "", "bare", "",
                "", "", "");
    std::printf("%-48s %7s %10s %10s %10s %10s %7s %11s %9s\n", "what", "rows", "min ms",
                "median ms", "min ms", "median ms", "ratio", "statements", "limit");
    std::fflush(stdout);
}

void printResult(const Result &r)
{
    const double programMin = minimum(r.program);
    const double bareMin = minimum(r.bare);
    char rows[32] = "";
    if (r.rows >= 0)
        std::snprintf(rows, sizeof rows, "%lld", r.rows);
    char bareMinText[32] = "", bareMedianText[32] = "", ratio[32] = "", statements[32] = "";
    if (!r.bare.empty() && bareMin > 0) {
        std::snprintf(bareMinText, sizeof bareMinText, "%.1f", bareMin);
        std::snprintf(bareMedianText, sizeof bareMedianText, "%.1f", median(r.bare));
        std::snprintf(ratio, sizeof ratio, "%.2fx", programMin / bareMin);
    }
    if (r.reads || r.writes || r.mostReads || r.mostWrites) {
        // Runs that sent different counts show the fewest and the most.
        const auto count = [](int fewest, int most) {
            return fewest == most || most < fewest
                       ? std::to_string(fewest)
                       : std::to_string(fewest) + "-" + std::to_string(most);
        };
        std::snprintf(statements, sizeof statements, "%s+%sw", count(r.reads, r.mostReads).c_str(),
                      count(r.writes, r.mostWrites).c_str());
    }
    char limit[32] = "";
    bool within = true;
    switch (r.limit) {
    case Limit::Ratio:
        std::snprintf(limit, sizeof limit, "<=%.1fx", r.limitValue);
        within = bareMin > 0 && programMin / bareMin <= r.limitValue;
        break;
    case Limit::Milliseconds:
        std::snprintf(limit, sizeof limit, "<%.0f ms", r.limitValue);
        within = programMin < r.limitValue;
        break;
    case Limit::Megabytes:
        std::snprintf(limit, sizeof limit, "<%.0f MB", r.limitValue);
        within = programMin < r.limitValue;
        break;
    case Limit::None:
        break;
    }
    const char *unitMin = r.limit == Limit::Megabytes ? "%.1f MB" : "%.1f";
    char programMinText[32], programMedianText[32];
    std::snprintf(programMinText, sizeof programMinText, unitMin, programMin);
    std::snprintf(programMedianText, sizeof programMedianText, unitMin, median(r.program));
    std::printf("%-48s %7s %10s %10s %10s %10s %7s %11s %9s%s\n", qPrintable(r.what), rows,
                programMinText, programMedianText, bareMinText, bareMedianText, ratio, statements,
                limit, r.limit == Limit::None || within ? "" : "  OVER");
    if (!r.note.isEmpty())
        std::printf("    %s\n", qPrintable(r.note));
    for (const QString &message : r.messages)
        std::printf("    message box: %s\n", qPrintable(message.left(150)));
    std::fflush(stdout);
}

struct Operation
{
    QString what;
    Limit limit = Limit::Ratio;
    double limitValue = 1.5;
    std::function<void()> before;   // unmeasured, before each run
    std::function<long long()> run; // measured; the rows it shows
    std::function<void()> after;    // unmeasured, after each run
    // The bare side when it is not SQL: done after each run, on what that run did, and timed;
    // false when it failed.
    std::function<bool()> bare;
    // A note for under the line, from what was measured.
    std::function<QString(const Result &)> note;
};

QString g_databasePath;
int g_repetitions = 5;
QString g_only;                 // measure only the lines whose name holds this text
bool g_printStatements = false; // write each measured line's statements under it

bool chosen(const QString &what)
{
    return g_only.isEmpty() || what.contains(g_only, Qt::CaseInsensitive);
}

void measureOperation(const Operation &operation);

void measure(const QString &what, Limit limit, double limitValue, std::function<void()> before,
             std::function<long long()> run, std::function<void()> after)
{
    measureOperation(
        {what, limit, limitValue, std::move(before), std::move(run), std::move(after), {}, {}});
}

bool hasRead(const std::vector<Statement> &statements)
{
    return std::any_of(statements.begin(), statements.end(),
                       [](const Statement &s) { return s.read; });
}

// The statements of each run, runs that sent the same statements together: "unmeasured run",
// "measured runs 1-5", "measured runs 2, 4".
void printStatements(const std::vector<std::vector<Statement>> &sent)
{
    const auto same = [](const std::vector<Statement> &a, const std::vector<Statement> &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Statement &x, const Statement &y) {
                              return x.sql == y.sql && x.read == y.read;
                          });
    };
    std::vector<bool> printed(sent.size(), false);
    for (std::size_t first = 0; first < sent.size(); ++first) {
        if (printed[first])
            continue;
        std::vector<std::size_t> runs;
        for (std::size_t other = first; other < sent.size(); ++other) {
            if (!printed[other] && same(sent[first], sent[other])) {
                printed[other] = true;
                runs.push_back(other);
            }
        }
        std::string label;
        if (runs.front() == 0) {
            label = "unmeasured run";
            runs.erase(runs.begin());
            if (!runs.empty())
                label += " and";
        }
        if (!runs.empty()) {
            const bool consecutive = runs.back() - runs.front() + 1 == runs.size();
            label += runs.size() == 1 ? (label.empty() ? "measured run " : " measured run ")
                                      : (label.empty() ? "measured runs " : " measured runs ");
            if (consecutive && runs.size() > 1) {
                label += std::to_string(runs.front()) + "-" + std::to_string(runs.back());
            } else {
                for (std::size_t i = 0; i < runs.size(); ++i)
                    label += (i ? ", " : "") + std::to_string(runs[i]);
            }
        }
        std::printf("    %s:%s\n", label.c_str(), sent[first].empty() ? " none" : "");
        for (const Statement &statement : sent[first])
            std::printf("      %s %s\n", statement.read ? "read " : "write", statement.sql.c_str());
    }
    std::fflush(stdout);
}

// Each run, the unmeasured one first, sends its statements with the trace on; then, at once,
// the same statements run bare: the program's time and the bare time of each run are of the
// very same statements (runs differ: a step back starts from another document, a load
// alternates two documents, only a first run reads what later runs keep), taken one after the
// other under the same load of a shared machine. The unmeasured run's bare statements warm
// up the bare side, as that run does the program.
void measureOperation(const Operation &operation)
{
    if (!chosen(operation.what))
        return;
    Result result;
    result.what = operation.what;
    result.limit = operation.limit;
    result.limitValue = operation.limitValue;
    g_messages.clear();

    std::vector<std::vector<Statement>> sent(g_repetitions + 1); // [0]: the unmeasured run
    bool bareFailed = false;
    for (int run = -1; run < g_repetitions; ++run) {
        std::vector<Statement> &statements = sent[run + 1];
        if (operation.before)
            operation.before();
        settle();
        g_capture = &statements;
        QElapsedTimer timer;
        timer.start();
        const long long rows = operation.run();
        settle();
        const double ms = timer.nsecsElapsed() / 1e6;
        g_capture = nullptr;
        if (run < 0)
            result.rows = rows;
        else
            result.program.push_back(ms);
        if (operation.after)
            operation.after();
        settle();

        if (bareFailed || !(operation.bare || hasRead(statements)))
            continue;
        long long bareRows = 0;
        timer.start();
        const bool done =
            operation.bare ? operation.bare() : runBare(g_databasePath, statements, &bareRows);
        const double bareMs = timer.nsecsElapsed() / 1e6;
        if (!done)
            bareFailed = true;
        else if (run >= 0)
            result.bare.push_back(bareMs);
    }
    if (bareFailed)
        result.bare.clear();
    result.messages = g_messages;
    g_messages.clear();
    for (int run = 1; run <= g_repetitions; ++run) {
        const auto reads = int(std::count_if(sent[run].begin(), sent[run].end(),
                                             [](const Statement &s) { return s.read; }));
        const int writes = int(sent[run].size()) - reads;
        result.reads = run == 1 ? reads : std::min(result.reads, reads);
        result.writes = run == 1 ? writes : std::min(result.writes, writes);
        result.mostReads = std::max(result.mostReads, reads);
        result.mostWrites = std::max(result.mostWrites, writes);
    }
    if (operation.note)
        result.note = operation.note(result);
    printResult(result);
    if (g_printStatements)
        printStatements(sent);
    g_results.push_back(result);
}

// Runs this program again in a child mode, `times` times; each run's output line.
QStringList runChild(const QString &mode, const QString &folder, int times)
{
    QStringList lines;
    for (int run = 0; run < times; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {mode, folder});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            std::fprintf(stderr, "bench_windows: the %s child failed\n", qPrintable(mode));
            continue;
        }
        lines << QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    }
    return lines;
}

// ---- The floor of a printout: Qt's PDF engine alone drawing what the program drew.

// One call a printout made on the printer's back end, in twips from the top-left corner of
// the printable area.
struct DrawCall
{
    enum Kind { Begin, Text, Line, NewPage, End };
    Kind kind = Text;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    QString text = {};
    platform::PrinterFont font = {};
    platform::PageOrientation orientation = platform::PageOrientation::Portrait;
};

// The program's own back end, writing down each call that it carried out: the program prints
// as it always does, and the floor draws the very same texts at the same places.
class RecordingBackEnd : public platform::PrinterBackEnd
{
public:
    RecordingBackEnd(std::unique_ptr<platform::PrinterBackEnd> backEnd,
                     std::vector<DrawCall> *calls)
        : m_backEnd(std::move(backEnd)), m_calls(calls)
    {
    }

    bool beginDocument(platform::PageOrientation orientation) override
    {
        return noted(m_backEnd->beginDocument(orientation),
                     {.kind = DrawCall::Begin, .orientation = orientation});
    }
    bool drawText(double x, double y, const QString &text,
                  const platform::PrinterFont &font) override
    {
        return noted(m_backEnd->drawText(x, y, text, font),
                     {.kind = DrawCall::Text, .x = x, .y = y, .text = text, .font = font});
    }
    bool drawLine(double x1, double y1, double x2, double y2) override
    {
        return noted(m_backEnd->drawLine(x1, y1, x2, y2),
                     {.kind = DrawCall::Line, .x = x1, .y = y1, .x2 = x2, .y2 = y2});
    }
    bool newPage(platform::PageOrientation orientation) override
    {
        return noted(m_backEnd->newPage(orientation),
                     {.kind = DrawCall::NewPage, .orientation = orientation});
    }
    bool endDocument() override { return noted(m_backEnd->endDocument(), {.kind = DrawCall::End}); }
    void abortDocument() override { m_backEnd->abortDocument(); }
    double textWidth(const QString &text, const platform::PrinterFont &font) override
    {
        return m_backEnd->textWidth(text, font);
    }
    double lineHeight(const platform::PrinterFont &font) override
    {
        return m_backEnd->lineHeight(font);
    }
    QString errorText() const override { return m_backEnd->errorText(); }
    QString documentFile() const override { return m_backEnd->documentFile(); }

private:
    bool noted(bool done, DrawCall call)
    {
        if (done)
            m_calls->push_back(std::move(call));
        return done;
    }

    std::unique_ptr<platform::PrinterBackEnd> m_backEnd;
    std::vector<DrawCall> *m_calls;
};

// Recorded calls made ready to draw: the faces are the printout's input, as its texts and
// places are, and are not the floor's work.
struct FloorDrawing
{
    std::vector<DrawCall> calls;
    std::vector<QFont> fonts;
    std::vector<int> fontOf; // for each call, its face in `fonts`; -1 when it draws no text
    int pages = 0;
};

FloorDrawing prepareFloor(std::vector<DrawCall> calls)
{
    FloorDrawing drawing;
    std::vector<platform::PrinterFont> known;
    for (const DrawCall &call : calls) {
        int face = -1;
        if (call.kind == DrawCall::Text) {
            const auto found = std::find(known.begin(), known.end(), call.font);
            face = int(found - known.begin());
            if (found == known.end()) {
                known.push_back(call.font);
                drawing.fonts.push_back(platform::toQFont(call.font));
            }
        }
        if (call.kind == DrawCall::Begin || call.kind == DrawCall::NewPage)
            ++drawing.pages;
        drawing.fontOf.push_back(face);
    }
    drawing.calls = std::move(calls);
    return drawing;
}

QPageLayout::Orientation toQt(platform::PageOrientation orientation)
{
    return orientation == platform::PageOrientation::Landscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait;
}

// Draws the calls with Qt's PDF engine through a painter, nothing of the program between:
// each job a PDF file in `folder`, on the page the program prints on (US Letter, a quarter
// inch margin all round, drawn at 1200 dots an inch), each text with its top-left at its
// place. False when a file was not written whole.
bool drawFloor(const FloorDrawing &drawing, const QString &folder)
{
    constexpr int dotsPerInch = 1200;
    constexpr double dotsPerTwip = dotsPerInch / 1440.0;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    std::vector<double> ascents;
    int painterFont = -1;
    int job = 0;
    bool ok = true;
    QString file;
    for (std::size_t i = 0; i < drawing.calls.size(); ++i) {
        const DrawCall &call = drawing.calls[i];
        switch (call.kind) {
        case DrawCall::Begin:
            file = QDir(folder).filePath(u"Floor %1.pdf"_s.arg(++job));
            writer = std::make_unique<QPdfWriter>(file);
            writer->setResolution(dotsPerInch);
            writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), toQt(call.orientation),
                                              QMarginsF(18, 18, 18, 18), QPageLayout::Point));
            if (!painter.begin(writer.get()))
                return false;
            painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
            ascents.clear();
            for (const QFont &font : drawing.fonts)
                ascents.push_back(QFontMetricsF(font, writer.get()).ascent());
            painterFont = -1;
            break;
        case DrawCall::Text: {
            const int face = drawing.fontOf[i];
            if (face != painterFont) {
                painter.setFont(drawing.fonts[face]);
                painterFont = face;
            }
            painter.drawText(QPointF(call.x * dotsPerTwip, call.y * dotsPerTwip + ascents[face]),
                             call.text);
            break;
        }
        case DrawCall::Line:
            painter.drawLine(QPointF(call.x * dotsPerTwip, call.y * dotsPerTwip),
                             QPointF(call.x2 * dotsPerTwip, call.y2 * dotsPerTwip));
            break;
        case DrawCall::NewPage:
            writer->setPageOrientation(toQt(call.orientation));
            ok = writer->newPage() && ok;
            break;
        case DrawCall::End:
            ok = painter.end() && QFileInfo(file).size() > 0 && ok;
            writer.reset();
            break;
        }
    }
    if (painter.isActive())
        painter.end();
    return ok;
}

// ---- The operations.

frmInvoiceHeader &mainWindow()
{
    return platform::form<frmInvoiceHeader>();
}

// The open-by-number protocol, as stepping and the lists use it.
void openByNumber(const QString &number)
{
    DiaInvoiceSearch &search = platform::form<DiaInvoiceSearch>();
    search.txtInvoiceSearch.setText(number);
    search.OKButton_Click();
}

// The open-a-document protocol, as the lists use it.
void openByRecord(const QString &record)
{
    frmInvoiceHeader &main = mainWindow();
    main.txtInvoiceRecordNumber.setText(record);
    main.cmdGetCurrentInvoice_Click();
    main.cmdParts_Click();
    main.cmdMainMenu_Click();
}

void showNoCustomer()
{
    mainWindow().mnuFileClearForm_Click();
}

template <class Window> void unloadWindow()
{
    platform::unload<Window>();
    settle();
}

struct Picks
{
    QString customer;       // a customer with a register of a few dozen invoices
    QString customerNumber; // that customer's newest invoice, by number
    QString loadA, loadB;   // record numbers of two of the customer's invoices
    QString openOrder;      // an open work order with a customer, by number
    QString stepFrom;       // a number with six numbers below it all on file
    QString catalogueItem;  // an item number with its prices
};

Picks pick(const QString &path)
{
    Picks picks;
    // A customer with a few dozen invoices, and one of them without a vehicle: the register
    // of a document with a vehicle would list that vehicle's invoices only.
    picks.customer = bareValue(
        path, u"SELECT InvoiceBillToCustomerNumber FROM InvoiceTable WHERE InvoiceStatus = "
              "'CLOSED' AND InvoiceBillToCustomerNumber <> '' GROUP BY InvoiceBillToCustomerNumber "
              "HAVING count(*) <= 36 AND min(InvoiceEquipmentRecordNumber) = '' ORDER BY count(*) "
              "DESC, InvoiceBillToCustomerNumber LIMIT 1"_s);
    const QString ofCustomer = u" FROM InvoiceTable WHERE InvoiceStatus = 'CLOSED' AND "
                               "InvoiceBillToCustomerNumber = '"_s +
                               picks.customer + u"'"_s;
    const QString newestFirst = u" ORDER BY VAL(InvoiceNumber) DESC"_s;
    picks.customerNumber = bareValue(path, u"SELECT InvoiceNumber"_s + ofCustomer +
                                               u" AND InvoiceEquipmentRecordNumber = ''"_s +
                                               newestFirst + u" LIMIT 1"_s);
    picks.loadA =
        bareValue(path, u"SELECT InvoiceRecordNumber"_s + ofCustomer + newestFirst + u" LIMIT 1"_s);
    picks.loadB = bareValue(path, u"SELECT InvoiceRecordNumber"_s + ofCustomer + newestFirst +
                                      u" LIMIT 1 OFFSET 1"_s);
    picks.openOrder =
        bareValue(path, u"SELECT InvoiceNumber FROM InvoiceTable WHERE InvoiceStatus = 'OPEN' AND "
                        "InvoiceType = 'ORDER' AND InvoiceBillToCustomerNumber <> '' ORDER BY "
                        "VAL(InvoiceNumber) DESC LIMIT 1"_s);
    // The newest number, a little below the last, whose six numbers below are all on file.
    const QStringList numbers = bareColumn(
        path, u"SELECT InvoiceNumber FROM InvoiceTable ORDER BY VAL(InvoiceNumber) DESC"_s);
    QSet<long long> onFile;
    for (const QString &number : numbers)
        onFile.insert(number.toLongLong());
    for (qsizetype i = 20; i < numbers.size() && picks.stepFrom.isEmpty(); ++i) {
        const long long number = numbers[i].toLongLong();
        bool run = QString::number(number) == numbers[i];
        for (long long below = number - 6; run && below < number; ++below)
            run = onFile.contains(below);
        if (run)
            picks.stepFrom = numbers[i];
    }
    picks.catalogueItem =
        bareValue(path, u"SELECT PartsPartNumber FROM PartsTable WHERE PartsPartCost <> '' AND "
                        "PartsPartSellPrice <> '' AND PartsPartDescription <> '' ORDER BY rowid "
                        "LIMIT 1 OFFSET 40"_s);
    return picks;
}

void runOperations(const Picks &picks)
{
    frmInvoiceHeader &main = mainWindow();
    const auto registerRows = [] {
        return platform::form<frmInvoiceRegister>().AdodcRegister.recordCount();
    };
    const auto receivablesRows = [] {
        return platform::form<frmPayments>().AdodcInvoice.recordCount();
    };

    // All customers: the work-order window shows no customer.
    showNoCustomer();
    measure(
        u"invoice register, all customers (F4)"_s, Limit::Ratio, 1.5, {},
        [&] {
            main.mnuFileInvoiceRegister_Click();
            return registerRows();
        },
        unloadWindow<frmInvoiceRegister>);
    main.mnuFileInvoiceRegister_Click();
    settle();
    measure(u"invoice register re-sorted by number"_s, Limit::Ratio, 1.5, {},
            [&] {
                platform::form<frmInvoiceRegister>().optSortByInvoice_Click();
                return registerRows();
            },
            {});
    unloadWindow<frmInvoiceRegister>();
    measure(
        u"work in process, all customers (F3)"_s, Limit::Ratio, 1.5, {},
        [&] {
            main.mnuFileOpenInvoices_Click();
            return registerRows();
        },
        unloadWindow<frmInvoiceRegister>);
    measure(
        u"receivables list, all customers (F8)"_s, Limit::Ratio, 1.5, {},
        [&] {
            main.mnuFileApplyPayment_Click();
            return receivablesRows();
        },
        unloadWindow<frmPayments>);
    main.mnuFileApplyPayment_Click();
    settle();
    const QString printouts = platform::programFilePath(u"Printouts"_s);
    measure(
        u"statement of all customers to PDF"_s, Limit::Milliseconds, 5000, {},
        [&] {
            platform::form<frmPayments>().cmdPrint_Click();
            return receivablesRows();
        },
        [&] { QDir(printouts).removeRecursively(); });
    measure(u"statement: reading what it prints"_s, Limit::Ratio, 1.5, {},
            [&] { return platform::form<frmPayments>().readStatement().size(); }, {});
    // One copy of the statement as the program prints it, from what it read, and as Qt's PDF
    // engine draws the same calls with nothing of the program between: the floor.
    {
        std::vector<DrawCall> calls;
        FloorDrawing floor;
        platform::printer().setBackEnd(std::make_unique<RecordingBackEnd>(
            std::make_unique<platform::QtPrinterBackEnd>(printouts), &calls));
        QList<qm::StatementInvoice> statement;
        const QString floorFolder = platform::programFilePath(u"Floor"_s);
        measureOperation({
            .what = u"statement: one copy, against Qt's PDF engine"_s,
            .limit = Limit::None,
            .limitValue = 0,
            .before =
                [&] {
                    statement = platform::form<frmPayments>().readStatement();
                    calls.clear();
                },
            .run =
                [&] {
                    platform::form<frmPayments>().printStatement(statement);
                    platform::printer().endDocument();
                    return statement.size();
                },
            .after =
                [&] {
                    QDir(printouts).removeRecursively();
                    QDir(floorFolder).removeRecursively();
                    QDir().mkpath(floorFolder);
                    floor = prepareFloor(std::move(calls));
                    calls.clear();
                },
            .bare = [&] { return drawFloor(floor, floorFolder); },
            .note =
                [&](const Result &r) {
                    if (floor.pages < 1 || r.bare.empty())
                        return QString();
                    return u"%1 pages; a page: program %2 ms, Qt's PDF engine %3 ms (minimums)"_s
                        .arg(floor.pages)
                        .arg(minimum(r.program) / floor.pages, 0, 'f', 2)
                        .arg(minimum(r.bare) / floor.pages, 0, 'f', 2);
                },
        });
        QDir(floorFolder).removeRecursively();
        platform::printer().setBackEnd(std::make_unique<platform::QtPrinterBackEnd>(printouts));
    }
    unloadWindow<frmPayments>();

    measure(
        u"estimates list, all customers"_s, Limit::Ratio, 1.5, {},
        [&] {
            main.mnuFileEstimates_Click();
            return platform::form<frmEstimates>().lstEstimates.listCount();
        },
        unloadWindow<frmEstimates>);

    const QDate yearFrom = kShopToday.addYears(-1).addDays(1);
    main.mnuFileSales_Click();
    settle();
    measure(
        u"sales report, one year"_s, Limit::Ratio, 1.5,
        [&] {
            frmSalesReport &sales = platform::form<frmSalesReport>();
            sales.DTPickerFromDate.setValue(yearFrom);
            sales.DTPickerToDate.setValue(kShopToday);
        },
        [&] {
            frmSalesReport &sales = platform::form<frmSalesReport>();
            sales.cmdGo_Click();
            return sales.LstSales.listCount();
        },
        {});
    unloadWindow<frmSalesReport>();
    main.mnuFileSalesTaxReport_Click();
    settle();
    measure(
        u"sales-tax report, one year"_s, Limit::Ratio, 1.5,
        [&] {
            frmSalesTaxReport &tax = platform::form<frmSalesTaxReport>();
            tax.DTPickerFromDate.setValue(yearFrom);
            tax.DTPickerToDate.setValue(kShopToday);
        },
        [&] {
            frmSalesTaxReport &tax = platform::form<frmSalesTaxReport>();
            tax.cmdGo_Click();
            return tax.lstTaxes.listCount();
        },
        {});
    unloadWindow<frmSalesTaxReport>();
    main.mnuFileFindPms_Click();
    settle();
    measure(
        u"PM due list, 3 months"_s, Limit::Ratio, 1.5,
        [&] {
            frmEquipmentDue &due = platform::form<frmEquipmentDue>();
            due.cboEquipmentServiceInterval.setText(u"3"_s);
            due.cboEquipmentServiceIntervalTime.setText(u"Months"_s);
        },
        [&] {
            frmEquipmentDue &due = platform::form<frmEquipmentDue>();
            due.cmdGo_Click();
            return due.lstEquipmentDue.listCount();
        },
        {});
    platform::form<frmEquipmentDue>().hide();
    main.showModeless();
    settle();

    // The printed lists, from the rows the shown windows list (the question and the printer
    // dialog before them are the person's own time): one copy each, to PDF.
    main.mnuFileParts_Click();
    settle();
    measure(
        u"item list printout, catalogue shown"_s, Limit::None, 0, {},
        [&] {
            frmParts &parts = platform::form<frmParts>();
            qm::printItemListCopy(parts.AdodcPartsWarehouse, kShopToday, true);
            return parts.AdodcPartsWarehouse.recordCount();
        },
        [&] { QDir(printouts).removeRecursively(); });
    unloadWindow<frmParts>();
    main.mnuFileFindEquipment_Click();
    settle();
    measure(
        u"vehicle list printout, search shown"_s, Limit::None, 0, {},
        [&] {
            frmEquipmentSearch &search = platform::form<frmEquipmentSearch>();
            qm::printVehicleListCopy(search.AdodcEquipment, qm::vehicleListHeadText(u"Make"_s),
                                     kShopToday);
            return search.AdodcEquipment.recordCount();
        },
        [&] { QDir(printouts).removeRecursively(); });
    unloadWindow<frmEquipmentSearch>();
    main.showModeless();
    settle();

    // One customer: the work-order window shows one of the customer's invoices.
    openByNumber(picks.customerNumber);
    settle();
    measure(
        u"one customer's register (F4)"_s, Limit::Milliseconds, 30, {},
        [&] {
            main.mnuFileInvoiceRegister_Click();
            return registerRows();
        },
        unloadWindow<frmInvoiceRegister>);
    measure(
        u"one customer's receivables (F8)"_s, Limit::Milliseconds, 30, {},
        [&] {
            main.mnuFileApplyPayment_Click();
            return receivablesRows();
        },
        unloadWindow<frmPayments>);

    // Moving through the documents.
    int loads = 0;
    measure(u"loading a document (open-a-document)"_s, Limit::Milliseconds, 30, {},
            [&] {
                openByRecord(++loads % 2 ? picks.loadA : picks.loadB);
                return -1;
            },
            {});
    openByNumber(picks.stepFrom);
    settle();
    measure(u"step back (<)"_s, Limit::Milliseconds, 30, {},
            [&] {
                main.cmdPreviousInvoice_Click();
                return -1;
            },
            {});
    measure(
        u"go to last document (>>)"_s, Limit::Milliseconds, 30,
        [&] { openByNumber(picks.stepFrom); },
        [&] {
            main.cmdLastInvoice_Click();
            return -1;
        },
        {});

    // Typing: the customer search and an item line on an open work order.
    openByNumber(picks.customerNumber);
    settle();
    frmCustomerSearch::openForBillTo();
    settle();
    measure(
        u"customer search keystroke"_s, Limit::Milliseconds, 30,
        [&] { platform::form<frmCustomerSearch>().txtSearchCustomerName.setText(u"an"_s); },
        [&] {
            frmCustomerSearch &search = platform::form<frmCustomerSearch>();
            QTest::keyClick(search.txtSearchCustomerName.widget(), Qt::Key_D);
            return search.AdodcCustomer.recordCount();
        },
        {});
    unloadWindow<frmCustomerSearch>();
    openByNumber(picks.openOrder);
    settle();
    const QString item = picks.catalogueItem;
    measure(
        u"item number keystroke"_s, Limit::Milliseconds, 30,
        [&] { main.txtPartNumber.setText(item.left(item.size() - 1)); },
        [&] {
            QTest::keyClick(main.txtPartNumber.widget(), item.back().toLatin1());
            return -1;
        },
        {});
    measure(
        u"adding a line"_s, Limit::Milliseconds, 30,
        [&] {
            main.txtPartNumber.setText(item);
            main.txtQty.setText(u"1"_s);
        },
        [&] {
            main.cmdAddPartToInvoice_Click();
            return main.AdodcPartsOnInvoice.recordCount();
        },
        {});
}

// The offscreen platform says on every window shown that it cannot raise it.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.contains(u"does not support raise()"_s) ||
        message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR"_s))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

int usage()
{
    std::fprintf(stderr, "usage: bench_windows <shop.mdb> [repetitions] [--only <text>] "
                         "[--statements]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietOffscreenNotes);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == u"--startup"_s)
        return childStartUp(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == u"--memory"_s)
        return childMemory(arguments[2]);
    QStringList positional;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u"--only"_s && i + 1 < arguments.size())
            g_only = arguments[++i];
        else if (arguments[i] == u"--statements"_s)
            g_printStatements = true;
        else
            positional << arguments[i];
    }
    if (positional.isEmpty() || positional.size() > 2)
        return usage();
    if (positional.size() == 2) {
        bool ok = false;
        g_repetitions = positional[1].toInt(&ok);
        if (!ok || g_repetitions < 1)
            return usage();
    }

    const QFileInfo shop(positional[0]);
    QTemporaryDir folder;
    if (!shop.isFile() || !folder.isValid()) {
        std::fprintf(stderr, "bench_windows: no shop at %s\n", qPrintable(positional[0]));
        return 1;
    }
    // A copy: the program writes (a load saves, a line is added), and the shop is kept.
    g_databasePath = QDir(folder.path()).filePath(kDatabase);
    if (!QFile::copy(shop.absoluteFilePath(), g_databasePath) ||
        !QFile::setPermissions(g_databasePath, QFile::ReadOwner | QFile::WriteOwner)) {
        std::fprintf(stderr, "bench_windows: cannot copy the shop\n");
        return 1;
    }
    QFile connectionFile(QDir(folder.path()).filePath(u"ConnectionString.txt"_s));
    if (!connectionFile.open(QIODevice::WriteOnly) ||
        connectionFile.write((qm::connectionStringFor(kDatabase) + u"\r\n"_s).toUtf8()) < 0) {
        std::fprintf(stderr, "bench_windows: cannot write the connection file\n");
        return 1;
    }
    connectionFile.close();

    const QString documents = bareValue(g_databasePath, u"SELECT count(*) FROM InvoiceTable"_s);
    std::printf("%s: %s documents; %d measured runs each, after one unmeasured; times in ms; "
                "ratio = program min / bare min\n",
                qPrintable(shop.fileName()), qPrintable(documents), g_repetitions);
    printHeading();

    // The start-up, each in a fresh process (and one more first, to warm the file cache).
    if (const QString what = u"start-up's own work (after the splash second)"_s; chosen(what)) {
        Result startUp;
        startUp.what = what;
        startUp.limit = Limit::Milliseconds;
        startUp.limitValue = 300;
        const QStringList lines = runChild(u"--startup"_s, folder.path(), g_repetitions + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(u' ');
            if (fields.size() != 4)
                continue;
            const int reads = fields[2].toInt();
            const int writes = fields[3].toInt();
            const bool first = startUp.program.empty();
            startUp.program.push_back(fields[0].toDouble());
            startUp.bare.push_back(fields[1].toDouble());
            startUp.reads = first ? reads : std::min(startUp.reads, reads);
            startUp.writes = first ? writes : std::min(startUp.writes, writes);
            startUp.mostReads = std::max(startUp.mostReads, reads);
            startUp.mostWrites = std::max(startUp.mostWrites, writes);
        }
        printResult(startUp);
    }

    startProgram(folder.path());
    startUpStep();
    runOperations(pick(g_databasePath));

    if (const QString what = u"peak memory, register of all customers open"_s; chosen(what)) {
        Result memory;
        memory.what = what;
        memory.limit = Limit::Megabytes;
        memory.limitValue = 150;
        for (const QString &line : runChild(u"--memory"_s, folder.path(), 1)) {
            const QStringList fields = line.split(u' ');
            if (fields.size() != 2)
                continue;
            memory.program.push_back(fields[0].toDouble() / 1024.0);
            memory.rows = fields[1].toLongLong();
        }
        printResult(memory);
    }
    return 0;
}
