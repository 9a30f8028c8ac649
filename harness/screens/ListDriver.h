#pragma once

#include "harness/screens/ScreenDriver.h"
#include "kit/components/MyList.h"
#include "kit/renderer/StatusIconItemRenderer.h"

namespace tarvello {

/// Works a `MyList` through a `ScreenDriver`. A row is named by its label, or else by a part of it, and is scrolled
/// into view first; naming one that is not there raises an error.
class ListDriver
{
public:
    ListDriver(ScreenDriver& screen, MyList* list);

    /// The visible list of that object name.
    ListDriver(ScreenDriver& screen, const QString& name);

    MyList& list() const { return *m_list; }

    /// Of every row, in view or not.
    QStringList labels() const;

    /// "" without a selection.
    QString selected() const;

    /// What the row shows, from left to right: {"Lane 2", "Okafor, Ada", "Bayside"}.
    QStringList texts(const QString& row) const { return standardRow(row).texts(); }

    /// Those of every row, each joined by " | ".
    QStringList allTexts() const;

    /// The row's widget, which shows another record after the next scroll.
    ItemRenderer& rowOf(const QString& row) const { return rowAt(indexOf(row)); }

    void tap(const QString& row);
    void doubleTap(const QString& row);

    /// Swipes the row, and answers the captions of the buttons on offer.
    QStringList openMenu(const QString& row);
    void choose(const QString& row, const QString& caption);

    void tick(const QString& row);
    bool isTicked(const QString& row) const { return standardRow(row).isTicked(); }
    bool canTick(const QString& row) const;

    bool canDrag(const QString& row) const { return !rowOf(row).dragRegion().isEmpty(); }
    void dragAbove(const QString& row, const QString& target) { drag(row, *this, target, 0.05); }
    void dragBelow(const QString& row, const QString& target) { drag(row, *this, target, 0.95); }
    void dragOnto(const QString& row, const QString& target) { drag(row, *this, target, 0.5); }
    void dragOnto(const QString& row, const ListDriver& other, const QString& target) { drag(row, other, target, 0.5); }

    /// Starts a drag and keeps hold; go on with the screen's `moveTo` and `release`.
    void grab(const QString& row);

    /// A point of the window, `share` of the way down the middle of the row.
    QPoint pointOf(const QString& row, double share = 0.5) const;

    void pullToRefresh();

private:
    int indexOf(const QString& row) const;
    ItemRenderer& rowAt(int index) const;
    StatusIconItemRenderer& standardRow(const QString& row) const;
    void drag(const QString& row, const ListDriver& other, const QString& target, double share);

    ScreenDriver& m_screen;
    MyList* m_list;
};

} // namespace tarvello
