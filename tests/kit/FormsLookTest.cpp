/*
 * Shows the kit's controls in one window and checks in each style and size that they fit, are
 * large enough to touch and have legible colours. The function gallery puts together three pages,
 * and the look test leafs through them, opening pop-ups on the way; its lambda takes a picture,
 * measures the controls and closes what is open. The loaded style is shared by the whole process,
 * so each test that loads one has to unload it. A last test covers which files are accepted as a
 * style at all.
 */
#include "RFID/RFIDButton.h"
#include "RFID/RFIDDataItem.h"
#include "enum/GenderEnum.h"
#include "kit/components/ButtonGroupDataItem.h"
#include "kit/components/CurrencyDataItem.h"
#include "kit/components/DateDataItem.h"
#include "kit/components/EnumDataItem.h"
#include "kit/components/LabelDataItem.h"
#include "kit/components/MiniCartView.h"
#include "kit/components/NumericDataItem.h"
#include "kit/components/ProgressBar.h"
#include "kit/components/TextDataItem.h"
#include "kit/components/ToggleDataItem.h"
#include "kit/containers/PageControl.h"
#include "kit/containers/VRXTabbedViewNavigator.h"
#include "kit/dialogs/AlertPopUp.h"
#include "kit/dialogs/MsgBox.h"
#include "kit/dialogs/SelectFieldCalloutContainer.h"
#include "meetmodel/model/enum/MeetEventStatusEnum.h"
#include "platform/base/Folders.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/Label.h"
#include "platform/ui/StyleModule.h"
#include "platform/ui/TextInput.h"
#include "support/gui/SampleList.h"
#include "support/gui/ScriptedTagReader.h"

#include <QFile>

namespace tarvello {
namespace {

using Kind = Button::Kind;

// "Dark" gives the packaged directory followed by "/styles/Dark.rcc". The directory is read at the
// time of the call, so the answer changes with setPackaged.
QString modulePath(const QString& style)
{
    return Folders::packaged() + "/styles/" + style + ".rcc";
}

// The names given here are those by which the look test taps the rows, so both have to change
// together.
void addRows(Card* card)
{
    card->add<TextDataItem>("text", "Event name")->setData("Open Beach Sprint");
    card->add<LabelDataItem>("label", "Club")->setData("The Northern Beaches and Harbour Surf Life Saving Club");
    card->add<ToggleDataItem>("toggle", "Open to the public")->setData(true);
    card->add<DateDataItem>("date", "Meet date");
    card->add<DateDataItem>("dateTime", "Start",
                            DateTimeFormatter{DateTimeFormatter::Medium, DateTimeFormatter::Short});
    card->add<NumericDataItem>("number", "Preferred starters")->setData(8);
    card->add<CurrencyDataItem>("money", "Entry fee")->setData(12.5);
    card->add<EnumDataItem<GenderEnum>>("enum", "Gender", GenderEnum::comboListCategory())
        ->setSelected(GenderEnum::FEMALE);
    card->add<RFIDDataItem>("tag", "Tag")->setData("04A1B2C3");
    // The cast is unchecked, so every direct child of the card must be a DataItem at this point.
    // Rows added further down are not reached and keep the look of a row that is not being edited.
    for (QWidget* row : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        static_cast<DataItem*>(row)->setEditable(true);

    card->add<NumericDataItem>({}, "Finishing position");
    auto* members = card->add<ButtonGroupDataItem>({}, "Team members");
    members->setShowAdd(true);
    members->setShowRemove(true);
}

void addControls(ScrollPane* page)
{
    // Keeps the controls from stretching over the full width of a wide window.
    page->setMaximumContentWidth(480);
    page->add<TextInput>({}, "Filter", "search");
    auto* password = page->add<TextInput>({}, "Password");
    password->setDisplayAsPassword(true);
    password->setText("secret");
    page->add<CheckBox>({}, "Include all")->setSelected(true);
    page->addCard()->add<ToggleDataItem>({}, "Fee waived")->setEditable(true);
    page->add<ProgressBar>({})->setComplete(0.4);
    page->add<BusyIndicator>({});
    // Three copies make the note long enough to need more than one line.
    page->add<Label>({}, QString("A longer note wraps onto further lines. ").repeated(3))->setWordWrap(true);
    page->add<Button>({}, Kind::Filled, "Start race", "play_arrow");
    page->add<Button>({}, Kind::Danger, "Recreate database");
    page->add<Button>({}, Kind::Plain, "Themes");
    page->add<Button>({}, Kind::Filled, "Disabled")->setEnabled(false);
}

/// Rows in the colours of each status, with their check boxes, figures, menus and drag handles.
void addList(ViewListItem* page)
{
    const Ref<RecordList> source = sampleRows({"Ada Okafor", "Linh Tran", "Sam O'Connor-Whitfield", "Mia Rossi"});
    // One status for each of the four rows. The array, the names above and the bound of the loop
    // have to keep the same length.
    const MeetEventStatusEnum statuses[] = {MeetEventStatusEnum::READY, MeetEventStatusEnum::RUNNING,
                                            MeetEventStatusEnum::HOLD, MeetEventStatusEnum::COMPLETED};
    // Index 2, for example, gets the long club name, lane 3, the status HOLD and a tick. The ticks
    // alternate, so both states of the box are in the picture.
    for (int index = 0; index < 4; ++index) {
        const auto row = as<SampleRow>(source->items().at(index));
        row->club = index == 2 ? "The Northern Beaches and Harbour Surf Life Saving Club" : "Bayside";
        row->lane = index + 1;
        row->status = statuses[index];
        row->checkedIn = index % 2 == 0;
    }
    // The menu entries do nothing, as only their look matters here. The check box does flip its
    // record, since the row reads its state back from there.
    auto* list =
        page->add<MyList>("list", RowKind{.messageFunction = &SampleRow::club,
                                          .trailingFigures = {{"Lane", &SampleRow::lane}},
                                          .statusFunction = &SampleRow::status,
                                          .checkBoxFunction = &SampleRow::checkedIn,
                                          .checkBoxChanged = [](SampleRow& row) { row.checkedIn = !row.checkedIn; },
                                          .menuBar = {{"Lock", "lock", [](const SampleRow&) {}},
                                                      ContextMenuButton::remove([](const SampleRow&) {}, true),
                                                      ContextMenuButton::cancel()}});
    list->setDragEnabled(true);
    list->setData(source);
}

// Passed to the navigators as a function and not as a finished view, so each tab can build its
// own.
View* gallery()
{
    auto* view = new View("Open Beach Sprint - Round 1");
    view->viewMenuItems = {{"Home", "home"}, {"Options", "settings"}, {"Login", "person"}, {"Logout", "exit_to_app"}};
    auto* menu = addTo<Button>(view->navigationContent(), "menu", Kind::HeaderIcon, "Menu", "menu");
    // The pointers are captured by value, because the local variables are gone by the time of a
    // click.
    menu->addEventListener(Button::CLICK, view, [=] { view->openMenu(menu); });
    addTo<MiniCartView>(view->actionContent(), "cart")->setTotalItemCount(3);
    addTo<RFIDButton>(view->actionContent(), {})->setActive(true);
    addTo<Button>(view->actionContent(), {}, Kind::HeaderFilled, "Done");

    auto* pages = addTo<ViewList>(view->content(), {});
    addRows(pages->addPage({}, "Rows")->addCard());
    addControls(pages->addPage({}, "Controls"));
    addList(pages->addPage({}, "List"));
    // Comes after the pages, which it needs in order to turn them. The look test taps its "Next
    // page".
    addTo<PageControl>(view->content(), {}, pages);
    return view;
}

class FormsLookTest : public testing::TestWithParam<std::tuple<const char*, QSize>>
{
    // Runs after a failed assertion too, so a style never carries over into the next test.
    void TearDown() override { StyleModule::unload(); }
};
// Three styles by two sizes make six runs.
INSTANTIATE_TEST_SUITE_P(, FormsLookTest,
                         testing::Combine(testing::Values("Standard", "Dark", "Sunlight"),
                                          testing::Values(PHONE_SIZE, TABLET_SIZE)));

/// Also takes the pictures by which the look is judged; see `ScreenDriver::screenshot`.
TEST_P(FormsLookTest, EveryControlIsRestyledFitsTheWindowAndIsLargeEnoughToTouch)
{
    const QString style = std::get<0>(GetParam());
    const QSize size = std::get<1>(GetParam());
    // Declared ahead of the window and therefore destroyed after it, so the reader is there for as
    // long as the tag controls are.
    const ScriptedTagReader reader;
    VRXTabbedViewNavigator window;
    window.addNavigator(new ViewNavigator(gallery, {}, "Open Beach Sprint - Round 1"));
    window.addNavigator(new ViewNavigator(gallery, {}, "Meets"));
    window.resize(size);
    ScreenDriver user(window);
    // The module is loaded when the controls already exist, which puts their restyling to the
    // test. "Standard" is the look without a module, so nothing is loaded for it.
    ASSERT_TRUE(style == "Standard" || StyleModule::load(modulePath(style)));

    // The picture and the measurements come before the Escape, which closes the pop-up on show so
    // that the next control can be reached. The style, the width and the name go into the
    // picture's name, which keeps the runs apart.
    const auto look = [&](const QString& name) {
        const QImage picture = user.screenshot(QString("forms-%1-%2-%3").arg(style).arg(size.width()).arg(name));
        for (const Pressable* control : user.findAll<Pressable>()) {
            SCOPED_TRACE((name + ": " + control->accessibleName()).toStdString());
            // The smaller side counts: a wide but flat button fails.
            EXPECT_GE(std::min(control->width(), control->height()), Metrics::TOUCH_TARGET);
            // The position is converted to the window's coordinates, so a control inside a pop-up
            // or a card is held to the same bounds.
            EXPECT_TRUE(window.rect().contains(QRect(control->mapTo(&window, QPoint()), control->size())));
        }
        user.pressKey(Qt::Key_Escape);
        return picture;
    };

    // A pixel in the corner belongs to the header, so its colour tells whether the theme in force
    // was really painted.
    EXPECT_EQ(look("rows").pixelColor(1, 1), Theme::current().header);
    for (const QString control : {"text", "date", "dateTime", "number", "money", "enum", "tag", "menu"}) {
        user.tap(control);
        look(control);
    }
    user.tap("Next page");
    look("controls");
    user.tap("Next page");
    look("list");
    // The pages were turned to the list just before, so its row can be reached to open the menu.
    ListDriver(user, user.find<MyList>()).openMenu("Linh Tran");
    look("list-menu");

    auto* alert = new AlertPopUp("Confirmation", "Two starters have not checked in. Start the race without them?");
    alert->setShowAgain(true);
    alert->open(&window);
    look("alert");
    MsgBox::ShowMsgBox("ApplicationMediator:Logout Success Notificationr", "User has been logged Off");
    look("message");
    (new SelectFieldCalloutContainer({{"Meet Date"}, {"Meet Name"}, {"Status"}}, "Meet Name"))->open(user.find("cart"));
    look("sort");
}

TEST(StyleModuleTest, TextIsLegibleInEveryStyle)
{
    // Standard has to come first, as it is measured before any module is loaded. The other two are
    // loaded one over the other, with a single unload at the end. Sunlight is held to a stricter
    // ratio than the others.
    for (const auto& [style, least] : {std::pair("Standard", 4.5), {"Dark", 4.5}, {"Sunlight", 7.0}}) {
        SCOPED_TRACE(style);
        // Comparing with a Latin-1 string compares the text; two plain literals would compare
        // their addresses.
        ASSERT_TRUE(style == "Standard"_L1 || StyleModule::load(modulePath(style)));
        const Theme& theme = Theme::current();
        // Each of the four inks must be legible on each of the four grounds, which makes 16 pairs.
        // The three colours checked below are only used on their own ground.
        for (const QColor& ground : {theme.page, theme.card, theme.field, theme.selection}) {
            for (const QColor& ink : {theme.text, theme.secondText, theme.accent, theme.danger})
                EXPECT_GE(contrastRatio(ink, ground), least);
        }
        EXPECT_GE(contrastRatio(theme.onHeader, theme.header), least);
        EXPECT_GE(contrastRatio(theme.onAccent, theme.accent), least);
        EXPECT_GE(contrastRatio(theme.onDanger, theme.danger), least);
    }
    StyleModule::unload();
}

TEST(StyleModuleTest, OnlyAModuleInsideThePackagedDirectoryIsLoaded)
{
    // Must be worked out before the packaged directory is changed, or it would point into the
    // documents.
    const QString dark = modulePath("Dark");
    const QString inside = Folders::documents();
    Folders::setPackaged(inside);
    // Both copies are the same valid module, so only where they lie can explain that one is
    // refused and the other loaded.
    QFile::copy(dark, inside + "/../outside.rcc");
    QFile::copy(dark, inside + "/inside.rcc");
    QFile notes(inside + "/notes.txt");
    // The file stays open during the test, so the flush is needed for its text to be on disk when
    // the load is tried.
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("Not a style module, only some notes.") > 0
                && notes.flush());

    // One path starts inside the directory but climbs out of it, one names a file that is no
    // module, and one names nothing.
    for (const QString name : {"/../outside.rcc", "/notes.txt", "/missing.rcc"})
        EXPECT_FALSE(StyleModule::load(inside + name));
    // A refused load must leave the theme as it was, which is the default one, since no style is
    // loaded yet.
    EXPECT_EQ(Theme::current().page, Theme().page);
    EXPECT_TRUE(StyleModule::load(inside + "/inside.rcc"));
    EXPECT_NE(Theme::current().page, Theme().page);

    // The style and the directory are shared by the process, so both are put back for the tests
    // that follow.
    StyleModule::unload();
    Folders::setPackaged({});
}

} // namespace
} // namespace tarvello
