#pragma once

#include "kit/events/DataItemEvent.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Pressable.h"

namespace tarvello {

/// A form row: a caption on the left, the value on the right, and a chevron while a tap opens an editor. Every tap
/// sends "click". A screen's writes show at once and send nothing; only the user's actions send `DataItemEvent`s.
class DataItem : public Pressable
{
public:
    explicit DataItem(const QString& label = {});

    QString label() const { return accessibleName(); }
    void setLabel(const QString& label);

    bool editable() const { return m_editable; }
    virtual void setEditable(bool editable);

    /// A line under the row, for one that does not lie on a `Card`, which draws its own.
    void setDivider(bool divider);

    /// The value as the row shows it.
    const QString& displayText() const { return m_displayText; }

    QSize sizeHint() const override;

protected:
    /// Runs at a tap on the editable row. The base sends "edit" if the row itself has a listener for it.
    virtual void doEdit();

    /// Whether a tap anywhere on the row edits it, which a row with controls of its own denies.
    virtual bool editsOnTap() const { return m_editable; }

    void setDisplayText(const QString& text);

    /// Holds the controls of a row that has any, in place of the display text.
    QBoxLayout* contentGroup();

    void send(const QString& type) { dispatchEvent(DataItemEvent(type)); }
    void sendIfHeard(const QString& type);

    void clicked() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int controlsLeft() const;

    QString m_displayText;
    bool m_editable = false;
    bool m_divider = false;
};

/// A row that holds a value as `Held` and to which the user gives a `T`.
template <class T, class Held = T>
class ValueDataItem : public DataItem
{
public:
    using DataItem::DataItem;

    const Held& data() const { return m_data; }
    void setData(const Held& data)
    {
        if (std::exchange(m_data, data) != data)
            showData();
    }

    /// Hands `handler` the new value at each "dataChange".
    template <class Handler>
    void onChange(const QObject* receiver, Handler handler)
    {
        addEventListener(DataItemEvent::DATA_CHANGE, receiver,
                         [this, handler] { handler(std::optional<T>(m_data).value()); });
    }

protected:
    virtual void showData() = 0;

    /// Takes the user's value, and says so even when it is the one held before.
    void commitData(const T& value)
    {
        setData(value);
        send(DataItemEvent::DATA_CHANGE);
    }

private:
    Held m_data{};
};

} // namespace tarvello
