#pragma once

#include "platform/base/Ref.h"
#include "platform/base/Text.h"

namespace tarvello {

class ImageCache;

/// The settings of the run. There is no file: start-up assigns the fields before the data sources are built.
struct ConfigManager
{
    static constexpr auto NAME = "ConfigManager"_L1;

    static ConfigManager& getInstance()
    {
        static ConfigManager instance;
        return instance;
    }

    /// The two halves are joined as they stand, so the address has "//" after the host.
    QString endpoint() const { return SERVER_NAME + SERVER_ADDRESS; }

    QString DB_FILENAME = "Tarvello.db";
    QString CACHE_FILENAME = "cache_Tarvello.db";
    QString SERVER_NAME = "http://127.0.0.1:8470/";
    QString SERVER_ADDRESS = "/Services/index.php";
    QString SERVER_VERSION = "v1/";
    QString CLUB_IMAGE_URL = SERVER_NAME;

    // Which data sources are built.
    bool SQLiteSync = false;
    bool SQLiteASync = false;
    bool AMFPHP = true;

    // Whether list screens refresh when idle, and which sources a refresh reloads.
    bool Auto_Refresh = true;
    bool SQLiteSync_Auto_Refresh = false;
    bool SQLiteASync_Auto_Refresh = false;
    bool AMFPHP_Auto_Refresh = true;
    int Auto_Refresh_Time = 300'000; ///< Milliseconds.

    bool SQLiteDBEncyption = false;
    QString SQLiteDBPassword = "7QuartzHollow5x7";

    /// The customer record at the card-payment gateway for a user who has none.
    QString paymentCustomerId = "xq_Hb7Tn4Wm2Pr9Ls8";

    /// Shared by all screens. The application object creates it, since pictures need a GUI.
    Ref<ImageCache> clubImageCache;
};

} // namespace tarvello
