#pragma once

#include <QStringList>

/// The statements that erase local rows together with all that is beneath them, in the order they must run.
///
/// Each function takes the condition that picks the rows. Like every statement made from it, it holds exactly one "?".
namespace tarvello::Cascades {

QStringList clubs(const QString& condition);
QStringList competitors(const QString& condition);
QStringList meets(const QString& condition);

/// An entry takes with it every entrant of which it is a member, a team whole.
QStringList meetCompetitors(const QString& condition);

/// The entrants stay, out of reach of any fetch.
QStringList meetEvents(const QString& condition);
QStringList entrants(const QString& condition);
QStringList rounds(const QString& condition);

/// The results stay in their round, undrawn.
QStringList races(const QString& condition);
QStringList results(const QString& condition);

} // namespace tarvello::Cascades
