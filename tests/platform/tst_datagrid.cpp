/*
 * Fills a fresh SQLite file of item lines for each test, opens a form whose DataGrid is bound to
 * an Adodc source, and checks that the grid and the source stay in step. The tests cover columns,
 * captions, widths and formatted cells, moves made by the source and by the user, and the order of
 * the window's events. They also cover empty and failed refreshes, grids and sources that outlive
 * each other, cell painting that must match the Fusion style's, and a hundred thousand rows. Every
 * test starts through windowOn, which connects, sets the query, shows the form, refreshes and then
 * clears the form's journal and move count.
 */
#include "platform/datagrid.h"
#include "platform/forms.h"
#include "platform/sqlite.h"

#include "tests/support/temporaryprogramfolder.h"

#include <QHeaderView>
#include <QLocale>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The tests pass bare file names such as "Shop.mdb" and rely on them reaching the file that init
// creates in the temporary program folder; a name with no such file, as in the "missing database"
// case, must make the refresh fail.
QString connectionTo(const QString &dataSource)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + dataSource +
           QStringLiteral(";Persist Security Info=False");
}

// Item lines in the shape of the program's tables: digit-text keys ordered by their value,
// money as text, a date column, a few NULLs.
const char *const kSchema = R"(
CREATE TABLE Lines (
    LineRecordNumber TEXT COLLATE NOCASE,
    LineDocument TEXT COLLATE NOCASE,
    LinePartNumber TEXT COLLATE NOCASE,
    LineQty REAL,
    LineCost TEXT COLLATE NOCASE,
    LineDate DATE,
    LineNote TEXT COLLATE NOCASE
);
INSERT INTO Lines VALUES ('9', 'A', 'BP-1', 2, '1234.5', '2024-03-09', 'front');
INSERT INTO Lines VALUES ('10', 'A', 'OIL', 4.5, '-12', NULL, NULL);
INSERT INTO Lines VALUES ('11', 'A', 'WIPER', 1, '0.00', '2023-12-31', 'O''Brien');
INSERT INTO Lines VALUES ('12', 'B', 'FILTER', 3, NULL, '2025-01-02', 'rear');
)";

// Formats stored money text as US dollars with grouping and two decimals, with negatives in
// parentheses: "1234.5" gives "$1,234.50", "-12" gives "($12.00)" and "0.00" gives "$0.00". Text
// that is not a number reads as 0 and gives "$0.00", so a NULL must not reach this formatter.
QString money(const QString &stored)
{
    // A fixed locale, so the expected comma grouping and the point do not follow the machine's own
    // locale.
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    const double value = stored.toDouble();
    // The absolute value keeps the minus sign out of the parentheses: -12 becomes "$12.00" here
    // and "($12.00)" on the next line.
    const QString figure = QStringLiteral("$") + us.toString(qAbs(value), 'f', 2);
    return value < 0 ? QStringLiteral("(") + figure + QStringLiteral(")") : figure;
}

// Turns an ISO date into month/day/year without leading zeros, so "2024-03-09" gives "3/9/2024".
// Text that does not parse gives an invalid date, which prints as an empty string.
QString shortDate(const QString &stored)
{
    return QDate::fromString(stored, Qt::ISODate).toString(QStringLiteral("M/d/yyyy"));
}

// Columns as a window declares them: one hidden key, captions, twips, a money and a date
// column.
std::vector<platform::GridColumn> lineColumns()
{
    // The fields of each entry are taken in order: field, caption, width in twips, alignment,
    // formatter, and a flag whose false value leaves the key column hidden. LineDocument and
    // LineNote have no column, but they can still be read through the source.
    return {{"LineRecordNumber", "Key", 600, Qt::AlignLeft, {}, false},
            {"LinePartNumber", "Part #", 1935},
            {"LineQty", "Qty", 615, Qt::AlignHCenter},
            {"LineCost", "Cost", 1005, Qt::AlignRight, money},
            {"LineDate", "", 1200, Qt::AlignLeft, shortDate}};
}

// Its handlers write to journal what happened and which key was current at that moment, so the
// tests can check both the order of the events and the row each event saw. AdodcLines is declared
// before DataGridLines, so the source is already built when the grid is constructed with its
// address.
class frmGridTest : public platform::Form
{
public:
    frmGridTest()
    {
        setClientSize(9000, 4000);
        // The key is read when the event fires, so "row none" means that the source had no current
        // row at that time.
        DataGridLines.onRowColChange = [this] { journal << "row " + key(); };
        DataGridLines.onClick = [this] { journal << "click"; };
        DataGridLines.onDblClick = [this] { journal << "double " + key(); };
        // Counted apart from the journal, so that a move which changes no row (and logs nothing)
        // still shows up as one completed move.
        AdodcLines.onMoveComplete = [this] { ++moves; };
    }

    platform::Adodc AdodcLines;
    // The grid's rectangle lies inside the client size set in the constructor, in the same units.
    platform::DataGrid DataGridLines{this, {120, 120, 8000, 3000}, &AdodcLines, lineColumns()};
    QStringList journal;
    int moves = 0;

    // The hidden key of the source's current row, or "none".
    QString key() const
    {
        // The read reports through ok whether a row and the field were there; a failed read
        // becomes "none" instead of an empty key.
        bool ok = false;
        const QString text = AdodcLines.text("LineRecordNumber", &ok);
        return ok ? text : QStringLiteral("none");
    }

    // The tests treat the grid's widget as a QTableView to reach its model, its current index and
    // its viewport.
    QTableView *view() const { return static_cast<QTableView *>(DataGridLines.widget()); }
    // Gives -1 when the view has no current index, which is how the tests see that there is no
    // current row.
    int viewRow() const { return view()->currentIndex().row(); }
    QPoint cellCentre(int row, int column) const
    {
        // Returns viewport coordinates, which is what the mouse calls need because they are sent
        // to the viewport.
        return view()->visualRect(view()->model()->index(row, column)).center();
    }
};

// Ordering by the negated numeric value of the text key puts the highest key first. For document A
// the keys '9', '10' and '11' come out as 11, 10, 9, where an ascending text order would give
// '10', '11', '9'.
const QString kDocumentLines =
    QStringLiteral("select * from Lines where LineDocument = ? ORDER BY -VAL(LineRecordNumber)");

} // namespace

class DataGridTest : public QObject
{
    Q_OBJECT
private:
    // Made again by init for each test and dropped by cleanup, so each test starts on the four
    // lines of the schema, and the hundred thousand inserted rows do not reach later tests.
    std::unique_ptr<testsupport::TemporaryProgramFolder> m_folder;

    // The connection and the query are set before the form is shown, and the refresh comes after
    // it. The refresh fires a row change of its own, so journal and moves are cleared last; that
    // way the callers see only the events of their own steps.
    frmGridTest &windowOn(const QString &sql, const QVariantList &parameters = {})
    {
        frmGridTest &window = platform::form<frmGridTest>();
        window.AdodcLines.setConnectionString(connectionTo("Shop.mdb"));
        window.AdodcLines.setRecordSource(sql, parameters);
        window.showModeless();
        const bool filled = window.AdodcLines.refresh();
        // QVERIFY2 returns from the function it sits in, which cannot be done from one that
        // returns a reference. The lambda takes that return, so a failure is recorded and the
        // window is still returned.
        [&] { QVERIFY2(filled, qPrintable(window.AdodcLines.errorText())); }();
        window.journal.clear();
        window.moves = 0;
        return window;
    }

private slots:
    // executeScript runs the whole script, both the CREATE TABLE and the four INSERT statements,
    // against the new file.
    void init()
    {
        m_folder = std::make_unique<testsupport::TemporaryProgramFolder>();
        QVERIFY(m_folder->isValid());
        platform::sqlite::Database db;
        QVERIFY(db.open(m_folder->filePath("Shop.mdb"),
                        platform::sqlite::Database::OpenMode::ReadWriteCreate));
        QVERIFY(db.executeScript(QString::fromUtf8(kSchema)));
    }
    // The forms, and with them their sources, are destroyed while the database file still exists;
    // only then is the folder removed.
    void cleanup()
    {
        platform::destroyAllForms();
        m_folder.reset();
    }

    void showsChosenColumnsInQueryOrder()
    {
        frmGridTest &window = windowOn(kDocumentLines, {"A"});
        QTableView *view = window.view();
        QAbstractItemModel *model = view->model();

        // Document A has three lines. The five columns are the five that lineColumns declares, not
        // the seven fields of the table.
        QCOMPARE(window.DataGridLines.recordCount(), 3);
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->columnCount(), 5);
        QStringList captions;
        for (int column = 0; column < model->columnCount(); ++column)
            captions << model->headerData(column, Qt::Horizontal).toString();
        // A column without a caption is headed by its field name.
        QCOMPARE(captions, QStringList({"Key", "Part #", "Qty", "Cost", "LineDate"}));
        QVERIFY(view->isColumnHidden(0));
        QVERIFY(!view->isColumnHidden(1));
        // Widths are converted at 15 twips to a pixel: 1935 gives 129 and 1005 gives 67.
        QCOMPARE(view->columnWidth(1), 1935 / 15);
        QCOMPARE(view->columnWidth(3), 1005 / 15);
        // The mask keeps only the horizontal bits, so a vertical alignment added to the role does
        // not affect the check.
        QCOMPARE(model->data(model->index(0, 3), Qt::TextAlignmentRole).toInt() &
                     Qt::AlignHorizontal_Mask,
                 int(Qt::AlignRight));
        QCOMPARE(model->data(model->index(0, 2), Qt::TextAlignmentRole).toInt() &
                     Qt::AlignHorizontal_Mask,
                 int(Qt::AlignHCenter));

        // Newest line first, by the numeric value of the text key, as the query orders.
        QStringList parts;
        for (int row = 0; row < 3; ++row)
            parts << window.DataGridLines.cellText(row, 1);
        QCOMPARE(parts, QStringList({"WIPER", "OIL", "BP-1"}));
        // A REAL of 4.5 shows as "4.5" and a REAL of 1 as "1", with no decimal part added.
        QCOMPARE(window.DataGridLines.cellText(1, 2), QString("4.5"));
        QCOMPARE(window.DataGridLines.cellText(0, 2), QString("1"));
        // The user cannot edit a cell.
        QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // The two widths give the Part column 67 pixels and then 71 pixels, which the test takes as
    // just too narrow and just wide enough for "Unit Number". The hidden key's heading is never
    // reported, however long it is.
    void headingWiderThanItsColumnIsReported()
    {
        frmGridTest &window = windowOn(kDocumentLines, {"A"});
        const auto columns = [](int width) -> std::vector<platform::GridColumn> {
            return {{"LineRecordNumber",
                     "A heading no column could hold",
                     300,
                     Qt::AlignLeft,
                     {},
                     false},
                    {"LinePartNumber", "Unit Number", width},
                    {"LineQty", "Qty", 615}};
        };
        // setColumns replaces the columns of a grid that is already shown and filled.
        window.DataGridLines.setColumns(columns(1005));
        const std::vector<platform::CutCaption> cut = window.DataGridLines.cutCaptions();
        QCOMPARE(cut.size(), size_t(1)); // a hidden column shows no heading
        QCOMPARE(cut.front().text, QString("Unit Number"));
        QVERIFY(cut.front().needed.width() > cut.front().room.width());
        window.DataGridLines.setColumns(columns(1065));
        QVERIFY(window.DataGridLines.cutCaptions().empty());
    }

    // Each row picks one line by its key and gives the cost and the date that the money and
    // shortDate formatters should produce. Key 10 has a NULL date, so its date is expected to be
    // empty.
    void formatsCellsThroughTheColumnFormatter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("date");
        QTest::newRow("grouping and two decimals") << "9"
                                                   << "$1,234.50"
                                                   << "3/9/2024";
        QTest::newRow("negative amount") << "10"
                                         << "($12.00)"
                                         << "";
        QTest::newRow("zero") << "11"
                              << "$0.00"
                              << "12/31/2023";
        // NULL shows as an empty cell; the formatter never sees it.
        QTest::newRow("no value") << "12"
                                  << ""
                                  << "1/2/2025";
    }
    void formatsCellsThroughTheColumnFormatter()
    {
        QFETCH(QString, key);
        QFETCH(QString, cost);
        QFETCH(QString, date);
        frmGridTest &window = windowOn("select * from Lines where LineRecordNumber = ?", {key});
        QCOMPARE(window.DataGridLines.cellText(0, 3), cost);
        QCOMPARE(window.DataGridLines.cellText(0, 4), date);
        // The model's display data carries the formatted text too, so the view shows the same text
        // that cellText returns.
        QCOMPARE(window.view()->model()->data(window.view()->model()->index(0, 3)).toString(),
                 cost);
        // The source still reads the stored text.
        bool ok = false;
        // Only the success of the read is checked; the source reads the field itself, not the
        // grid's formatted text.
        window.AdodcLines.text("LineCost", &ok);
        QVERIFY(ok);
    }

    void movingTheSourceMovesTheGrid()
    {
        frmGridTest &window = windowOn(kDocumentLines, {"A"});
        platform::Adodc &source = window.AdodcLines;
        platform::DataGrid &grid = window.DataGridLines;
        QCOMPARE(grid.row(), 0);
        QCOMPARE(window.viewRow(), 0);

        // With the order 11, 10, 9, row 2 is key 9. moveFirst then goes to key 11 and moveNext to
        // key 10, which gives the three journal entries below.
        QVERIFY(source.moveTo(2));
        QCOMPARE(grid.row(), 2);
        QCOMPARE(window.viewRow(), 2);
        QVERIFY(source.moveFirst());
        QVERIFY(source.moveNext());
        QCOMPARE(window.viewRow(), 1);
        QCOMPARE(window.journal, QStringList({"row 9", "row 11", "row 10"}));

        // A move to the row already current changes no cell.
        window.journal.clear();
        window.moves = 0;
        // Already on row 1: the source still completes one move, but no row change is logged.
        QVERIFY(source.moveTo(1));
        QCOMPARE(window.journal, QStringList());
        QCOMPARE(window.moves, 1);

        // Walking to the end leaves the grid without a current row.
        QVERIFY(source.moveLast());
        QVERIFY(source.moveNext());
        QVERIFY(source.eof());
        QCOMPARE(grid.row(), -1);
        QCOMPARE(window.viewRow(), -1);
        QVERIFY(!source.moveNext());
        QVERIFY(!source.moveTo(3));
        QVERIFY(!source.moveTo(-1));
        QCOMPARE(window.journal, QStringList({"row 9", "row none"}));
    }

    void walkingTheSourceLeavesCellsAndCurrentRowIntact()
    {
        // The grid reads other rows while the source stands on one (painting); the current
        // row must not move under the code that walks it.
        frmGridTest &window = windowOn(kDocumentLines, {"A"});
        platform::Adodc &source = window.AdodcLines;
        QStringList walked;
        for (source.moveFirst(); !source.eof(); source.moveNext()) {
            // The cell of row 2 is read on every pass. If that read moved the source, the loop
            // would skip or repeat lines, and walked would not list each part exactly once.
            QCOMPARE(window.DataGridLines.cellText(2, 1), QString("BP-1"));
            walked << source.text("LinePartNumber");
        }
        QCOMPARE(walked, QStringList({"WIPER", "OIL", "BP-1"}));
        QVERIFY(source.eof());
        // A cell read after the end must not bring the source back onto a row.
        QCOMPARE(window.DataGridLines.cellText(0, 1), QString("WIPER"));
        QVERIFY(source.eof());
    }

    void userChoosingARowMovesTheSourceOnce()
    {
        frmGridTest &window = windowOn(kDocumentLines, {"A"});
        QWidget *cells = window.view()->viewport();

        // The click moves the source to row 2 (key 9). The row change is logged before the click,
        // and the source completes exactly one move.
        QTest::mouseClick(cells, Qt::LeftButton, {}, window.cellCentre(2, 1));
        QCOMPARE(window.AdodcLines.position(), 2);
        QCOMPARE(window.DataGridLines.row(), 2);
        QCOMPARE(window.DataGridLines.col(), 1);
        // The row change reads the new row; the click comes after it.
        QCOMPARE(window.journal, QStringList({"row 9", "click"}));
        QCOMPARE(window.moves, 1);
        // Hidden columns of the chosen row are read through the source.
        QCOMPARE(window.AdodcLines.text("LineNote"), QString("front"));
        QCOMPARE(window.DataGridLines.text("LineDocument"), QString("A"));

        // Another cell of the same row is a column change: no move.
        window.journal.clear();
        // A click on another column of the same row fires the row-or-column change again, still on
        // key 9, but moves stays at 1: the source does not move.
        QTest::mouseClick(cells, Qt::LeftButton, {}, window.cellCentre(2, 3));
        QCOMPARE(window.journal, QStringList({"row 9", "click"}));
        QCOMPARE(window.moves, 1);
        // The same cell again changes nothing.
        window.journal.clear();
        // The same cell a second time fires only the click.
        QTest::mouseClick(cells, Qt::LeftButton, {}, window.cellCentre(2, 3));
        QCOMPARE(window.journal, QStringList({"click"}));

        // The keyboard moves the current row too.
        window.journal.clear();
        window.view()->setFocus();
        // Key_Up goes from row 2 to row 1, which holds key 10.
        QTest::keyClick(window.view(), Qt::Key_Up);
        QCOMPARE(window.AdodcLines.position(), 1);
        QCOMPARE(window.journal, QStringList({"row 10"}));

        window.journal.clear();
        // The first press of the double click moves to row 0 (key 11), so the row change comes
        // before the double click. The counts allow for click entries in between, which are not
        // checked.
        QTest::mouseDClick(cells, Qt::LeftButton, {}, window.cellCentre(0, 1));
        QCOMPARE(window.AdodcLines.position(), 0);
        QCOMPARE(window.journal.count("row 11"), 1);
        QCOMPARE(window.journal.count("double 11"), 1);
        QVERIFY(window.journal.indexOf("row 11") < window.journal.indexOf("double 11"));
    }

    void noCurrentRowMakesReadsFail()
    {
        // No line has this document, so the query returns no rows while the field list is still
        // known.
        frmGridTest &window = windowOn(kDocumentLines, {"QWERMNBVPOIUZXCV"});
        platform::Adodc &source = window.AdodcLines;
        QCOMPARE(source.recordCount(), 0);
        QVERIFY(source.eof());
        QVERIFY(source.bof());
        QCOMPARE(window.DataGridLines.row(), -1);
        // The fields are known, but there is no row to read them from.
        QCOMPARE(source.fieldCount(), 7);
        bool ok = true;
        QCOMPARE(source.text("LinePartNumber", &ok), QString());
        QVERIFY(!ok);
        ok = true;
        QVERIFY(source.value("LineQty", &ok).isNull());
        QVERIFY(!ok);
        ok = true;
        QCOMPARE(window.DataGridLines.text("LineRecordNumber", &ok), QString());
        QVERIFY(!ok);
        QVERIFY(!source.moveFirst());
        QVERIFY(!source.moveLast());
        QVERIFY(!source.moveNext());
        // A cell outside the rows reads as empty.
        QCOMPARE(window.DataGridLines.cellText(0, 1), QString());

        // Events still reach the window on an empty grid; its handlers test the read.
        QTest::mouseDClick(window.view()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(window.journal, QStringList({"double none"}));
    }

    void refreshTakesANewRecordSource()
    {
        frmGridTest &window = windowOn(kDocumentLines, {"A"});
        platform::Adodc &source = window.AdodcLines;
        QVERIFY(source.moveTo(2));
        window.journal.clear();
        window.moves = 0;

        // A value with an apostrophe is bound, never pasted into the SQL.
        source.setRecordSource("select * from Lines where LineNote = ? or LineDocument = ? "
                               "order by LinePartNumber",
                               {"O'Brien", "B"});
        QVERIFY2(source.refresh(), qPrintable(source.errorText()));
        QCOMPARE(source.recordCount(), 2);
        // A refresh starts again at row 0, although the source stood on row 2 before it.
        QCOMPARE(source.position(), 0);
        QCOMPARE(window.viewRow(), 0);
        QCOMPARE(window.DataGridLines.cellText(0, 1), QString("FILTER"));
        QCOMPARE(window.DataGridLines.cellText(1, 1), QString("WIPER"));
        // One row change for the new rows, read on the new first row.
        QCOMPARE(window.journal, QStringList({"row 12"}));
        QCOMPARE(window.moves, 1);
        bool ok = false;
        // Field names are matched without regard to case.
        QCOMPARE(source.text("linenote", &ok), QString("rear"));
        QVERIFY(ok);
        ok = true;
        source.text("NoSuchField", &ok);
        QVERIFY(!ok);

        // The same query again re-reads what the database holds now.
        platform::Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        QVERIFY(connection.execute("delete from Lines where LineRecordNumber = ?", {"12"}));
        connection.close();
        QVERIFY(source.refresh());
        QCOMPARE(source.recordCount(), 1);
        QCOMPARE(window.DataGridLines.cellText(0, 1), QString("WIPER"));
    }

    // Five ways for a refresh to fail: an unknown table, a missing file, no connection string, no
    // query, and two statements at once.
    void failedRefreshEmptiesTheGrid_data()
    {
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<QString>("sql");
        QTest::newRow("bad SQL") << connectionTo("Shop.mdb") << "select * from NoSuchTable";
        QTest::newRow("missing database") << connectionTo("Gone.mdb") << kDocumentLines;
        QTest::newRow("no connection string") << "" << kDocumentLines;
        QTest::newRow("no record source") << connectionTo("Shop.mdb") << "";
        QTest::newRow("two statements")
            << connectionTo("Shop.mdb") << "select * from Lines; delete from Lines";
    }
    void failedRefreshEmptiesTheGrid()
    {
        QFETCH(QString, connectionString);
        QFETCH(QString, sql);
        frmGridTest &window = windowOn(kDocumentLines, {"A"});
        platform::Adodc &source = window.AdodcLines;
        // The source first stands on a row, so that any row still current after the failure would
        // be caught.
        QVERIFY(source.moveTo(1));
        window.journal.clear();

        source.setConnectionString(connectionString);
        source.setRecordSource(sql, {"A"});
        QVERIFY(!source.refresh());
        QVERIFY(!source.errorText().isEmpty());
        // Nothing of the earlier rows is left to be taken for the current line.
        QCOMPARE(source.recordCount(), 0);
        QCOMPARE(source.fieldCount(), 0);
        QVERIFY(source.eof());
        QCOMPARE(window.view()->model()->rowCount(), 0);
        QCOMPARE(window.DataGridLines.row(), -1);
        bool ok = true;
        QCOMPARE(source.text("LinePartNumber", &ok), QString());
        QVERIFY(!ok);
        // The failure logs one row change, seen with no current row.
        QCOMPARE(window.journal, QStringList({"row none"}));

        // The database is untouched, and a good refresh fills the grid again.
        source.setConnectionString(connectionTo("Shop.mdb"));
        source.setRecordSource(kDocumentLines, {"A"});
        QVERIFY(source.refresh());
        QCOMPARE(source.recordCount(), 3);
        QCOMPARE(window.DataGridLines.cellText(0, 1), QString("WIPER"));
    }

    void sourceAndGridOutliveEachOther()
    {
        frmGridTest &window = windowOn(kDocumentLines, {"A"});
        {
            auto source = std::make_unique<platform::Adodc>();
            source->setConnectionString(connectionTo("Shop.mdb"));
            source->setRecordSource(kDocumentLines, {"A"});
            {
                // A second grid on the same window and the same source. Its scope ends before the
                // source moves, so the source is left without a grid.
                platform::DataGrid grid(&window, {0, 0, 3000, 1500}, source.get(), lineColumns());
                QVERIFY(source->refresh());
                QCOMPARE(grid.cellText(0, 1), QString("WIPER"));
            }
            // The grid is gone; the source moves alone.
            QVERIFY(source->moveLast());
            platform::DataGrid grid(&window, {0, 0, 3000, 1500}, source.get(), lineColumns());
            QCOMPARE(grid.row(), 2);
            QCOMPARE(static_cast<QTableView *>(grid.widget())->currentIndex().row(), 2);
            // The source is destroyed while the grid lives. The grid then reports no rows and no
            // current row, and its reads fail.
            source.reset();
            QCOMPARE(grid.recordCount(), 0);
            QCOMPARE(grid.row(), -1);
            QCOMPARE(grid.cellText(0, 1), QString());
            bool ok = true;
            grid.text("LinePartNumber", &ok);
            QVERIFY(!ok);
        }
        // The window's own grid and source still hold document A's three lines after the extra
        // grid and source are gone.
        QCOMPARE(window.DataGridLines.recordCount(), 3);
    }

    // The grid paints its cells itself, more cheaply than the style; every pixel must be the
    // style's: the same grid is painted by the grid and by the style's own cell painter.
    void cellsLookAsTheStylePaintsThem_data()
    {
        // Each row gives a text, a column width in twips, an alignment, and the focus or
        // activation state of the grid when it is painted.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("alignment");
        // focused, unfocused, another window active, or the grid disabled
        QTest::addColumn<QString>("state");
        const int left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
        QTest::newRow("left") << "Hollis Orchard Supply" << 2700 << left << "focused";
        QTest::newRow("left, grid without focus")
            << "Hollis Orchard Supply" << 2700 << left << "unfocused";
        QTest::newRow("left, another window active")
            << "Hollis Orchard Supply" << 2700 << left << "inactive";
        QTest::newRow("left, grid disabled")
            << "Hollis Orchard Supply" << 2700 << left << "disabled";
        QTest::newRow("right") << "$1,234.50" << 1005 << right << "focused";
        QTest::newRow("centred") << "4.5" << 615 << centre << "focused";
        QTest::newRow("cut short")
            << "Hollis Orchard Supply and Rental" << 1005 << left << "focused";
        QTest::newRow("cut short, right") << "$1,234,567,890.50" << 615 << right << "unfocused";
        QTest::newRow("cut short, centred") << "Wenatchee Valley" << 615 << centre << "focused";
        // 90 twips is 6 pixels, narrower than the dots that mark a cut text.
        QTest::newRow("narrower than the dots") << "Hollis" << 90 << left << "focused";
        QTest::newRow("two lines") << "front\nrear" << 1500 << left << "focused";
        QTest::newRow("spaces around") << "  padded  " << 1500 << right << "focused";
        QTest::newRow("tab inside") << "A\tB" << 1500 << left << "focused";
        QTest::newRow("accents and right to left")
            << QString::fromUtf8("M\u00fcller \u2013 \u0645\u0631\u062d\u0628\u0627") << 1935
            << left << "focused";
        QTest::newRow("empty") << "" << 1005 << left << "focused";
    }
    void cellsLookAsTheStylePaintsThem()
    {
        QFETCH(QString, text);
        QFETCH(int, twips);
        QFETCH(int, alignment);
        QFETCH(QString, state);
        // Three rows of the text (the middle one current, so selected) in a column of its own
        // and in a wide left-aligned one, and a NULL column.
        frmGridTest &window =
            windowOn("select ? as LinePartNumber, ? as LineNote, NULL as LineCost "
                     "union all select ?, ?, NULL union all select ?, ?, NULL",
                     {text, text, text, text, text, text});
        // The text appears in a column of its own with the row's width and alignment, again in a
        // wide left-aligned column, and beside a column of NULLs.
        window.DataGridLines.setColumns(
            {{"LinePartNumber", "Text", twips, Qt::Alignment(alignment)},
             {"LineNote", "Wide", 3000},
             {"LineCost", "None", 1005}});
        // The middle row becomes current, and so selected, so selection colours are compared as
        // well.
        QVERIFY(window.AdodcLines.moveTo(1));
        QTableView *view = window.view();
        // The style whose steps the grid repeats, whatever the platform would choose.
        QStyle *fusion = QStyleFactory::create("Fusion");
        fusion->setParent(view);
        view->setStyle(fusion);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        // Used only in the "inactive" state. It lives to the end of the function, so the form
        // stays inactive through both grabs.
        QWidget other;
        if (state == "unfocused") {
            view->clearFocus();
        } else if (state == "inactive") {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!window.isActiveWindow());
        } else if (state == "disabled") {
            view->setEnabled(false);
        }
        // Confirms that the requested state took effect before anything is painted.
        QCOMPARE(view->hasFocus(), state == "focused");

        // The first grab uses the grid's own painting. The second uses QStyledItemDelegate, the
        // style's own cell painter, on the same view and rows. The two images must match pixel for
        // pixel.
        const QImage grid = view->grab().toImage();
        view->setItemDelegate(new QStyledItemDelegate(view));
        const QImage style = view->grab().toImage();
        QVERIFY(!grid.isNull());
        QCOMPARE(grid, style);
    }

    void manyRowsShowFromFirstToLast()
    {
        platform::Connection connection;
        QVERIFY(connection.open(connectionTo("Shop.mdb")));
        // Adds document C lines with keys 1001 to 101000, parts P1 to P100000 and costs such as
        // "1.25".
        QVERIFY(connection.execute(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
            "insert into Lines select 1000 + i, 'C', 'P' || i, i % 7, i || '.25', "
            "'2024-01-01', NULL from n"));
        connection.close();

        frmGridTest &window = windowOn(kDocumentLines, {"C"});
        // The highest key comes first: row 0 is key 101000 with a cost of "100000.25", and row
        // 99999 is key 1001 with part P1.
        QCOMPARE(window.AdodcLines.recordCount(), 100000);
        QVERIFY(window.AdodcLines.moveLast());
        // Lets the view catch up with the move before its current index is checked.
        QCoreApplication::processEvents();
        QCOMPARE(window.viewRow(), 99999);
        QCOMPARE(window.DataGridLines.cellText(99999, 1), QString("P1"));
        QCOMPARE(window.DataGridLines.cellText(0, 3), QString("$100,000.25"));
    }
};

// Creates the application and runs each test slot of DataGridTest, with init and cleanup around
// each slot.
QTEST_MAIN(DataGridTest)
#include "tst_datagrid.moc"
