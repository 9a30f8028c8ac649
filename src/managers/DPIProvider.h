#pragma once

namespace tarvello::DPIProvider {

/// The density class in which the screens' lengths are written. Qt scales them to the device.
inline constexpr int APPLICATION_DPI = 160;

/// The density class of a screen with that many dots per inch.
constexpr int runtimeDPI(double density)
{
    if (density <= 140)
        return 120;
    if (density < 200)
        return 160;
    if (density <= 280)
        return 240;
    if (density <= 400)
        return 320;
    return density <= 560 ? 480 : 640;
}

} // namespace tarvello::DPIProvider
