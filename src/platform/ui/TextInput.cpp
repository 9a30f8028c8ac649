/*
 * Wraps a frameless line edit in a component that paints the panel, outline and icon itself. The
 * edit holds the text and the focus; its signal and the events caught by eventFilter are turned
 * into the component's own events. Colours reach the edit through applyColors, which has to run
 * again whenever the theme or the tint changes.
 */
#include "platform/ui/TextInput.h"

#include "platform/events/Callbacks.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Theme.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace tarvello {
namespace {

using namespace Metrics;

constexpr int PADDING = 12;

bool isEnterKey(const QEvent& event)
{
    const int key = event.type() == QEvent::KeyPress ? static_cast<const QKeyEvent&>(event).key() : 0;
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TextInput::TextInput(const QString& prompt, QString icon, QWidget* parent)
    : Component(parent)
    , m_edit(addTo<QLineEdit>(rowLayout(this), {}))
    , m_icon(std::move(icon))
{
    setAccessibleName(prompt);
    setFixedHeight(TOUCH_TARGET);
    // Focus given to the component goes to the edit, so code here must ask m_edit whether it has
    // the focus.
    setFocusProxy(m_edit);

    m_edit->setFrame(false);
    m_edit->setFont(fontFor(TextStyle::Body));
    m_edit->setPlaceholderText(prompt);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setFixedHeight(TOUCH_TARGET);
    // The text starts after the icon, which paintEvent draws from PADDING to PADDING + ICON, with
    // a gap of half a STEP.
    m_edit->setTextMargins(PADDING + (m_icon.isEmpty() ? 0 : ICON + STEP / 2), 0, PADDING, 0);
    m_edit->installEventFilter(this);
    // textEdited is not emitted when the program sets the text, unlike textChanged. This is what
    // keeps setText silent.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { guarded([this] { dispatchEvent(Event(CHANGE)); }); });
    applyColors();
}

QString TextInput::text() const
{
    return m_edit->text();
}

void TextInput::setText(const QString& text)
{
    // Writing the same text again would move the cursor of someone who is typing.
    if (text != m_edit->text())
        m_edit->setText(text);
}

void TextInput::selectAll()
{
    m_edit->selectAll();
}

void TextInput::setAlignment(Qt::Alignment alignment)
{
    // The edit's alignment is replaced as a whole, so vertical centring has to be added each time.
    m_edit->setAlignment(alignment | Qt::AlignVCenter);
}

void TextInput::setDisplayAsPassword(bool masked)
{
    m_edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void TextInput::setSoftKeyboardType(const QString& type)
{
    static const QHash<QString, Qt::InputMethodHints> hints{
        {"number", Qt::ImhFormattedNumbersOnly}, {"email", Qt::ImhEmailCharactersOnly},
        {"url", Qt::ImhUrlCharactersOnly},       {"contact", Qt::ImhDialableCharactersOnly},
        {"punctuation", Qt::ImhPreferNumbers},
    };
    // A type that is not in the table, "default" among them, yields no hints and thus the ordinary
    // keyboard.
    m_edit->setInputMethodHints(hints.value(type));
}

void TextInput::setTint(std::optional<QColor> tint)
{
    m_tint = tint;
    applyColors();
}

void TextInput::themeChanged()
{
    applyColors();
}

bool TextInput::eventFilter(QObject*, QEvent* event)
{
    bool used = false;
    // The outline shows the edit's focus but is painted by this component, which would not be
    // repainted by itself.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    if (event->type() == QEvent::FocusOut)
        guarded([this] { dispatchEvent(Event(FOCUS_OUT)); });
    else if (isEnterKey(*event))
        guarded([&] { used = !dispatchEvent(Event(ENTER)); });
    // True stops the key before the edit sees it. Focus events always go on, as the edit needs
    // them for its cursor.
    return used;
}

void TextInput::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1 : 0.5);
    drawPanel(painter, rect(), m_tint.value_or(theme.field), m_edit->hasFocus() ? theme.accent : theme.divider, STEP);
    if (!m_icon.isEmpty())
        drawIcon(painter, {PADDING, 0, ICON, height()}, m_icon, m_tint ? QColor(Qt::black) : theme.secondText);
}

void TextInput::applyColors()
{
    const Theme& theme = Theme::current();
    QPalette colors;
    // Lets the panel painted behind the edit show through.
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, m_tint ? QColor(Qt::black) : theme.text);
    colors.setColor(QPalette::PlaceholderText, m_tint ? QColor(Qt::black) : theme.secondText);
    // A palette set on the edit itself overrides the application's for these roles, which is why
    // themeChanged must set it again.
    m_edit->setPalette(colors);
    update();
}

} // namespace tarvello
