#pragma once

#include "model/delegate/SelectDelegate.h"
#include "model/delegate/UpdateDelegate.h"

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
class AMFPHPUpdateDelegate : public UpdateDelegate
{
public:
    using UpdateDelegate::UpdateDelegate;

private:
    void send(std::vector<Statement> calls) override;
    bool informsDefault() const override { return true; }
    void sendNext();
    void replied(const AmfValue& reply);
    bool takeVersions(const AmfValue& reply) const;

    std::vector<Statement> m_calls;
    size_t m_sent = 0;
    AmfList m_results;
};

} // namespace tarvello
