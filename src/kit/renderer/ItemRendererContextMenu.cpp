/*
 * Lays a bar of buttons over a row and runs the chosen one's action on the row's record. setData
 * stores the record, has each key work out its caption and presence from it, and then shares the
 * width among the keys that remain. The keys read the record and the outline from the bar, so both
 * must be set there before the keys are painted.
 */
#include "kit/renderer/ItemRendererContextMenu.h"

#include "platform/ui/Pressable.h"
#include "platform/ui/Theme.h"

#include <QPainter>

namespace tarvello {
namespace {

std::pair<QColor, QColor> faceAndInkOf(ContextMenuButton::Tone tone)
{
    const Theme& theme = Theme::current();
    switch (tone) {
    case ContextMenuButton::Accent:
        return {theme.accent, theme.onAccent};
    case ContextMenuButton::Dark:
        return {theme.header, theme.onHeader};
    case ContextMenuButton::Danger:
        return {theme.danger, theme.onDanger};
    default:
        return {theme.secondText, theme.card};
    }
}

} // namespace

class ItemRendererContextMenu::Key : public Pressable
{
public:
    Key(ContextMenuButton entry, ItemRendererContextMenu& menu)
        : Pressable(&menu)
        , m_entry(std::move(entry))
        , m_menu(menu)
    {
        // The list takes the focus instead: Qt would hand that of a vanishing button on, perhaps to a text field.
        setFocusPolicy(Qt::NoFocus);
    }

    void refresh()
    {
        setAccessibleName(m_entry.labelFunction(m_menu.m_data));
        // Must run before placeKeys, which leaves out the keys hidden here.
        setHidden(!m_entry.enabledFunction(m_menu.m_data));
        update();
    }

protected:
    void clicked() override
    {
        // The action may take the row, and this button with it, off the screen.
        const ContextMenuButton entry = m_entry;
        const Ref<BaseVO> record = m_menu.m_data;
        m_menu.dispatchEvent(Event(CHOSEN));

        // A right may have been lost since the menu opened.
        if (entry.enabledFunction(record))
            entry.action(record);
    }

    void paintEvent(QPaintEvent*) override
    {
        const auto [face, ink] = faceAndInkOf(m_entry.tone);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline is in the row's coordinates, the painter in the key's. Taking off the bar's
        // place in the row and the key's place in the bar joins the two: with the bar at 100 and
        // the key at 50, the outline's x of 150 becomes 0. Only the keys at the ends therefore
        // show the round corners.
        painter.fillPath(m_menu.m_outline.translated(-pos() - m_menu.pos()), face);
        drawFeedback(painter, rect(), ink, Metrics::RADIUS);

        const int middle = height() / 2;
        drawIcon(painter, {0, middle - 22, width(), Metrics::ICON}, m_entry.icon(m_menu.m_data), ink);
        drawLine(painter, {2, middle + 3, width() - 4, 18}, accessibleName(), TextStyle::Caption, ink,
                 Qt::AlignHCenter);
    }

private:
    ContextMenuButton m_entry;
    ItemRendererContextMenu& m_menu;
};

ItemRendererContextMenu::ItemRendererContextMenu(const QList<ContextMenuButton>& entries, QWidget* row)
    : Component(row)
{
    for (const ContextMenuButton& entry : entries)
        m_keys.append(new Key(entry, *this));
}

void ItemRendererContextMenu::setData(const Ref<BaseVO>& data)
{
    m_data = data;
    for (Key* key : std::as_const(m_keys))
        key->refresh();
    placeKeys();
}

void ItemRendererContextMenu::setOutline(const QPainterPath& outline)
{
    m_outline = outline;
    update();
}

void ItemRendererContextMenu::resizeEvent(QResizeEvent*)
{
    placeKeys();
}

void ItemRendererContextMenu::placeKeys()
{
    QList<Key*> present = m_keys;
    // isHidden tells of a key's own flag, not of the bar's, so the keys are counted even while the
    // bar itself has yet to be shown.
    present.removeIf([](const Key* key) { return key->isHidden(); });
    const int count = int(present.size());
    for (int index = 0; index < count; ++index) {
        // Both edges are rounded from the full width, so neighbours meet without a gap. Three keys
        // in a width of 100 start at 0, 33 and 66 and are 33, 33 and 34 wide. With no key present
        // the loop doesn't run, and nothing is divided by zero.
        const int left = width() * index / count;
        present[index]->setGeometry(left, 0, width() * (index + 1) / count - left, height());
    }
}

} // namespace tarvello
