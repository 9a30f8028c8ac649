/*
 * Lists a meet's prices and edits one at a time. The rows are bound to the context, and `validate`
 * copies it into the selected price and ties that price to the meet. A single right,
 * `updateAllowed`, governs adding, editing and deleting.
 */
#include "views/component/MeetPricingViewVC.h"

#include "views/mediator/MeetPricingViewMediator.h"

namespace tarvello {

namespace {

// Keeps an entered amount from being negative; 0 is accepted.
constexpr NumericRange AMOUNTS{0, 9999.99, 0.01};

QString priceAndDate(const PricingItemVO& price)
{
    return price.price_display() + " from " + DateTimeFormatter{DateTimeFormatter::Medium}.format(price.effectiveDate);
}

} // namespace

MeetPricingViewVC::MeetPricingViewVC()
    : ListScreen("Meet Pricing")
{
}

Ref<Mediator> MeetPricingViewVC::mediator()
{
    return std::make_shared<MeetPricingViewMediator>(*this);
}

void MeetPricingViewVC::createChildren()
{
    createPriceList();
    createDetailsPage();
}

void MeetPricingViewVC::enableEdits()
{
    // The four rows switch together, so a price is either wholly editable or wholly read-only.
    setEditable({vcName, vcAmount, vcCurrency, vceffectiveDate}, updateAllowed());
    listgroup->setEmptyHint(addAllowed() ? "No prices, so entry is free. Tap + to add one."
                                         : "No prices, so entry is free.");
}

bool MeetPricingViewVC::updateAllowed() const
{
    // With no meet as owner the answer is false, so nothing can be changed before one is known.
    const auto meet = listOwner();
    return meet && !meet->isLocked() && authorised(SecurityConstants::ADMIN_PROFILE, meet);
}

bool MeetPricingViewVC::validate()
{
    const MeetPricingViewContext& buffer = context();
    const auto price = record();
    price->name = buffer.name;
    price->amount = buffer.amount;
    price->effectiveDate = buffer.effectiveDate;
    price->currency = buffer.currency;
    // Links the price to the meet being shown, which a newly added price needs. It is set again on
    // each save, so an existing price keeps the same link.
    price->setItem(listOwner());
    return true;
}

void MeetPricingViewVC::createPriceList()
{
    // The right is asked for inside the callback, so locking the meet later takes the delete
    // button's permission away too.
    const auto remove = deleteButton([this] { return deleteAllowed() && updateAllowed(); });
    createList({.messageFunction = priceAndDate, .menuBar = {remove, ContextMenuButton::cancel()}},
               {{"Effective Date", {sortBy(&PricingItemVO::effectiveDate)}}}, {});

    // A handful of prices in one order needs neither filter nor sort.
    listFilter->hide();
}

void MeetPricingViewVC::createDetailsPage()
{
    Card* card = addPage("detailsPanel", "Details")->addCard();
    vcName = bind(card->add<TextDataItem>("vcName", "Name"), context().name);
    vcAmount = bind(card->add<NumericDataItem>("vcAmount", "Amount", AMOUNTS), context().amount);
    vcCurrency = bind(card->add<TextDataItem>("vcCurrency", "Currency"), context().currency);
    vceffectiveDate = bind(card->add<DateDataItem>("vceffectiveDate", "In force from"), context().effectiveDate);
}

} // namespace tarvello
