/*
 * Runs a payment through the stages of choosing a method, entering a card, submitting and showing
 * the receipt. Taps go to the payment bridge, whose events come back to the handlers set up in
 * `listenToBridge`; these change `m_detail`, `m_viewGroup` and `m_processing`, and
 * `commitProperties` turns that state into what is visible and enabled. `setMessage` also ends the
 * busy state, so code that clears the message and starts work must do it in that order. Whoever
 * hears SUBMIT_PAYMENT answers through `setReceipt` or `setMessage`.
 */
#include "InAppCheckOut/SubmitPaymentView.h"

#include "InAppCheckOut/BraintreeConfiguration.h"
#include "InAppCheckOut/CardDetailsForm.h"
#include "InAppCheckOut/InAppCheckOutEvent.h"
#include "InAppCheckOut/InAppCheckOutProxy.h"
#include "kit/components/CurrencyDataItem.h"
#include "kit/components/LabelDataItem.h"
#include "kit/components/MyList.h"
#include "model/constants/ModelConstants.h"
#include "platform/base/Error.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Card.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleButton.h"

namespace tarvello {

using namespace Metrics;

namespace {

/// A saved method, as a row of a list.
class SavedMethodVO : public BaseVO
{
public:
    explicit SavedMethodVO(PaymentNonce method)
        : BaseVO("SavedMethod"_L1)
        , method(std::move(method))
    {
    }

    // The type label serves as the row's description; the method's own description reaches the row
    // through the `messageFunction` in `createMethodList`.
    QString description() const override { return method.typeLabel; }

    const PaymentNonce method;
};

Label* addWrappedLabel(QLayout* layout, const QString& name, TextStyle style = TextStyle::Body,
                       Label::Ink ink = &Theme::text)
{
    auto* label = addTo<Label>(layout, name, "", style, ink);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The groups are laid out in the order of creation. The bridge is fetched just once, so a later
// `InAppCheckOutProxy::replace` does not reach this panel. Listening starts after the widgets
// exist, because the handlers use them, and the closing `validateNow` applies the first stage at
// once.
SubmitPaymentView::SubmitPaymentView()
    : m_bridge(InAppCheckOutProxy::getInstance())
{
    columnLayout(this, MARGIN);
    vcMessage = addWrappedLabel(layout(), "vcMessage", TextStyle::Body, &Theme::danger);
    createMethodList();
    createCardDetails();
    createSubmission();
    grpInitialising = addTo<BusyIndicator>(layout(), "grpInitialising");
    listenToBridge();
    invalidateProperties();
    validateNow();
}

void SubmitPaymentView::setClientToken(const QString& token)
{
    // The exchange stores the new token and compares the old one in a single step. Setting the
    // same token again, or "dummy_token" at the start, does not call the bridge.
    if (std::exchange(m_detail.clientToken, token) == token)
        return;
    // Set before the call, so that an answer sent from within `initialise` can end it.
    setProcessing(true);
    m_bridge.initialise(token);
}

void SubmitPaymentView::setDescription(const QString& description)
{
    lbDescription->setText(description);
}

void SubmitPaymentView::setAmount(double amount, const QString& currency)
{
    m_detail.amount = amount;
    lbAmount->setCurrencyISOCode(currency.isEmpty() ? ModelConstants::DEFAULT_CURRENCY : currency);
    invalidateProperties();
}

void SubmitPaymentView::setReceipt(const QString& receipt)
{
    // The receipt is stored in every case, but only a new and non-empty one ends the payment. The
    // "" from `nonceCreated` clears the old receipt, so that the same text would count as new next
    // time.
    if (std::exchange(m_detail.txnId, receipt) == receipt || receipt.isEmpty())
        return;
    setProcessing(false);
    setViewGroup(PAYMENT_CONFIRMED_GROUP);
}

QString SubmitPaymentView::message() const
{
    return vcMessage->text();
}

void SubmitPaymentView::setMessage(const QString& message)
{
    vcMessage->setText(message);
    setProcessing(false);
}

// Derives the whole display from the state, whatever has changed. While processing, the current
// group stays visible but is disabled as a whole. The confirmed stage shares the submission group,
// with the receipt and Done in place of Submit and the remember box.
void SubmitPaymentView::commitProperties()
{
    const bool paid = m_viewGroup == PAYMENT_CONFIRMED_GROUP;
    // Read before anything is hidden, because hiding the focused control moves the focus.
    const bool hadFocus = isAncestorOf(window()->focusWidget());
    vcMessage->setVisible(!message().isEmpty());
    grpInitialising->setVisible(m_processing);
    grpListPaymentMethod->setVisible(m_viewGroup == LIST_PAYMENT_METHOD_GROUP);
    grpGetCardDetails->setVisible(m_viewGroup == GET_CARD_DEATILS_GROUP);
    grpSubmitPayment->setVisible(m_viewGroup == SUBMIT_PAYMENT_GROUP || paid);
    for (QWidget* group : QWidgetList{grpListPaymentMethod, grpGetCardDetails, grpSubmitPayment})
        group->setEnabled(!m_processing);

    // Saved methods count too, as they can be chosen even when the gateway enables no type.
    const bool hasMethods = !m_detail.paymentTypes.isEmpty() || !m_detail.paymentMethods.isEmpty();
    lbMethodHint->setText(hasMethods ? "Choose how to pay." : "No payment method is on offer yet.");
    for (const auto& [type, button] : m_methodButtons.asKeyValueRange())
        button->setVisible(m_detail.paymentTypes.contains(type));

    lbAmount->setData(m_detail.amount);
    lbNonce->setData(m_detail.paymentNonce.value_or(PaymentNonce()).description);
    lbNonce->setEditable(!paid);
    vcRemember->setVisible(!paid);
    btnSubmit->setVisible(!paid);
    // The submission stage can be reached without a method, when a nonce event arrives without
    // data.
    btnSubmit->setEnabled(m_detail.paymentNonce.has_value());
    lbReceipt->setText(m_detail.txnId.value_or(""));
    grpReceipt->setVisible(paid);
    btnDone->setVisible(paid);

    // A control that is hidden or disabled passes the focus on, perhaps to one outside the screen.
    if (hadFocus && !isAncestorOf(window()->focusWidget()))
        setFocus();
}

void SubmitPaymentView::createMethodList()
{
    grpListPaymentMethod = addTo<QWidget>(layout(), "grpListPaymentMethod");
    auto* column = columnLayout(grpListPaymentMethod, MARGIN);
    lbMethodHint = addTo<Label>(column, "lbMethodHint");
    listPaymentMethods =
        addTo<MyList>(column, "listPaymentMethods",
                      RowKind{.messageFunction = [](const SavedMethodVO& row) { return row.method.description; }});
    listPaymentMethods->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    listPaymentMethods->setBorderVisible(true);
    listPaymentMethods->setPullToRefresh(false);
    listPaymentMethods->doubleClickEnabled = false;
    listPaymentMethods->addEventListener<RowEvent>(RowEvent::CLICK, this, [this](const RowEvent& event) {
        setMessage({});
        choose(required(as<SavedMethodVO>(event.item), "The payment method")->method);
    });
    showSavedMethods();

    // `addMethod` takes the locals by reference, as it runs only here, but the click listener
    // copies `start`, which it needs after this method has returned.
    const auto addMethod = [&](const QString& type, const QString& name, const QString& label,
                               const std::function<void()>& start) {
        m_methodButtons[type] = addTo<Button>(column, name, Button::Kind::Filled, label);
        m_methodButtons[type]->addEventListener(Button::CLICK, this, [this, start] {
            setMessage({});
            start();
        });
    };
    using Gateway = BraintreeConfiguration;
    // A card needs its form first, so this only changes the stage. The wallets call the bridge
    // straight away, without setting the busy state.
    addMethod(Gateway::METHOD_TYPE_CARDS, "btnCard", "Card", [this] { setViewGroup(GET_CARD_DEATILS_GROUP); });
    addMethod(Gateway::METHOD_TYPE_PAYPAL, "btnPayPal", "PayPal", [this] { m_bridge.doPayPal(); });
    addMethod(Gateway::METHOD_TYPE_GOOGLE_PAY, "btnGoogle", "Google Pay", [this] { m_bridge.doGooglePay(); });
    addMethod(Gateway::METHOD_TYPE_APPLEPAY, "btnApple", "Apple Pay", [this] { m_bridge.doApplePay(); });
}

void SubmitPaymentView::createCardDetails()
{
    grpGetCardDetails = addTo<CardDetailsForm>(layout(), "grpGetCardDetails");
    grpGetCardDetails->addEventListener(CardDetailsForm::ACCEPT, this, [this] {
        const CardDetailsForm& card = *grpGetCardDetails;
        // In this order, since `setMessage` ends the busy state. The reverse would leave the form
        // enabled while the bridge works on the card.
        setMessage({});
        setProcessing(true);
        m_bridge.doCard(card.number(), card.month(), card.year(), card.securityCode(), card.brand().type);
    });
}

void SubmitPaymentView::createSubmission()
{
    grpSubmitPayment = addTo<QWidget>(layout(), "grpSubmitPayment");
    auto* column = columnLayout(grpSubmitPayment, MARGIN);
    auto* card = addTo<Card>(column, {});

    // The description starts with a line break, which is its top margin.
    lbDescription =
        addWrappedLabel(columnLayout(card->add<QWidget>({}), 0, {MARGIN, 0, MARGIN, MARGIN}), "lbDescription");
    lbAmount = card->add<CurrencyDataItem>("lbAmount", "Amount");
    // Puts the default currency in place, so it needs `lbAmount`. The display must not be
    // validated yet, since `commitProperties` uses widgets that are created further down.
    setAmount(0, {});
    lbNonce = card->add<LabelDataItem>("lbNonce", "Pay with");
    // Going back to the list keeps the current nonce; it changes only when another nonce event or
    // choice arrives, or a card is refused.
    lbNonce->addEventListener(DataItemEvent::DATA_EDIT, this, [this] { setViewGroup(LIST_PAYMENT_METHOD_GROUP); });

    grpReceipt = card->add<QWidget>({});
    auto* receipt = columnLayout(grpReceipt, STEP / 2, {MARGIN, MARGIN, MARGIN, MARGIN});
    addTo<Label>(receipt, {}, "Paid. Your receipt:", TextStyle::Body, &Theme::secondText);
    lbReceipt = addWrappedLabel(receipt, "lbReceipt", TextStyle::Heading);

    vcRemember = addTo<CheckBox>(column, "vcRemember", "Remember this payment method");
    btnSubmit = addTo<Button>(column, "btnSubmit", Button::Kind::Filled, "Submit Payment");
    btnSubmit->addEventListener(Button::CLICK, this, [this] {
        setMessage({});
        setProcessing(true);
        dispatchEvent(Event(SUBMIT_PAYMENT, Event::Bubbles));
    });
    btnDone = addTo<Button>(column, "btnDone", Button::Kind::Filled, "Done");
    btnDone->addEventListener(Button::CLICK, this, [this] { dispatchEvent(Event(PAYMENT_CONFIRMED, Event::Bubbles)); });
}

void SubmitPaymentView::listenToBridge()
{
    using Report = InAppCheckOutEvent;
    m_bridge.addEventListener(Report::IAC_CONFIGURATION_CREATED, this, &SubmitPaymentView::configurationCreated);
    m_bridge.addEventListener(Report::IAC_NONCE_CREATED, this, &SubmitPaymentView::nonceCreated);
    m_bridge.addEventListener(Report::IAC_NONCE_ERROR, this, &SubmitPaymentView::nonceRefused);
    m_bridge.addEventListener(Report::IAC_ERROR, this, &SubmitPaymentView::extensionFailed);
    m_bridge.addEventListener<Report>(Report::IAC_MESSAGE, this, [this](const Report& event) {
        setMessage(message() + "Message: " + event.message + '\n');
    });
    m_bridge.addEventListener(Report::IAC_CANCELLED, this, [this] {
        setViewGroup(LIST_PAYMENT_METHOD_GROUP);
        setMessage("Payment Method Cancelled \n");
    });
    m_bridge.addEventListener(Report::IAC_PAYMENT_METHODS_UPDATED, this, [this] {
        try {
            m_detail.paymentMethods = m_bridge.getPaymentMethods();
        } catch (const std::exception&) {
            // The methods known so far stay on offer.
        }
        showSavedMethods();
    });
}

void SubmitPaymentView::setViewGroup(const QString& stage)
{
    m_viewGroup = stage;
    invalidateProperties();
}

void SubmitPaymentView::setProcessing(bool processing)
{
    m_processing = processing;
    invalidateProperties();

    // The buttons must be out of reach before the next tap, which may already be waiting.
    if (processing)
        validateNow();
}

void SubmitPaymentView::choose(const std::optional<PaymentNonce>& method)
{
    m_detail.paymentNonce = method;
    setViewGroup(SUBMIT_PAYMENT_GROUP);
}

void SubmitPaymentView::showSavedMethods()
{
    QList<Ref<BaseVO>> rows;
    // Each row holds its own copy of the method, so it does not depend on `paymentMethods`, which
    // the next update replaces.
    for (const PaymentNonce& method : m_detail.paymentMethods)
        rows.append(std::make_shared<SavedMethodVO>(method));
    listPaymentMethods->setData(std::make_shared<RecordList>(rows));
    // Just high enough for all rows: three take 3 * LIST_ROW. With none the list is hidden, border
    // included.
    listPaymentMethods->setFixedHeight(int(rows.size()) * LIST_ROW);
    listPaymentMethods->setVisible(!rows.isEmpty());
    invalidateProperties();
}

// An event without a configuration also ends the busy state, and leaves the known types as they
// were.
void SubmitPaymentView::configurationCreated(const InAppCheckOutEvent& event)
{
    setProcessing(false);
    if (const auto configuration = event.data.value<BraintreeConfiguration>()) {
        m_detail.paymentTypes = configuration->methods;
        m_detail.cardTypes = configuration->cardTypes;
    }
    setViewGroup(LIST_PAYMENT_METHOD_GROUP);
}

void SubmitPaymentView::nonceCreated(const InAppCheckOutEvent& event)
{
    const auto method = event.data.value<PaymentNonce>();
    // There are three cases: a nonce is chosen; data of another type is reported as an error on
    // the method list; an event without data goes on to `choose` with no method.
    if (!method && !event.data.isEmpty()) {
        setViewGroup(LIST_PAYMENT_METHOD_GROUP);
        return setMessage("Payment Detail Error:" + Error::NAME + ":The extension sent no payment method\n");
    }
    setProcessing(false);
    setReceipt("");
    choose(method);
}

// Drops the earlier nonce, so that a refused card cannot lead to a sale with the method chosen
// before. The stage stays as it is, which leaves the card form open for correction.
void SubmitPaymentView::nonceRefused(const InAppCheckOutEvent& event)
{
    m_detail.paymentNonce.reset();
    const auto errors = event.data.value<QList<PaymentNonceError>>();
    QString reasons = errors ? "" : "Credit Card Validation Error:\nThe extension gave no reason\n";
    for (const PaymentNonceError& error : errors.value_or(QList<PaymentNonceError>()))
        reasons += error.message + '\n';
    setMessage(message() + reasons);
}

// Leaves the stage and the chosen method alone, while `setMessage` ends the busy state. The
// message "Timeout" with the data "E7" reads "Extension Error: Timeout:E7".
void SubmitPaymentView::extensionFailed(const InAppCheckOutEvent& event)
{
    const OptionalText detail = event.data.value<QString>();
    setMessage("Extension Error: " + event.message + (detail ? ':' + *detail : QString()));
}

} // namespace tarvello
