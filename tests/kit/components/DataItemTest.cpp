#include "enum/GenderEnum.h"
#include "kit/components/ButtonGroupDataItem.h"
#include "kit/components/CurrencyDataItem.h"
#include "kit/components/DateDataItem.h"
#include "kit/components/EnumDataItem.h"
#include "kit/components/LabelDataItem.h"
#include "kit/components/NumericDataItem.h"
#include "kit/components/TextDataItem.h"
#include "kit/components/ToggleDataItem.h"
#include "platform/ui/ScrollPane.h"
#include "support/gui/Screens.h"

namespace tarvello {
namespace {

class DataItemTest : public testing::TestWithParam<InputMode>
{
protected:
    DataItemTest()
    {
        user.resize(PHONE_SIZE);
        for (const QString type : {DataItemEvent::DATA_CHANGE, DataItemEvent::DATA_EDIT, DataItemEvent::DATA_ADD_ACTION,
                                   DataItemEvent::DATA_REM_ACTION})
            page.addEventListener(type, &page, [this, type] { events += type; });
    }

    template <class Row, class... Args>
    Row* addEditable(Args... args)
    {
        auto* row = card->add<Row>({}, "Caption", args...);
        row->setEditable(true);
        settle();
        return row;
    }

    void turn(const QString& wheel, int rows) { user.drag(wheel, user.pointOf(wheel) - QPoint(0, rows * 48)); }
    QString shownOn(const QString& wheel) const { return user.find<Spinner>(wheel)->selectedLabel(); }

    QStringList events;
    ScrollPane page;
    Card* card = page.addCard();
    ScreenDriver user{page, GetParam()};
};
BY_MOUSE_AND_TOUCH(DataItemTest);

TEST_P(DataItemTest, ATextIsCommittedBeforeWhateverTakesTheFocusActs)
{
    auto* name = addEditable<TextDataItem>();
    auto* done = page.add<Button>("btnDone", Button::Kind::Filled, "Done");
    done->addEventListener(Button::CLICK, &page, [&] { events += "saved " + name->data(); });

    user.fill(name, "Sprint");
    name->setData(name->data());
    name->setEditable(false);
    EXPECT_THAT(events, IsEmpty());
    user.tap(done);
    EXPECT_THAT(events, ElementsAre("dataChange", "saved Sprint"));

    user.tap(name);
    EXPECT_FALSE(name->inEdit());
}

TEST_P(DataItemTest, EnterTabAndEmptySpaceCommitATextAndEscapeGivesItUp)
{
    auto* first = addEditable<TextDataItem>();
    auto* second = addEditable<TextDataItem>();
    QStringList texts;
    for (auto* row : {first, second})
        row->onChange(&page, [&](const QString& text) { texts += text; });

    user.fill(first, "enter");
    user.pressKey(Qt::Key_Return);
    EXPECT_FALSE(first->inEdit());
    user.fill(first, "escape");
    user.pressKey(Qt::Key_Escape);
    user.tap(first);
    user.pressKey(Qt::Key_Tab);
    user.pressKey(Qt::Key_Return);
    user.type("second");
    user.tap(QPoint(200, 700));

    EXPECT_THAT(texts, ElementsAre("enter", "enter", "second"));
    EXPECT_EQ(second->displayText(), "second");
}

TEST_P(DataItemTest, EditIsSentOnlyByAnEditableRowThatHasAListenerOfItsOwn)
{
    auto* club = addEditable<LabelDataItem>();
    user.tap(club);
    club->addEventListener(DataItemEvent::DATA_EDIT, &page, [] {});
    club->setEditable(true);
    user.tap(club);
    club->setEditable(false);
    user.tap(club);
    EXPECT_THAT(events, ElementsAre("edit"));
}

TEST_P(DataItemTest, SwitchesAndButtonsSendOnlyForTheUser)
{
    auto* open = addEditable<ToggleDataItem>();
    auto* members = addEditable<ButtonGroupDataItem>();
    open->setData(true);
    members->setShowRemove(true);

    user.tap("vcInput");
    open->setEditable(false);
    user.tap("vcInput");
    user.tap("Remove");
    EXPECT_FALSE(user.shows("Add"));
    members->setShowAdd(true);
    user.tap("Add");

    EXPECT_FALSE(open->data());
    EXPECT_THAT(events, ElementsAre("dataChange", "dataRemAction", "dataAddAction"));
}

TEST_P(DataItemTest, ANumberConfirmedUntouchedStaysAsItIsAndOneStepOnIsOnTheRange)
{
    const struct
    {
        NumericRange range;
        std::optional<double> given;
        double untouched;
        double next;
    } cases[] = {
        {{}, std::nullopt, 0, 1},
        {{1, 8, 1}, std::nullopt, 1, 2},
        {{}, 7.8, 7.8, 8},
        {{1, 999, 1}, 0, 0, 1},
        {{}, 1500, 1500, 1500},
        {{0, 999, 0.01}, 12.5, 12.5, 13.5},
        {{0, 99, 0.01}, 1500.125, 1500.125, 1500.125},
        {{-1, 1, 0.1}, 0.2, 0.2, 0.3},
    };
    auto* number = addEditable<NumericDataItem>();
    for (const auto& [range, given, untouched, next] : cases) {
        number->range = range;
        number->setData(given);
        user.tap(number);
        user.tap("OK");
        EXPECT_EQ(number->data(), untouched);

        user.tap(number);
        turn("vcNumSpinner", 1);
        user.tap("OK");
        EXPECT_EQ(number->data(), next);
    }
    EXPECT_EQ(events.size(), 2 * std::ssize(cases));
}

TEST_P(DataItemTest, AWheelTurnsByTapWheelAndKeysAndCancelChangesNothing)
{
    const ManualClock clock;
    auto* fee = addEditable<CurrencyDataItem>();
    fee->setData(12.5);
    user.tap(fee);
    EXPECT_EQ(shownOn("vcNumSpinner") + shownOn("vcFractionSpinner"), "12.50");
    turn("vcNumSpinner", 2);
    user.tap("Cancel");
    EXPECT_THAT(events, IsEmpty());

    user.tap(fee);
    user.type("120");
    user.pressKey(Qt::Key_Up);
    user.tap(user.pointOf("vcFractionSpinner") + QPoint(0, 96));
    user.wheel("vcFractionSpinner", 3);
    user.pressKey(Qt::Key_Return);
    EXPECT_EQ(fee->data(), 119.55);
    EXPECT_EQ(fee->displayText(), "AUD 119.55");
}

TEST_P(DataItemTest, ADateKeepsItsTimeOfDayAndFitsItsDayToTheMonth)
{
    const auto at = [](int month, int day, QTime time) {
        return fromDateTime(QDateTime(QDate(2027, month, day), time));
    };
    auto* date = addEditable<DateDataItem>();
    date->setData(at(1, 31, {9, 30, 15, 250}));
    user.tap(date);
    EXPECT_FALSE(user.shows("vcHour"));
    turn("vcMonth", 1);
    user.tap("OK");
    EXPECT_EQ(date->data(), at(2, 28, {9, 30, 15, 250}));
    EXPECT_TRUE(date->displayText().endsWith("28 February 2027"));

    auto* time = addEditable<DateDataItem>(DateTimeFormatter{DateTimeFormatter::None, DateTimeFormatter::Short});
    time->setData(date->data());
    user.tap(time);
    EXPECT_FALSE(user.shows("vcDay"));
    turn("vcMinute", -2);
    user.tap("OK");
    EXPECT_EQ(time->data(), at(2, 28, {9, 28}));
}

TEST_P(DataItemTest, AnEnumerationIsPickedByItsDescription)
{
    auto* gender = addEditable<EnumDataItem<GenderEnum>>(GenderEnum::comboListCategory());
    gender->setSelected(GenderEnum::FEMALE);
    user.tap(gender);
    turn("vcSelect", 2);
    user.tap("OK");
    EXPECT_EQ(gender->selected(), GenderEnum::NGS);
    EXPECT_EQ(gender->displayText(), "Non Gender Specific");

    gender->dataProvider.clear();
    user.tap(gender);
    user.pressKey(Qt::Key_Return);
    EXPECT_THAT(events, ElementsAre("dataChange"));
}

} // namespace
} // namespace tarvello
