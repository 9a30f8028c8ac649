#include "kit/dialogs/AlertPopUp.h"
#include "kit/dialogs/MsgBox.h"
#include "platform/ui/TextInput.h"
#include "support/gui/Screens.h"

namespace tarvello {
namespace {

class DialogsTest : public testing::TestWithParam<InputMode>
{
protected:
    DialogsTest() { user.resize(PHONE_SIZE); }

    AlertPopUp* ask(QWidget* owner)
    {
        auto* alert = new AlertPopUp("Warning", "Delete this race?");
        alert->setShowAgain(true);
        alert->addEventListener<PopUpEvent>(PopUpEvent::CLOSE, &window, [this, alert](const PopUpEvent& event) {
            answers.append(QString(event.commit ? "yes" : "no") + (alert->vcShowAgain()->selected() ? " ticked" : ""));
        });
        alert->open(owner);
        return alert;
    }

    Component window;
    TextInput* input = addTo<TextInput>(columnLayout(&window), "input");
    ScreenDriver user{window, GetParam()};
    QStringList answers;
};
BY_MOUSE_AND_TOUCH(DialogsTest);

TEST_P(DialogsTest, AConfirmationAnswersOnceByButtonOrKey)
{
    ask(&window);
    user.tap("OK");
    ask(&window);
    user.tap("vcShowAgain");
    user.tap("Cancel");
    ask(&window);
    user.pressKey(Qt::Key_Return);
    ask(&window);
    user.pressKey(Qt::Key_Escape);
    ask(&window);
    user.pressKey(Qt::Key_Tab);
    user.type(" ");
    user.pressKey(Qt::Key_Tab);
    user.pressKey(Qt::Key_Return);

    EXPECT_THAT(answers, ElementsAre("yes", "no ticked", "yes", "no", "no ticked"));
    EXPECT_THAT(window.findChildren<QWidget*>("btnPopUpConfirm"), IsEmpty());
}

TEST_P(DialogsTest, NothingUnderTheVeilTakesInputAndTheFocusComesBack)
{
    user.fill(input, "a");
    ask(&window);
    user.tap(QPoint(3, user.pointOf(input).y()));
    input->setFocus();
    for (int stop = 0; stop < 4; ++stop) {
        user.type("x");
        user.pressKey(Qt::Key_Tab);
    }
    user.pressKey(Qt::Key_Escape);
    user.type("b");
    EXPECT_EQ(input->text(), "ab");
}

TEST_P(DialogsTest, MessagesStackOverAConfirmationAndCloseOneByOne)
{
    ask(&window);
    MsgBox::ShowMsgBox("First", "one");
    MsgBox::ShowMsgBox("Second", "two");

    user.tap("OK");
    EXPECT_EQ(user.find<MsgDialog>()->message(), "one");
    user.pressKey(Qt::Key_Return);
    EXPECT_THAT(answers, IsEmpty());
    user.pressKey(Qt::Key_Return);
    EXPECT_THAT(answers, ElementsAre("yes"));
}

TEST_P(DialogsTest, ADoubleTapDoesNotAnswerTheQuestionThatItRaises)
{
    auto* remove = addTo<Button>(window.layout(), "delete", Button::Kind::Danger, "Delete");
    remove->setFixedHeight(700);
    remove->addEventListener(Button::CLICK, &window, [this] { ask(&window); });
    user.tap(remove);
    const QPoint confirm = user.pointOf("OK");
    user.tap("Cancel");

    user.doubleTap(confirm);
    EXPECT_TRUE(user.shows("OK"));
    EXPECT_THAT(answers, ElementsAre("no"));
}

TEST_P(DialogsTest, ALongMessageScrollsInALowWindow)
{
    user.resize(PHONE_SIZE.transposed());
    MsgBox::ShowMsgBox("Error", QString("A very long text. ").repeated(100));
    const QWidget* text = user.find("messageLabel");
    const int top = text->mapTo(&window, QPoint()).y();
    user.drag(QPoint(400, 250), QPoint(400, 150));
    EXPECT_LT(text->mapTo(&window, QPoint()).y(), top);
    user.screenshot("forms-long-message");
    user.tap("OK");
    EXPECT_FALSE(user.shows("messageLabel"));
}

TEST_P(DialogsTest, AQuestionIsCancelledWhenItsOwnerGoes)
{
    ask(input);
    delete input;
    settle();
    EXPECT_THAT(answers, ElementsAre("no"));
    EXPECT_FALSE(user.shows("OK"));
}

} // namespace
} // namespace tarvello
