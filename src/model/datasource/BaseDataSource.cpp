/*
 * Holds the name and version of a source and turns its outcomes into dispatched events, whose
 * error form names no entity.
 */
#include "model/datasource/BaseDataSource.h"

namespace tarvello {

BaseDataSource::BaseDataSource(QString name, QString version)
    : m_name(std::move(name))
    , m_version(std::move(version))
{
}

void BaseDataSource::sendEvent(const QString& type)
{
    dispatchEvent(ModelEvent(type));
}

void BaseDataSource::sendErrorEvent(const QString& type, const QString& code, const QString& message)
{
    dispatchEvent(ModelErrorEvent(type, nullptr, code, message));
}

} // namespace tarvello
