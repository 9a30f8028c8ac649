/*
 * Checks how the Facade delivers notifications to mediators and commands, and how a Payload gives
 * back what it carries. Mediators hear the notifications that they list as interests. Commands are
 * made for a notification and go once they are done.
 */
#include "platform/mvc/Facade.h"

#include "model/vo/PricingItemVO.h"
#include "support/Testing.h"

#include <QPointer>

namespace tarvello {
namespace {

struct Listener : Mediator
{
    Listener(const QString& name, std::function<void(Listener&)> react)
        : Mediator(name)
        , react(std::move(react))
    {
    }
    QStringList listNotificationInterests() const override { return {"ping"}; }
    void handleNotification(const Notification&) override { react(*this); }

    std::function<void(Listener&)> react;
};

// Asks to be kept alive only for the type "wait". The QPointer does not own the command and turns
// null when it is destroyed, which lets the test watch its life from outside.
struct WaitingCommand : Command
{
    void execute(const Notification& notification) override
    {
        last = this;
        if (notification.type == "wait")
            keepAlive();
    }
    using Command::finish;

    static inline QPointer<WaitingCommand> last;
};

TEST(Facade, AMediatorMayRemoveItselfAndOthersWhileItHandlesANotification)
{
    Facade facade;
    QStringList heard;
    const auto note = [&](Listener& listener) { heard << listener.mediatorName(); };
    facade.registerMediator(std::make_shared<Listener>("first", [&](Listener& self) {
        facade.removeMediator("first");
        facade.removeMediator("second");
        // The facade has already let go of this mediator, so it has to keep it alive until the
        // handler returns.
        note(self);
    }));
    facade.registerMediator(std::make_shared<Listener>("second", note));
    facade.registerMediator(std::make_shared<Listener>("third", note));
    facade.registerMediator(std::make_shared<Listener>("third", note));

    facade.sendNotification("ping");
    facade.sendNotification("other");
    facade.sendNotification("ping");
    // "second" is removed before its turn in the same notification, and the name "third", though
    // registered twice, is heard once for each ping.
    EXPECT_THAT(heard, ElementsAre("first", "third", "third"));
}

TEST(Facade, ACommandLivesUntilItHasFinished)
{
    Facade facade;
    facade.registerCommand<WaitingCommand>("go");
    facade.sendNotification("go");
    settle();
    EXPECT_FALSE(WaitingCommand::last);

    facade.sendNotification("go", {}, "wait");
    // Without keepAlive() the command would be gone after this, as the first run shows.
    settle();
    ASSERT_TRUE(WaitingCommand::last);
    WaitingCommand::last->finish();
    settle();
    EXPECT_FALSE(WaitingCommand::last);
}

TEST(Payload, ReadsAnObjectAsAnyOfItsClassesAndTheWrongKindAsNone)
{
    const auto price = PricingItemVO::create();
    // as() works both ways along the class hierarchy, up to the base and down to the real class. A
    // wrong kind gives none rather than an error.
    EXPECT_EQ(Payload(price).as<BaseVO>(), price);
    EXPECT_EQ(Payload(Ref<BaseVO>(price)).as<PricingItemVO>(), price);
    EXPECT_FALSE(Payload(price).value<double>());
    EXPECT_FALSE(Payload(0.5).as<BaseVO>());
    EXPECT_EQ(Payload("text").value<QString>(), "text");
    EXPECT_TRUE(Payload(Ref<BaseVO>()).isEmpty());
}

} // namespace
} // namespace tarvello
