#pragma once

#include "platform/base/Text.h"

namespace tarvello::ModelConstants {

// The data sources: the keys of their registry and the answers of a record's `source()`.
inline constexpr auto AMFPHP_SERVER = "Shared"_L1;
inline constexpr auto SQLITE_LOCAL_SYNC = "LocalSyncDB"_L1;
inline constexpr auto SQLITE_LOCAL_ASYNC = "Local"_L1;

inline constexpr auto LOCAL_ACCOUNT_UID = "local"_L1;
inline constexpr auto CART_DAO = "cartDAO"_L1;

inline constexpr auto DEFAULT_CURRENCY = "AUD"_L1;

// What every proxy says: an error for the user, and the words that follow an entity's plural.
inline constexpr auto APP_ERROR = "applicationerror"_L1;
inline constexpr auto REFRESHED = "refreshed"_L1;
inline constexpr auto SAVED = "saved"_L1;
inline constexpr auto DELETED = "deleted"_L1;

} // namespace tarvello::ModelConstants
