/*
 * Offers the style modules below the packaged folder in a file browser and applies the chosen one
 * at once. A double-tap passes the path to loadModule, while the button below returns to the
 * standard look. The mark in the browser is moved along with each successful load or unload, so it
 * shows the module in use.
 */
#include "views/component/ManageThemeViewVC.h"

#include "kit/dialogs/MsgBox.h"
#include "platform/base/Folders.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/StyleModule.h"
#include "platform/ui/ViewNavigator.h"
#include "views/classes/FileBrowser.h"

namespace tarvello {

ManageThemeViewVC::ManageThemeViewVC()
    : View("Manage Theme")
{
    setTabBarVisible(false);
    auto* btnBack = addTo<Button>(navigationContent(), "btnBack", Button::Kind::HeaderIcon, "Back", "arrow_back");
    auto* btnGoUp =
        addTo<Button>(actionContent(), "btnGoUp", Button::Kind::HeaderIcon, "Parent folder", "drive_folder_upload");
    // Stays disabled until the browser's first CHANGE, after which it follows atRoot.
    btnGoUp->setEnabled(false);

    auto* pane = addTo<ScrollPane>(content(), {});
    pane->setMaximumContentWidth(Metrics::FORM_WIDTH);
    pane->add<Label>("lbHint", "Double-tap a theme to use it.");
    m_browser = pane->add<FileBrowser>("themeBrowser", Folders::packaged());
    auto* btnUnload = pane->add<Button>("btnUnload", Button::Kind::Filled, "Use the standard theme");

    m_browser->fileChosen = [this](const QString& path) { loadModule(path); };
    m_browser->addEventListener(FileBrowser::CHANGE, this,
                                [this, btnGoUp] { btnGoUp->setEnabled(!m_browser->atRoot()); });
    btnBack->addEventListener(Button::CLICK, this, [this] { navigator()->popView(); });
    btnGoUp->addEventListener(Button::CLICK, m_browser, &FileBrowser::goUp);
    btnUnload->addEventListener(Button::CLICK, this, [this] {
        StyleModule::unload();
        m_browser->setMarkedFile({});
    });
}

// The mark moves only after a successful load. A file that fails leaves it where it was, and the
// message gives the file name without its folder.
void ManageThemeViewVC::loadModule(const QString& path)
{
    if (StyleModule::load(path))
        m_browser->setMarkedFile(path);
    else
        MsgBox::ShowMsgBox("Error", QFileInfo(path).fileName() + " could not be loaded as a theme.");
}

} // namespace tarvello
