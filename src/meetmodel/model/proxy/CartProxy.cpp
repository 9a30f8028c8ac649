/*
 * Holds the one cart, keeps its amount in step with its lines and takes it through payment.
 * Changes to the lines end in linesChanged(), which sums the amount and then notifies. For a
 * payment, a client token is requested first and arrives in processSelect(); the sale's answer
 * arrives in processUpdate(), where a receipt empties the cart. The proxy also listens to the DAOs
 * behind the entries, so that lines of deleted entries drop out.
 */
#include "meetmodel/model/proxy/CartProxy.h"

#include "meetmodel/controller/constant/ModelNotifications.h"
#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "model/constants/ModelConstants.h"
#include "platform/events/Callbacks.h"

namespace tarvello {
namespace {

/// Those whose answers can mean that an entry is gone.
constexpr std::array ENTRY_DAOS{TarvelloModelConstants::MEET_COMPETITOR_DAO, TarvelloModelConstants::MEET_DAO,
                                TarvelloModelConstants::COMPETITOR_DAO};

} // namespace

CartProxy::CartProxy()
    : DAOProxy(NAME, {}, ModelConstants::CART_DAO)
{
}

double CartProxy::totalAmount() const
{
    double total = 0;
    for (const auto& line : lines())
        total += line->cartItemSubTotal();
    return total;
}

void CartProxy::addItem(const Ref<ICartItem>& line)
{
    m_cart->addToCart(line);
    m_cartSettled = false;
    linesChanged();
}

void CartProxy::removeItem(const Ref<ICartItem>& line)
{
    m_cart->removeFromCart(line);
    m_cartSettled = false;
    linesChanged();
}

void CartProxy::changeQty(int value, const Ref<ICartItem>& line)
{
    // The sum is taken in 64 bits so that it cannot overflow before it is clamped. A quantity of 3
    // changed by -5 gives -2 and is stored as 1; one at the int maximum changed by 1 stays there.
    const qint64 quantity = qint64(required(line, "The cart line")->cartItemQty()) + value;
    line->setCartItemQty(int(std::clamp<qint64>(quantity, 1, std::numeric_limits<int>::max())));
    linesChanged();
}

void CartProxy::empty()
{
    // lines() returns a list by value, so the loop runs over its own list while the cart shrinks.
    // The change is announced once, after the last line.
    for (const auto& line : lines())
        m_cart->removeFromCart(line);
    linesChanged();
}

void CartProxy::setCartSettled(bool settled)
{
    // The flag is set before empty() sends its notification, so a listener that asks cartSettled()
    // then already reads true.
    m_cartSettled = settled;
    if (settled)
        empty();
}

void CartProxy::generateClientToken(const OptionalText& clientId)
{
    dropDeletedLines();
    attempt("generateClientToken", [&] { cartDAO().generateClientToken(m_cart, clientId.value_or("")); });
}

void CartProxy::submitSale()
{
    // Entries may have gone since the last change, and the sale must not charge for them. If this
    // leaves no lines, cartDAO() throws and the attempt fails.
    dropDeletedLines();
    // A failed attempt brings no answer from the DAO, so the error is sent here, with an empty
    // row.
    if (!attempt("submitSale", [&] { cartDAO().submitSale(m_cart); }))
        sendNotification(ModelNotifications::CART_ERROR, Row());
}

void CartProxy::attach(AppDataSource& ds)
{
    DAOProxy::attach(ds);
    for (const auto name : ENTRY_DAOS) {
        // A source need not offer all of these DAOs. detach() makes the same check and takes off
        // both listeners in one call.
        if (const auto dao = ds.getDAO(name)) {
            dao->addEventListener(ModelEvent::DAO_GET, this, &CartProxy::checkLinesLater);
            dao->addEventListener(ModelEvent::DAO_UPDATE, this, &CartProxy::checkLinesLater);
        }
    }
}

void CartProxy::detach(AppDataSource& ds)
{
    DAOProxy::detach(ds);
    for (const auto name : ENTRY_DAOS) {
        if (const auto dao = ds.getDAO(name))
            dao->removeEventListeners(this);
    }
}

void CartProxy::processSelect(const ModelEvent& event)
{
    if (event.result.isText())
        sendNotification(ModelNotifications::CLIENT_TOKEN_RECEIVED, event.item, event.result.toText());
    else
        sendErrorNotification("The payment service sent no client token");
}

void CartProxy::processUpdate(const ModelEvent& event)
{
    // An empty answer becomes an empty row, which has no receipt and so is reported as an error
    // below.
    const Row reply = event.result.list().empty() ? Row() : event.result.list().front();
    const QString receipt = reply["receipt"].toText();
    if (receipt.isEmpty())
        return sendNotification(ModelNotifications::CART_ERROR, reply);

    // The receipt is stored before the cart is settled, so listeners to either notification that
    // follows can already read it. It stays in the cart object after the lines are gone.
    m_cart->receipt = receipt;
    setCartSettled(true);
    sendNotification(ModelNotifications::CART_SETTLED);
}

void CartProxy::processError(const ModelErrorEvent& event)
{
    DAOProxy::processError(event);
    // A failed fetch is no failed sale, so it gets only the base class's handling.
    if (!event.request.isFetch())
        sendNotification(ModelNotifications::CART_ERROR, Row(AmfObject{{{"message", event.message}}}));
}

ICartDAO& CartProxy::cartDAO() const
{
    if (m_cart->items().isEmpty())
        throw Error("The cart is empty");
    return daoOf<ICartDAO>(m_cart);
}

// The entry's own proxy may not have heard the answer yet.
void CartProxy::checkLinesLater()
{
    if (!m_cart->items().isEmpty())
        callLater(this, [this] { dropDeletedLines(); });
}

void CartProxy::dropDeletedLines()
{
    // Listeners hear of it only if a line was really removed, since this runs after many answers
    // that leave the cart as it was.
    if (m_cart->removeDestroyedLines())
        linesChanged();
}

void CartProxy::linesChanged()
{
    // The amount must be up to date before listeners run, and it travels with the cart that is
    // handed to the DAO for a sale.
    m_cart->amount = totalAmount();
    sendNotification(ModelNotifications::CART_CHANGED);
}

} // namespace tarvello
