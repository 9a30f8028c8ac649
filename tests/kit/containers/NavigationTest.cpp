#include "kit/containers/VRXTabbedViewNavigator.h"
#include "platform/ui/Button.h"
#include "support/gui/Screens.h"

namespace tarvello {
namespace {

/// Writes each notice that it hears to a log, under the text that it has as data.
class LoggedView : public View
{
public:
    explicit LoggedView(QStringList& log)
        : m_log(log)
    {
        for (const QString type : {ADDED_TO_STAGE, CREATION_COMPLETE, VIEW_ACTIVATE, VIEW_DEACTIVATE, REMOVING})
            addEventListener(type, this, [this, type] { note(type); });
        addEventListener(CREATION_COMPLETE, this, [this] {
            if (const auto returned = navigator()->poppedViewReturnedObject().value<QString>())
                note("got " + *returned);
        });
        invalidateProperties();
    }
    ~LoggedView() override { note("deleted"); }

    Payload createReturnObject() override { return "choice"; }

private:
    void commitProperties() override { note("commit"); }
    void note(const QString& what) { m_log.append(data().value<QString>().value_or("?") + " " + what); }

    QStringList& m_log;
};

class NavigationTest : public testing::Test
{
protected:
    QStringList heard()
    {
        settle();
        return std::exchange(log, {});
    }

    QStringList log;
    ViewFactory logged = [this] { return new LoggedView(log); };
};

TEST_F(NavigationTest, ACoveredScreenIsDestroyedAndBuiltAgainWithWhatThePoppedOneReturned)
{
    ViewNavigator stack(logged, "a");
    const ScreenDriver user(stack);
    EXPECT_THAT(heard(), ElementsAre("a addedToStage", "a commit", "a creationComplete", "a viewActivate"));
    const QString firstName = stack.activeView()->name();

    stack.pushView(logged, "b");
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(heard(), ElementsAre("a removing", "a viewDeactivate", "a deleted", "b addedToStage", "b commit",
                                     "b creationComplete", "b viewActivate"));

    stack.popView();
    stack.popView();
    EXPECT_THAT(heard(), ElementsAre("b removing", "b viewDeactivate", "b deleted", "a addedToStage", "a commit",
                                     "a creationComplete", "a got choice", "a viewActivate"));
    EXPECT_EQ(stack.length(), 1);
    EXPECT_NE(stack.activeView()->name(), firstName);
    EXPECT_TRUE(stack.poppedViewReturnedObject().isEmpty());
}

TEST_F(NavigationTest, AScreenMayPopItselfAsItIsActivatedAndAKeptScreenSurvives)
{
    ViewNavigator stack(logged, "a");
    const ScreenDriver user(stack);
    View* first = stack.activeView();
    first->keptWhileCovered = true;

    stack.pushView([&] {
        View* view = logged();
        view->addEventListener(View::VIEW_ACTIVATE, view, [view] { view->navigator()->popView(); });
        return view;
    });

    EXPECT_TRUE(heard().join(",").endsWith("? deleted,a viewActivate"));
    EXPECT_EQ(stack.activeView(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(NavigationTest, NestedStacksAreActiveOnlyWhileTheirTabAndScreenAre)
{
    VRXTabbedViewNavigator outer;
    VRXTabbedViewNavigator* inner = nullptr;
    outer.addNavigator(new ViewNavigator(
        [&] {
            View* home = logged();
            home->setTabBarVisible(false);
            inner = addTo<VRXTabbedViewNavigator>(home->content(), "inner");
            inner->addNavigator(new ViewNavigator(logged, "left", "Left"));
            inner->addNavigator(new ViewNavigator(logged, "right", "Right"));
            return home;
        },
        "home", "Home"));
    outer.addNavigator(new ViewNavigator(logged, "options", "Options"));
    ScreenDriver user(outer);
    const auto activations = [&] { return heard().filter("ctivate"); };
    EXPECT_THAT(activations(), ElementsAre("home viewActivate", "left viewActivate"));
    EXPECT_FALSE(user.shows("Options"));

    inner->selectedNavigator()->pushView(logged, "above");
    user.tap("Left");
    user.tap("Right");
    EXPECT_THAT(activations(),
                ElementsAre("left viewDeactivate", "above viewActivate", "above viewDeactivate", "right viewActivate"));

    outer.setSelectedIndex(1);
    inner->resetViews();
    EXPECT_THAT(activations(), ElementsAre("right viewDeactivate", "home viewDeactivate", "options viewActivate"));
    EXPECT_EQ(inner->navigatorAt(0)->length(), 1);

    user.tap("Home");
    EXPECT_THAT(heard(), ElementsAre("options viewDeactivate", "home viewActivate", "right viewActivate"));

    inner->removeNavigator(1);
    EXPECT_THAT(heard(), ElementsAre("right removing", "right viewDeactivate", "right deleted", "left addedToStage",
                                     "left commit", "left creationComplete", "left viewActivate"));
    EXPECT_FALSE(user.shows("Right"));
}

TEST_F(NavigationTest, AnInnerScreenOpensTheMenuOfTheScreenAroundIt)
{
    ViewNavigator outer([&] {
        auto* home = new View;
        home->viewMenuItems = {{"Options", "settings", [&] { log.append("options"); }}};
        addTo<ViewNavigator>(home->content(), "inner", viewFactory<View>());
        return home;
    });
    outer.resize(PHONE_SIZE);
    ScreenDriver user(outer);
    View* inner = user.find<ViewNavigator>("inner")->activeView();
    const auto openMenu = [&] { inner->openMenu(user.find("actionBar")); };

    openMenu();
    user.tap(QPoint(200, 700));
    EXPECT_FALSE(user.shows("viewMenu"));

    openMenu();
    user.tap("Options");
    EXPECT_THAT(heard(), ElementsAre("options"));
}

} // namespace
} // namespace tarvello
