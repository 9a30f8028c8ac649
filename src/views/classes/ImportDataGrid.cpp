/*
 * Paints the lines of an import as a table, with one widget for each line and none for the cells.
 * The title line and the recycled lines read the titles, the rows and the first column from the
 * grid when they paint, so they stay aligned. New data, a resize and both buttons go through
 * turnTo(), which alone moves the first column and keeps it in range.
 */
#include "views/classes/ImportDataGrid.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingList.h"

#include <QPainter>

namespace tarvello {

using namespace Metrics;

namespace {

constexpr int LINE_HEIGHT = 32;
constexpr int LEAST_COLUMN_WIDTH = 160;

} // namespace

/// The cells in view of one line; without a line, the names of the columns.
class ImportDataGrid::Line : public QWidget
{
public:
    explicit Line(const ImportDataGrid& grid)
        : m_grid(grid)
    {
        setMinimumHeight(LINE_HEIGHT);
    }

    // Stays -1 on the title line; the other lines get theirs from bindRow().
    int index = -1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = Theme::current();
        const bool isTitle = index < 0;
        // value() gives an empty row for an index past the end, so a line painted after the data
        // shrank has blank cells.
        const ImportRow cells = isTitle ? m_grid.m_titles : m_grid.m_rows.value(index);
        const int count = m_grid.columnsInView();
        const int pitch = (width() - MARGIN) / count;

        QPainter painter(this);
        if (index % 2 == 1)
            painter.fillRect(rect().adjusted(1, 0, -1, 0), theme.page);
        for (int column = 0; column < count; ++column) {
            drawLine(painter, {MARGIN + column * pitch, 0, pitch - STEP, height()},
                     cells.value(m_grid.m_firstColumn + column), isTitle ? TextStyle::Action : TextStyle::Second,
                     theme.text);
        }
    }

private:
    const ImportDataGrid& m_grid;
};

class ImportDataGrid::Lines : public RecyclingList
{
public:
    explicit Lines(const ImportDataGrid& grid)
        : m_grid(grid)
    {
        setRowMetrics(LINE_HEIGHT, 0);
    }

    using RecyclingList::setRowCount;

protected:
    QWidget* createRow() override { return new Line(m_grid); }
    void bindRow(QWidget& row, int index) override
    {
        // The cast holds because createRow() makes nothing but Line. A reused row must also be
        // repainted, or it would keep the cells of its former line.
        static_cast<Line&>(row).index = index;
        row.update();
    }

private:
    const ImportDataGrid& m_grid;
};

ImportDataGrid::ImportDataGrid()
{
    add<Line>("gridTitles", *this);
    m_lines = add<Lines>("gridLines", *this);

    auto* footer = rowLayout(add<QWidget>({}), 0, {MARGIN, 0, 0, 0});
    addTo<Label>(footer, {}, "Contents of the file", TextStyle::Second, &Theme::secondText);
    footer->addStretch();
    btnPreviousColumns =
        addTo<Button>(footer, "btnPreviousColumns", Button::Kind::PlainIcon, "Previous columns", "chevron_left");
    btnNextColumns = addTo<Button>(footer, "btnNextColumns", Button::Kind::PlainIcon, "Next columns", "chevron_right");
    btnPreviousColumns->addEventListener(Button::CLICK, this, [this] { turnTo(m_firstColumn - columnsInView()); });
    btnNextColumns->addEventListener(Button::CLICK, this, [this] { turnTo(m_firstColumn + columnsInView()); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ImportDataGrid::setData(const ImportColumns& columns, const QList<ImportRow>& rows)
{
    m_titles.clear();
    for (const auto& column : columns)
        m_titles.append(column->displayName);
    // The rows are stored before the count is set, since lines that are bound by the new count
    // read their cells from here.
    m_rows = rows;
    m_lines->setRowCount(int(rows.size()));
    turnTo(0);
}

void ImportDataGrid::resizeEvent(QResizeEvent* event)
{
    Card::resizeEvent(event);
    // A wider grid shows more columns, so the old first column may now be too far right. With 10
    // columns and 3 in view it can be 7, but with 5 in view at most 5.
    turnTo(m_firstColumn);
}

int ImportDataGrid::columnsInView() const
{
    // A width of 500 gives 500 / 160 = 3 columns. The floor of 1 serves a very narrow grid and
    // keeps paintEvent() from dividing by zero.
    return std::max(width() / LEAST_COLUMN_WIDTH, 1);
}

void ImportDataGrid::turnTo(int firstColumn)
{
    // When all columns fit, this is 0 and both buttons are off. Otherwise a turn past the end
    // stops here: with 10 columns and 3 in view, Next from 6 leads to 7, not 9.
    const int last = std::max(int(m_titles.size()) - columnsInView(), 0);
    m_firstColumn = std::clamp(firstColumn, 0, last);
    btnPreviousColumns->setEnabled(m_firstColumn > 0);
    btnNextColumns->setEnabled(m_firstColumn < last);
    update();
}

} // namespace tarvello
