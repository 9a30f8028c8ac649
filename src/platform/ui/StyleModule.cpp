/*
 * Reads a colour table out of a compiled resource file and puts it in force as the application's
 * theme. load checks the path, colorsIn mounts the file just long enough to read it, and themeOf
 * accepts the table whole or not at all, so Theme::apply is reached only with a complete result.
 */
#include "platform/ui/StyleModule.h"

#include "platform/base/Folders.h"
#include "platform/ui/Theme.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>

namespace tarvello::StyleModule {
namespace {

QJsonObject colorsIn(const QString& path)
{
    const QString root = "/styleModule";
    if (!QResource::registerResource(path, root))
        return {};
    // The guard is declared before the file, so the file is closed by the time the resource is
    // unregistered.
    const auto unregister = qScopeGuard([&] { QResource::unregisterResource(path, root); });
    QFile file(":" + root + "/theme.json");
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

std::optional<Theme> themeOf(const QJsonObject& colors)
{
    static const QHash<QString, QColor Theme::*> members{
        {"header", &Theme::header},       {"onHeader", &Theme::onHeader},
        {"accent", &Theme::accent},       {"onAccent", &Theme::onAccent},
        {"danger", &Theme::danger},       {"onDanger", &Theme::onDanger},
        {"text", &Theme::text},           {"secondText", &Theme::secondText},
        {"page", &Theme::page},           {"card", &Theme::card},
        {"field", &Theme::field},         {"divider", &Theme::divider},
        {"selection", &Theme::selection}, {"veil", &Theme::veil},
    };
    // Starts from the standard colours, not those in force, so a module that names a few does not
    // inherit the rest from the module before it.
    Theme theme;
    for (const QString& name : colors.keys()) {
        const QColor color = QColor::fromString(colors[name].toString());
        if (!members.contains(name) || !color.isValid())
            return std::nullopt;
        theme.*members[name] = color;
    }
    // An unreadable resource or file arrives as an empty object and is refused here.
    return colors.isEmpty() ? std::nullopt : std::optional(theme);
}

} // namespace

bool load(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString top = QFileInfo(Folders::packaged()).canonicalFilePath();
    // The slash keeps out a sibling whose name merely begins the same, as "styles-old" does beside
    // "styles". An empty `top` would leave "/" as the prefix, which any absolute path has.
    if (top.isEmpty() || !file.startsWith(top + '/'))
        return false;
    const std::optional<Theme> theme = themeOf(colorsIn(file));
    if (theme)
        Theme::apply(*theme);
    return theme.has_value();
}

void unload()
{
    Theme::apply({});
}

} // namespace tarvello::StyleModule
