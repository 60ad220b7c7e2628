#pragma once

// A data grid and the data source it is bound to. The data source runs one query (its record
// source, with `?` placeholders and bound values) on its connection string and holds the
// rows; the grid shows some of their columns. The grid's current row is the source's current
// row: code that moves the source moves the grid, and the user choosing a row moves the
// source. The grid never edits a row.
//
//     platform::Adodc AdodcThings;                 // declare the source before its grid
//     platform::DataGrid DataGridThings{this, {120, 1800, 9000, 4000}, &AdodcThings,
//         {// field, caption, width in twips, alignment, format, shown
//          {"ThingRecordNumber", "Key", 1005, Qt::AlignLeft, {}, false},
//          {"ThingName", "Name", 2700},
//          {"ThingPrice", "Price", 1005, Qt::AlignRight, moneyFormat},
//          {"ThingDate", "Bought", 1200, Qt::AlignLeft, dateFormat}}};
//     ...
//     DataGridThings.onRowColChange = [this] { DataGridThings_RowColChange(); };
//     DataGridThings.onDblClick = [this] { DataGridThings_DblClick(); };
//
//     AdodcThings.setConnectionString(connectionString);
//     AdodcThings.setRecordSource("Select * from Things where ThingKind = ? order by ThingName",
//                                 {kind});
//     if (!AdodcThings.refresh())      // rows read whole; the first row is current
//         ...;                         // the source is empty now: errorText() says why
//     bool ok = false;
//     QString key = AdodcThings.text("ThingRecordNumber", &ok); // hidden columns read too
//     if (!ok)
//         ...;                         // no current row (an empty result): skip or refuse
//     AdodcThings.moveNext();          // the grid follows: it shows and scrolls to the row
//     const platform::Recordset &rows = AdodcThings.recordset(); // sums read rows, not moves
//     const int price = rows.fieldIndex("ThingPrice");
//     for (int row = 0; row < rows.recordCount(); ++row)
//         sum += platform::leadingNumber(rows.textAt(row, price));
//
// Events run at once, inside the statement that caused them, for the user and for code:
// - the source's onMoveComplete after every move made (also to the row already current; a
//   move that fails moves nothing and runs nothing) and after every refresh, failed ones too;
// - the grid's onRowColChange when its current row or column changes, whether the user chose
//   a cell or code moved the source, and once after every refresh of the source (the rows are
//   new even when the position is not);
// - the grid's onClick when the user releases the left mouse button anywhere in the grid's
//   cells area, after the row change the press caused; onDblClick on a double-click there.
//   Both run also on an empty grid, so handlers test recordCount() or the read's flag.

#include "platform/controls.h"
#include "platform/recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <utility>
#include <vector>

class QTableView;

namespace platform {

class DataGrid;
class DataGridModel;

// A hidden control that holds a query's rows for the grids bound to it.
class Adodc
{
public:
    Adodc();
    ~Adodc();
    Adodc(const Adodc &) = delete;
    Adodc &operator=(const Adodc &) = delete;

    QString connectionString() const { return connectionString_; }
    void setConnectionString(const QString &connectionString);
    // The query and the values of its `?` placeholders; taken up by the next refresh().
    QString recordSource() const { return recordSource_; }
    QVariantList parameters() const { return parameters_; }
    void setRecordSource(const QString &sql, const QVariantList &parameters = {});

    // Runs the record source on a connection of its own, reads every row, and closes the
    // connection; the first row becomes current. When the connection or the query fails
    // the source is left empty (no rows, no fields) and it returns false, errorText() saying
    // why: a grid never goes on showing rows of an earlier query. The one exception is a
    // lock met inside a LockEndsOperation, which shows what it wrote over the rows kept.
    bool refresh();
    QString errorText() const { return error_; }
    // A row written whose reading another connection's lock stopped, shown at `row` among the
    // rows read (Recordset::insertUnreadRow) and made current; the bound grids follow.
    bool showUnreadRow(int row, const QList<std::pair<QString, QVariant>> &values);

    // The current data. With no rows both eof() and bof() are true.
    int recordCount() const { return recordset_.recordCount(); }
    bool eof() const { return recordset_.eof(); }
    bool bof() const { return recordCount() == 0; }
    // The current row, 0-based; recordCount() when past the last row.
    int position() const { return recordset_.position(); }
    // As the recordset's moves; the bound grids follow. moveNext fails past the last row,
    // moveTo for a row that is not there (and then nothing moves).
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool moveTo(int row);

    // Fields of the current row by name, letter case ignored, whether a grid shows them or
    // not. `ok` is false (and the result empty) when there is no current row or no such field.
    int fieldCount() const { return recordset_.fieldCount(); }
    QString fieldName(int column) const { return recordset_.fieldName(column); }
    bool hasField(const QString &name) const { return recordset_.hasField(name); }
    QString text(const QString &name, bool *ok = nullptr) const
    {
        return recordset_.text(name, ok);
    }
    QVariant value(const QString &name, bool *ok = nullptr) const
    {
        return recordset_.value(name, ok);
    }
    bool isNull(const QString &name, bool *ok = nullptr) const
    {
        return recordset_.isNull(name, ok);
    }
    QDate date(const QString &name, bool *ok = nullptr) const { return recordset_.date(name, ok); }

    // The rows themselves, for reading (moves go through the source so the grids follow).
    // Sums and printouts read every row here (Recordset::textAt): moving a shown grid row by
    // row scrolls it at every step.
    const Recordset &recordset() const { return recordset_; }

    std::function<void()> onMoveComplete;

private:
    friend class DataGrid;
    friend class DataGridModel;
    // A stored cell of any row, without moving the current row.
    QVariant valueAt(int row, int column) const;
    void moved(bool rowsReplaced);

    QString connectionString_;
    QString recordSource_;
    QVariantList parameters_;
    QString error_;
    Recordset recordset_;
    std::vector<DataGrid *> grids_;
};

// One column of a grid: the field it shows (by name, letter case ignored), its heading, its
// width in twips, its alignment, how its value is written, and whether it is shown. A column
// whose field the source lacks shows empty cells.
struct GridColumn
{
    // Turns the stored text (as Recordset::text gives it) into what the cell shows.
    using Format = std::function<QString(const QString &stored)>;

    GridColumn(const QString &field, const QString &caption = QString(), int width = 1005,
               Qt::Alignment alignment = Qt::AlignLeft, Format format = {}, bool visible = true)
        : field(field), caption(caption), width(width), alignment(alignment),
          format(std::move(format)), visible(visible)
    {
    }

    QString field;
    QString caption; // the field name when empty
    int width;
    Qt::Alignment alignment;
    Format format; // none: the text as stored. A NULL value always shows as an empty cell.
    bool visible;
};

class DataGrid : public Control
{
public:
    DataGrid(Container *parent, const QRect &twipsPlace, Adodc *source,
             std::vector<GridColumn> columns = {});
    ~DataGrid() override;

    Adodc *dataSource() const { return source_; }

    // The columns, shown and hidden, in their order.
    void setColumns(std::vector<GridColumn> columns);
    int columnCount() const { return int(columns_.size()); }
    const GridColumn &column(int index) const { return columns_.at(size_t(index)); }
    void setColumnVisible(int index, bool visible);

    // The grid's current row (the source's position) and column; -1 when there is none.
    int row() const;
    int col() const;
    // The rows of the source (0 without one).
    int recordCount() const { return source_ ? source_->recordCount() : 0; }
    // A field of the current row, read through the source (see Adodc::text).
    QString text(const QString &field, bool *ok = nullptr) const;
    // What a cell shows, formatted; "" outside the rows or columns.
    QString cellText(int row, int column) const;

    std::function<void()> onRowColChange;
    std::function<void()> onClick;
    std::function<void()> onDblClick;

    // The headings of the shown columns that are wider than their column.
    std::vector<CutCaption> cutCaptions() const override;

private:
    friend class Adodc;
    friend class DataGridView;
    void sourceMoved(bool rowsReplaced);
    void sourceGone();
    void userChangedCell(int row, int column);
    void applyColumns();
    int firstVisibleColumn() const;
    void showSourceRow();

    QTableView *view_;
    DataGridModel *model_;
    Adodc *source_;
    std::vector<GridColumn> columns_;
    int shownRow_ = -1;    // the row the view shows as current
    int shownColumn_ = -1; // and its current column
    bool syncing_ = false; // the view follows the source: no user choice
};

} // namespace platform
