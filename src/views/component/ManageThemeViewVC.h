#pragma once

#include "platform/ui/View.h"

namespace tarvello {

class FileBrowser;

/// Browses the packaged directory, and restyles the application from a style module chosen there.
class ManageThemeViewVC : public View
{
public:
    static constexpr auto NAME = "ManageThemeViewVC"_L1;

    ManageThemeViewVC();

private:
    void loadModule(const QString& path);

    FileBrowser* m_browser;
};

} // namespace tarvello
