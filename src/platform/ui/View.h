#pragma once

#include "platform/base/Payload.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Surface.h"

namespace tarvello {

class Label;
class ViewNavigator;

struct ViewMenuItem
{
    QString label;
    QString icon;
    std::function<void()> chosen;
};

/// A screen of a `ViewNavigator`: a header bar over a content area. It gets its data after construction, and then hears
/// `ADDED_TO_STAGE`, its first commit step, `CREATION_COMPLETE` and `VIEW_ACTIVATE`. On leaving, covered or popped, it
/// hears `REMOVING` and `VIEW_DEACTIVATE`. A change of tabs only deactivates and activates it.
class View : public Surface
{
public:
    static constexpr auto ADDED_TO_STAGE = "addedToStage"_L1;
    static constexpr auto CREATION_COMPLETE = "creationComplete"_L1;
    static constexpr auto VIEW_ACTIVATE = "viewActivate"_L1;
    static constexpr auto VIEW_DEACTIVATE = "viewDeactivate"_L1;
    static constexpr auto REMOVING = "removing"_L1;

    explicit View(const QString& title = {});

    /// Unique in the run.
    const QString& name() const { return m_name; }

    const Payload& data() const { return m_data; }

    /// None during construction.
    ViewNavigator* navigator() const;
    bool isActive() const { return m_active; }

    QString title() const;
    void setTitle(const QString& title);

    /// The header bar's areas left and right of the title: `addTo<Button>(actionContent(), "btnAdd", ...)`.
    QBoxLayout* navigationContent() const { return m_navigationContent; }
    QBoxLayout* actionContent() const { return m_actionContent; }
    void setActionBarVisible(bool visible);

    /// The column under the header bar, without margins.
    QBoxLayout* content() const { return m_content; }

    /// Whether the nearest tab set shows its bar while this screen is on top.
    bool tabBarVisible() const { return m_tabBarVisible; }
    void setTabBarVisible(bool visible);

    /// Opens under `anchor` the menu of this screen or, when it has none, of the nearest screen around it that has.
    void openMenu(QWidget* anchor);

    /// What the screen below is offered when this one is popped.
    virtual Payload createReturnObject() { return {}; }

    QList<ViewMenuItem> viewMenuItems;

    /// A covered screen is destroyed, and built again from its data, unless this is set.
    bool keptWhileCovered = false;

private:
    friend class ViewNavigator;

    void setActive(bool active);
    void setNestedActive(bool active);

    /// A listener that fails must not leave the stack half changed.
    void notify(const QString& type);

    QString m_name;
    Payload m_data;
    Surface* m_actionBar;
    Label* m_title;
    QBoxLayout* m_navigationContent;
    QBoxLayout* m_actionContent;
    QBoxLayout* m_content;
    bool m_active = false;
    bool m_tabBarVisible = true;
};

} // namespace tarvello
