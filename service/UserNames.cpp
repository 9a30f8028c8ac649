/*
 * Brings typed names to one form for storing, and to a looser key for telling look-alikes apart.
 * `checkedNew` normalises before it tests anything and compares by key, while `find` looks for the
 * name itself. Nothing is written here, so a name is not taken until it is stored.
 */
#include "service/UserNames.h"

#include "service/Refusal.h"

#include <algorithm>

namespace tarvello::UserNames {
namespace {

bool isHidden(char32_t letter)
{
    switch (QChar::category(letter)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString normalised(const QString& typed)
{
    return typed.normalized(QString::NormalizationForm_KC).trimmed();
}

} // namespace

QString checkedNew(Sql& sql, const QString& typed)
{
    const QString name = normalised(typed);
    // Counts UTF-16 units after normalising: an emoji beyond U+FFFF counts as two.
    if (name.isEmpty() || name.size() > MAX_LENGTH)
        throw Refusal(Refusal::BAD_CALL, u"The user name must have 1 to %1 characters."_s.arg(MAX_LENGTH));
    if (std::ranges::any_of(name.toUcs4(), isHidden))
        throw Refusal(Refusal::BAD_CALL, "The user name must not hold invisible or control characters.");

    // Older names may hold what new ones may not, so they are compared as their keys.
    const QString wanted = key(name);
    for (const AmfList& row : sql.query("SELECT name FROM user")) {
        if (key(row[0].toText()) == wanted)
            throw Refusal(Refusal::CONFLICT, "This user name is already taken.");
    }
    return name;
}

std::optional<QString> find(Sql& sql, const QString& typed)
{
    // The second form finds older names that were stored without NFKC. If both exist, the
    // normalised one wins, as `name = ?1` gives 1 for it and 0 for the other.
    const AmfValue uid = sql.value("SELECT uid FROM user WHERE name IN (?1, ?2) ORDER BY name = ?1 DESC LIMIT 1",
                                   {normalised(typed), typed.trimmed()});
    return uid.isNull() ? std::nullopt : std::optional(uid.toText());
}

QString key(const QString& typed)
{
    QString visible;
    for (const char32_t letter : normalised(typed).toUcs4()) {
        if (!isHidden(letter))
            visible.append(QString::fromUcs4(&letter, 1));
    }
    // Trimmed again, since dropping a zero-width space at either end can bare an ordinary space
    // behind it.
    return visible.trimmed().toCaseFolded();
}

} // namespace tarvello::UserNames
