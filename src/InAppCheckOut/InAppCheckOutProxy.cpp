/*
 * Hands out the payment bridge through an unowned pointer, so `replace(nullptr)` must run before a
 * replacement is destroyed.
 */
#include "InAppCheckOut/InAppCheckOutProxy.h"

namespace tarvello {
namespace {

InAppCheckOutProxy* replacement = nullptr;

} // namespace

InAppCheckOutProxy& InAppCheckOutProxy::getInstance()
{
    static InAppCheckOutProxy inert;
    return replacement ? *replacement : inert;
}

void InAppCheckOutProxy::replace(InAppCheckOutProxy* bridge)
{
    replacement = bridge;
}

} // namespace tarvello
