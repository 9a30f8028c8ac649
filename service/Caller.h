#pragma once

#include "service/Record.h"
#include "service/Refusal.h"

#include <array>
#include <optional>

namespace tarvello {

/// A profile that a user holds on one meet of an account, or on the whole account when `meet` is "".
struct Role
{
    static constexpr auto ADMINISTRATOR = "Administrator"_L1;
    static constexpr auto ATHLETE = "Athlete"_L1;
    static constexpr std::array PROFILES{ADMINISTRATOR,    "ChiefReferee"_L1, "ChiefMarshal"_L1,
                                         "Referee"_L1,     "Marshal"_L1,      "Starter"_L1,
                                         "FinishJudge"_L1, "TeamManager"_L1,  ATHLETE};

    QString account;
    QString meet;
    QString profile;
};

/// Who is calling, and what they may do. Rights are always asked of a stored record, never of what a request claims.
struct Caller
{
    /// "" for the public.
    QString user;

    /// The request carried a token that is unknown or has expired.
    bool lapsed = false;

    /// Where the caller's new clubs and competitors go; "" without any role.
    QString account;
    std::vector<Role> roles;

    /// When the caller last logged in or gained a role. A list fetched before then may have left rows out.
    qint64 rightsStamp = 0;

    /// What the request has read, by the records that its fetches named: the caller is an official of what it reads
    /// when it may change each of them, and is then answered ahead of the public's reads.
    mutable bool readWhatItMayChange = false;
    mutable bool readWhatItMayNotChange = false;

    bool hasRole(const QString& account, const QString& meet = {}) const;
    bool administers(const QString& account, const QString& meet = {}) const;
    bool mayWrite(const Record& record) const;
    bool mayReadMeet(const Record& meet) const;

    void requireLogin() const;

    /// Counts what a fetch named as read: a record of `meet` in `account`, or the account's own records when `meet`
    /// is "".
    void noteRead(const QString& account, const QString& meet) const;
    /// Whether it has read as an official; unset when it has read nothing that a fetch named.
    std::optional<bool> readAsOfficial() const;
};

} // namespace tarvello
