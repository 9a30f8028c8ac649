#pragma once

#include "model/delegate/SelectDelegate.h"
#include "model/delegate/UpdateDelegate.h"
#include "model/delegate/WritesUnderWay.h"

namespace tarvello {

/// Makes one remote call and hands on its reply as it came.
class AMFPHPSelectDelegate : public SelectDelegate
{
public:
    using SelectDelegate::SelectDelegate;

private:
    void send(Statement call) override;
};

/// Makes remote calls one after another. A reply that is a positive whole number becomes the entity's version, and one
/// that names records by their uids gives each of them, and the entity, its version; the others make up the result.
/// A write of whole records waits while the device's other writes of any of them are under way, and then carries the
/// versions that their answers gave.
class AMFPHPUpdateDelegate : public UpdateDelegate
{
public:
    using UpdateDelegate::UpdateDelegate;

private:
    void send(std::vector<Statement> calls) override;
    bool informsDefault() const override { return true; }
    void sendNext();
    void replied(const AmfValue& reply);
    bool takeVersions(const AmfValue& reply);
    void takeVersion(const Ref<BaseVO>& record, quint32 version);
    AmfValue withVersions(const AmfValue& value);

    std::vector<Statement> m_calls;
    size_t m_sent = 0;
    AmfList m_results;
    WritesUnderWay::Place m_place;

    /// The records whose versions the answers may give, and the whole ones among them.
    QSet<QString> m_holds;
    QSet<QString> m_needs;

    /// The versions that the call under way carries, by uid.
    QHash<QString, quint32> m_carried;
};

} // namespace tarvello
