#pragma once

#include "RFID/RFIDANE.h"
#include "platform/base/Error.h"
#include "support/Testing.h"

namespace tarvello {

/// Stands in for the tag extension while it lives. Make it before anything arms a tag button.
class ScriptedTagReader
{
public:
    explicit ScriptedTagReader(const QString& manufacturer = "Android Linux")
    {
        const auto open = [this](const QString&) { return present ? std::make_unique<Context>(*this) : nullptr; };
        RFIDANE::replaceDevice({{manufacturer, open}});
    }
    ScriptedTagReader(const ScriptedTagReader&) = delete;
    ~ScriptedTagReader() { RFIDANE::replaceDevice({}); }

    /// Holds a tag to the device. As with a real reader, nothing is read while it is paused.
    void scan(const QString& id)
    {
        settle();
        if (m_context && !m_paused)
            report(RFIDANE::ANE_TAG_READ, id);
    }

    void report(const QString& code, const QString& level)
    {
        required(m_context, "The open extension")->dispatchEvent(StatusEvent(code, level));
        settle();
    }

    bool present = true;
    OptionalText launchTag;
    QStringList calls;

private:
    struct Context : ExtensionContext
    {
        explicit Context(ScriptedTagReader& reader)
            : reader(reader)
        {
            reader.m_context = this;
        }
        ~Context() override { reader.m_context = nullptr; }

        OptionalText call(const QString& name) override
        {
            reader.calls.append(name);
            if (name == "pause" || name == "resume")
                reader.m_paused = name == "pause";
            return name == "newIntent" ? reader.launchTag : std::nullopt;
        }

        ScriptedTagReader& reader;
    };

    Context* m_context = nullptr;
    bool m_paused = false;
};

} // namespace tarvello
