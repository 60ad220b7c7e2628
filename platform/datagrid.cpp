#include "platform/datagrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace platform {

// ---------------------------------------------------------------------------------------
// Adodc

Adodc::Adodc() = default;

Adodc::~Adodc()
{
    const auto grids = grids_;
    for (DataGrid *grid : grids)
        grid->sourceGone();
}

void Adodc::setConnectionString(const QString &connectionString)
{
    connectionString_ = connectionString;
}

void Adodc::setRecordSource(const QString &sql, const QVariantList &parameters)
{
    recordSource_ = sql;
    parameters_ = parameters;
}

bool Adodc::refresh()
{
    error_.clear();
    bool filled = false;
    Connection connection;
    Recordset rows;
    if (recordSource_.trimmed().isEmpty()) {
        error_ = QStringLiteral("The data source has no record source.");
    } else if (!connection.open(connectionString_)) {
        error_ = connection.errorText();
    } else if (!rows.open(connection, recordSource_, parameters_)) {
        error_ = rows.errorText();
    } else {
        filled = true;
    }
    // An operation that a lock ends shows its rows as written instead (LockEndsOperation):
    // the grid keeps the rows it showed for it.
    if (!filled && lockToldByOperation())
        return false;
    recordset_ = std::move(rows);
    connection.close();
    moved(true);
    return filled;
}

bool Adodc::showUnreadRow(int row, const QList<std::pair<QString, QVariant>> &values)
{
    if (!recordset_.insertUnreadRow(row, values))
        return false;
    moved(true);
    return true;
}

bool Adodc::moveFirst()
{
    if (recordCount() == 0)
        return false;
    recordset_.moveFirst();
    moved(false);
    return true;
}

bool Adodc::moveLast()
{
    if (recordCount() == 0)
        return false;
    recordset_.moveLast();
    moved(false);
    return true;
}

bool Adodc::moveNext()
{
    if (eof())
        return false;
    recordset_.moveNext();
    moved(false);
    return true;
}

bool Adodc::moveTo(int row)
{
    if (row < 0 || row >= recordCount())
        return false;
    recordset_.moveTo(row);
    moved(false);
    return true;
}

QVariant Adodc::valueAt(int row, int column) const
{
    return recordset_.valueAt(row, column);
}

void Adodc::moved(bool rowsReplaced)
{
    if (onMoveComplete)
        onMoveComplete();
    // A handler may unbind or destroy a grid; only grids still bound hear of the move.
    const auto grids = grids_;
    for (DataGrid *grid : grids) {
        if (std::find(grids_.begin(), grids_.end(), grid) != grids_.end())
            grid->sourceMoved(rowsReplaced);
    }
}

// ---------------------------------------------------------------------------------------
// The grid's model: reads the source's stored rows cell by cell, copying nothing.

class DataGridModel : public QAbstractTableModel
{
public:
    DataGridModel(const Adodc *source, const std::vector<GridColumn> *columns, QObject *parent)
        : QAbstractTableModel(parent), source_(source), columns_(columns)
    {
        resolveFields();
    }

    void reset(const Adodc *source)
    {
        beginResetModel();
        source_ = source;
        resolveFields();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() || !source_ ? 0 : source_->recordCount();
    }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(columns_->size());
    }

    QString cellText(int row, int column) const
    {
        if (!source_ || column < 0 || column >= int(fields_.size()))
            return QString();
        const QVariant stored = source_->valueAt(row, fields_[size_t(column)]);
        if (stored.isNull())
            return QString();
        const QString text = Recordset::textOf(stored);
        const auto &format = (*columns_)[size_t(column)].format;
        return format ? format(text) : text;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return cellText(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(
                ((*columns_)[size_t(index.column())].alignment & Qt::AlignHorizontal_Mask) |
                Qt::AlignVCenter);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return QString(); // record selectors carry no numbers
        if (section < 0 || section >= int(columns_->size()))
            return {};
        const GridColumn &column = (*columns_)[size_t(section)];
        return column.caption.isEmpty() ? column.field : column.caption;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Never editable: the grid only shows the rows.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    void resolveFields()
    {
        fields_.clear();
        for (const GridColumn &column : *columns_)
            fields_.push_back(source_ ? source_->recordset().fieldIndex(column.field) : -1);
    }

    const Adodc *source_;
    const std::vector<GridColumn> *columns_;
    std::vector<int> fields_; // recordset column of each grid column, -1 when it lacks one
};

// ---------------------------------------------------------------------------------------
// The cell painter. The style paints a cell of text by laying its text out five times (three
// times to measure where the text goes, once to see whether it must be cut short, once more to
// draw it), which is most of the time a grid takes to show its first screen. A cell of one
// line of text is painted here with the style's own steps, in the style's order, but with one
// layout (two when the text is cut short): the background, the text where the style puts it,
// and the focus frame, so it looks exactly as the style would paint it. Anything else (no
// text, more than one line, a check box or a picture, another style than the one whose steps
// these are) is left to the style.

class DataGridCellPainter : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *widget = cell.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        if (!paintOneLine(painter, cell, style))
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }

private:
    // The style whose item painting these steps repeat.
    static bool knownStyle(const QStyle *style)
    {
        return qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0;
    }

    // A cell of text alone whose text area is the whole cell, as a view that selects whole
    // cells and shows no check box or picture has it.
    static bool plainCell(const QStyleOptionViewItem &cell)
    {
        constexpr auto other = QStyleOptionViewItem::HasCheckIndicator |
                               QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
        // U+009C separates the variants of a text that fontMetrics().elidedText() chooses from.
        return !(cell.features & other) && !(cell.state & QStyle::State_Editing) &&
               cell.showDecorationSelected &&
               cell.decorationPosition == QStyleOptionViewItem::Left &&
               cell.direction == Qt::LeftToRight && !cell.text.isEmpty() &&
               !cell.text.contains(QChar(0x9c));
    }

    static QTextOption textOptionOf(const QStyleOptionViewItem &cell)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(cell.direction);
        option.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
        return option;
    }

    // Lays `text` out on one line `width` wide; false when it takes more than one line.
    static bool layOutOneLine(QTextLayout &layout, int width)
    {
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
        }
        const bool more = layout.createLine().isValid();
        layout.endLayout();
        return line.isValid() && !more && line.textStart() == 0 &&
               line.textLength() == layout.text().size();
    }

    // Paints a plain cell whose text is one line; false (nothing painted) for any other.
    static bool paintOneLine(QPainter *painter, const QStyleOptionViewItem &cell, QStyle *style)
    {
        if (!plainCell(cell) || !knownStyle(style))
            return false;
        const QWidget *widget = cell.widget;
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
        const QTextOption textOption = textOptionOf(cell);
        QTextLayout layout(cell.text, cell.font);
        layout.setTextOption(textOption);
        if (!layOutOneLine(layout, textRect.width()))
            return false;
        // The line's top where the style puts it: the whole text's bounds aligned in the cell.
        const QRect aligned = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment,
                                                  layout.boundingRect().size().toSize(), textRect);
        const QPointF position(textRect.x(), aligned.top());
        // Text wider than its column is cut short as the style cuts it, and laid out again.
        std::optional<QTextLayout> shortened;
        if (layout.lineAt(0).naturalTextWidth() > textRect.width()) {
            shortened.emplace(
                QFontMetrics(cell.font).elidedText(cell.text, cell.textElideMode, textRect.width()),
                cell.font);
            shortened->setTextOption(textOption);
            if (shortened->text().isEmpty() || !layOutOneLine(*shortened, textRect.width()))
                return false;
        }

        painter->save();
        painter->setClipRegion(painter->hasClipping() ? painter->clipRegion() & cell.rect
                                                      : QRegion(cell.rect));
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
        QPalette::ColorGroup group =
            cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        (shortened ? *shortened : layout).draw(painter, position);
        if (cell.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(cell);
            focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, widget);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            const QPalette::ColorGroup focusGroup =
                cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            focus.backgroundColor = cell.palette.color(
                focusGroup,
                cell.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
        return true;
    }
};

// ---------------------------------------------------------------------------------------
// The view: clicks and double-clicks anywhere in the cells area, after Qt has moved the
// current cell.

class DataGridView : public QTableView
{
public:
    DataGrid *owner = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QTableView::mouseReleaseEvent(event);
        const bool secondOfDouble = afterDoubleClick_;
        afterDoubleClick_ = false;
        if (event->button() == Qt::LeftButton && !secondOfDouble &&
            viewport()->rect().contains(event->position().toPoint()) && owner->onClick)
            owner->onClick();
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        // The release that ends a double-click is no click of its own.
        afterDoubleClick_ = true;
        if (owner->onDblClick)
            owner->onDblClick();
    }

private:
    bool afterDoubleClick_ = false;
};

// ---------------------------------------------------------------------------------------
// DataGrid

namespace {

// The row selectors: a fixed width and fixed row heights, so their size never depends on what
// the rows hold. QHeaderView works its size hint out from the contents of up to two hundred
// rows each time the rows change, only for the view to clamp it to the fixed width.
class RowSelectorHeader : public QHeaderView
{
public:
    RowSelectorHeader() : QHeaderView(Qt::Vertical) {}
    QSize sizeHint() const override { return {maximumWidth(), defaultSectionSize()}; }
};

QTableView *makeGridView()
{
    auto *view = new DataGridView;
    // Fixed row heights keep a grid of a hundred thousand rows quick to show and scroll.
    auto *rowSelectors = new RowSelectorHeader;
    rowSelectors->setHighlightSections(true); // as the view's own vertical header has it
    rowSelectors->setSectionResizeMode(QHeaderView::Fixed);
    rowSelectors->setDefaultSectionSize(twips(255));
    rowSelectors->setFixedWidth(twips(240));
    rowSelectors->setSectionsClickable(true);
    view->setVerticalHeader(rowSelectors);
    view->setItemDelegate(new DataGridCellPainter(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(false); // rows stay in the order of the query
    view->setWordWrap(false);
    view->setTabKeyNavigation(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}
} // namespace

DataGrid::DataGrid(Container *parent, const QRect &twipsPlace, Adodc *source,
                   std::vector<GridColumn> columns)
    : Control(parent, twipsPlace, makeGridView(), colours::WindowBackground, colours::WindowText),
      view_(static_cast<QTableView *>(widget())), source_(source), columns_(std::move(columns))
{
    static_cast<DataGridView *>(view_)->owner = this;
    model_ = new DataGridModel(source_, &columns_, view_);
    view_->setModel(model_);
    applyColumns();
    if (source_)
        source_->grids_.push_back(this);
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, hooks(),
                     [this](const QModelIndex &current, const QModelIndex &previous) {
                         if (!syncing_ && current.isValid())
                             userChangedCell(current.row(), current.column());
                     });
    showSourceRow();
}

DataGrid::~DataGrid()
{
    if (source_)
        std::erase(source_->grids_, this);
}

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    syncing_ = true;
    columns_ = std::move(columns);
    model_->reset(source_);
    applyColumns();
    syncing_ = false;
    shownColumn_ = -1;
    showSourceRow();
}

void DataGrid::setColumnVisible(int index, bool visible)
{
    if (index < 0 || index >= columnCount())
        return;
    columns_[size_t(index)].visible = visible;
    view_->setColumnHidden(index, !visible);
}

void DataGrid::applyColumns()
{
    for (int index = 0; index < columnCount(); ++index) {
        const GridColumn &column = columns_[size_t(index)];
        view_->setColumnHidden(index, !column.visible);
        if (column.width > 0)
            view_->setColumnWidth(index, twips(column.width));
    }
}

std::vector<CutCaption> DataGrid::cutCaptions() const
{
    std::vector<CutCaption> cut;
    const QHeaderView *header = view_->horizontalHeader();
    for (int index = 0; index < columnCount(); ++index) {
        if (!columns_[size_t(index)].visible)
            continue;
        // The width the header's style needs for the heading, its margins included.
        const int needed = header->sectionSizeHint(index);
        const int room = header->sectionSize(index);
        if (needed > room) {
            const QString heading =
                model_->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString();
            cut.push_back(
                {heading, QSize(needed, header->height()), QSize(room, header->height())});
        }
    }
    return cut;
}

int DataGrid::firstVisibleColumn() const
{
    for (int index = 0; index < columnCount(); ++index) {
        if (columns_[size_t(index)].visible)
            return index;
    }
    return columnCount() > 0 ? 0 : -1;
}

int DataGrid::row() const
{
    return source_ && !source_->eof() ? source_->position() : -1;
}

int DataGrid::col() const
{
    return row() >= 0 ? shownColumn_ : -1;
}

QString DataGrid::text(const QString &field, bool *ok) const
{
    if (!source_) {
        if (ok)
            *ok = false;
        return QString();
    }
    return source_->text(field, ok);
}

QString DataGrid::cellText(int row, int column) const
{
    return model_->cellText(row, column);
}

void DataGrid::showSourceRow()
{
    const int target = row();
    int column = shownColumn_;
    if (column < 0 || column >= columnCount() || !columns_[size_t(column)].visible)
        column = firstVisibleColumn();
    syncing_ = true;
    QItemSelectionModel *selection = view_->selectionModel();
    const QModelIndex index =
        target >= 0 && column >= 0 ? model_->index(target, column) : QModelIndex();
    if (index.isValid()) {
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(index);
    } else {
        selection->clearCurrentIndex();
        selection->clearSelection();
    }
    syncing_ = false;
    shownRow_ = target;
    shownColumn_ = target >= 0 ? column : -1;
}

void DataGrid::sourceMoved(bool rowsReplaced)
{
    if (rowsReplaced) {
        syncing_ = true;
        model_->reset(source_);
        syncing_ = false;
    } else if (row() == shownRow_) {
        return; // the grid already shows this row (the user chose it, or no move)
    }
    showSourceRow();
    if (onRowColChange)
        onRowColChange();
}

void DataGrid::sourceGone()
{
    source_ = nullptr;
    syncing_ = true;
    model_->reset(nullptr);
    syncing_ = false;
    shownRow_ = -1;
    shownColumn_ = -1;
}

void DataGrid::userChangedCell(int newRow, int newColumn)
{
    if (newRow == shownRow_ && newColumn == shownColumn_)
        return;
    // Noted first, so the source's move finds the grid already on that row.
    shownRow_ = newRow;
    shownColumn_ = newColumn;
    if (source_ && source_->position() != newRow)
        source_->moveTo(newRow);
    if (onRowColChange)
        onRowColChange();
}

} // namespace platform
