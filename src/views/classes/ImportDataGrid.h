#pragma once

#include "meetmodel/model/context/ImportMap.h"
#include "platform/ui/Card.h"

namespace tarvello {

class Button;

/// The lines of an import file as a table. It shows as many columns as fit, and two buttons turn to the others.
class ImportDataGrid : public Card
{
public:
    ImportDataGrid();

    void setData(const ImportColumns& columns, const QList<ImportRow>& rows);
    const QList<ImportRow>& rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Line;
    class Lines;

    int columnsInView() const;
    void turnTo(int firstColumn);

    ImportRow m_titles;
    QList<ImportRow> m_rows;
    int m_firstColumn = 0;
    Lines* m_lines;
    Button* btnPreviousColumns;
    Button* btnNextColumns;
};

} // namespace tarvello
