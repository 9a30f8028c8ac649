#pragma once

#include "platform/base/Text.h"

#include <stdexcept>

namespace tarvello {

/// A failure whose message is fit to be shown to the user.
class Error : public std::runtime_error
{
public:
    static constexpr auto NAME = "Error"_L1;

    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

inline QString messageOf(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

/// Answers `pointer`, or raises "<what> is missing" where going on would dereference nothing.
template <class Pointer>
Pointer required(Pointer pointer, const char* what)
{
    if (!pointer)
        throw Error(QString::fromUtf8(what) + " is missing");
    return pointer;
}

} // namespace tarvello
