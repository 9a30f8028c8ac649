#include "RFID/RFIDButton.h"
#include "RFID/RFIDDataItem.h"
#include "kit/dialogs/MsgBox.h"
#include "platform/events/Callbacks.h"
#include "platform/ui/TextInput.h"
#include "support/gui/Screens.h"
#include "support/gui/ScriptedTagReader.h"

#include <QApplication>

namespace tarvello {
namespace {

class TagReaderTest : public testing::Test
{
protected:
    TagReaderTest()
    {
        user.resize(PHONE_SIZE);
        row->setEditable(true);
        row->setData("OLD");
        window.addEventListener<RFIDEvent>(RFIDEvent::TAG_READ, &window,
                                           [this](RFIDEvent& event) { reads += event.uid; });
    }

    void disarmWhileEditing()
    {
        row->addEventListener(DataItemEvent::DATA_EDIT, &window, [this] { button->setActive(false); });
        row->addEventListener(DataItemEvent::DATA_EDIT_COMPLETE, &window, [this] { button->setActive(true); });
    }

    Component window;
    RFIDButton* button = addTo<RFIDButton>(columnLayout(&window), "btnRFID");
    RFIDDataItem* row = addTo<RFIDDataItem>(window.layout(), "vcChip", "Tag");
    ScreenDriver user{window, InputMode::Touch};
    QStringList reads;
};

TEST_F(TagReaderTest, AnArmedButtonPassesOnReadsWithoutWhitespaceAndDropsEmptyOnes)
{
    ScriptedTagReader reader;
    EXPECT_FALSE(user.shows("btnRFID"));
    button->setActive(true);
    button->setActive(true);
    EXPECT_TRUE(user.shows("btnRFID"));

    reader.scan("04 A1\tB2\r\n");
    reader.scan(" \r\n");
    reader.report(RFIDANE::ANE_ERROR, "FF");
    reader.report(RFIDANE::ANE_MESSAGE, "Reader ready");
    button->setActive(false);
    reader.report(RFIDANE::ANE_TAG_READ, "DISARMED");
    button->setActive(true);
    button->destroy();
    reader.scan("DESTROYED");

    EXPECT_THAT(reads, ElementsAre("04A1B2"));
    EXPECT_THAT(reader.calls, ElementsAre("create", "resume", "pause", "resume"));
}

TEST_F(TagReaderTest, TheReaderFollowsTheApplicationAndHandsOnTheTagThatBroughtItForward)
{
    ScriptedTagReader reader;
    button->setActive(true);
    reader.calls.clear();
    reader.launchTag = " 04A1 ";

    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);

    EXPECT_THAT(reader.calls, ElementsAre("pause", "resume", "newIntent"));
    EXPECT_THAT(reads, ElementsAre(" 04A1 "));
}

TEST_F(TagReaderTest, OtherDevicesGetNoCallsButTheirReadsArrive)
{
    ScriptedTagReader reader("Debian");
    button->setActive(true);
    reader.scan("04A1");
    EXPECT_THAT(reader.calls, IsEmpty());
    EXPECT_THAT(reads, ElementsAre("04A1"));
}

TEST_F(TagReaderTest, WithoutAnExtensionEachArmingIsRefusedAndTheNextTriesAgain)
{
    ScriptedTagReader reader;
    reader.present = false;
    button->setActive(true);
    button->setActive(true);
    EXPECT_EQ(user.findAll("NFC Error").size(), 2);
    EXPECT_EQ(user.find<MsgDialog>()->message(),
              "Extension Initialisation Error:0=Error:-The tag extension is missing++");
    EXPECT_FALSE(button->active() || user.shows("btnRFID"));

    reader.present = true;
    button->setActive(true);
    EXPECT_TRUE(button->active());
}

TEST_F(TagReaderTest, TheRealExtensionOpensOnAMachineWithoutAReader)
{
    button->setActive(true);
    settle();
    EXPECT_TRUE(button->active());
    EXPECT_FALSE(user.shows("NFC Error"));
}

TEST_F(TagReaderTest, ThePopUpWakesTheReaderAndKeepsTheLastReadForItself)
{
    ScriptedTagReader reader;
    button->setActive(true);
    disarmWhileEditing();

    user.tap(row);
    user.type("typed");
    reader.scan("FIRST");
    reader.scan("SECOND");
    reader.report(RFIDANE::ANE_STATUS_CHANGE, "enabled");
    EXPECT_EQ(user.find<TextInput>()->tint(), QColor(0x00FF40));
    user.tap("OK");
    reader.scan("CHECKIN");

    EXPECT_EQ(row->data(), "SECOND");
    EXPECT_THAT(reads, ElementsAre("CHECKIN"));
    EXPECT_THAT(reader.calls, ElementsAre("create", "resume", "pause", "resume", "pause", "resume"));
}

TEST_F(TagReaderTest, CancellingKeepsTheTagAndLeavesAnArmedButtonReading)
{
    ScriptedTagReader reader;
    button->setActive(true);
    user.tap(row);
    user.type("typed");
    user.tap("Cancel");
    reader.scan("CHECKIN");

    EXPECT_EQ(row->data(), "OLD");
    EXPECT_THAT(reads, ElementsAre("CHECKIN"));
}

TEST_F(TagReaderTest, AFailingChangeListenerDoesNotLeaveTheButtonDisarmed)
{
    const ScriptedTagReader reader;
    QStringList errors;
    setUncaughtErrorHandler([&](const QString& message) { errors += message; });
    disarmWhileEditing();
    row->onChange(&window, [](const QString&) { throw Error("refused"); });

    user.tap(row);
    user.pressKey(Qt::Key_Return);

    EXPECT_THAT(errors, ElementsAre("refused"));
    EXPECT_TRUE(button->active());
}

} // namespace
} // namespace tarvello
