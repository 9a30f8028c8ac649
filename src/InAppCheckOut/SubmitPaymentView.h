#pragma once

#include "InAppCheckOut/PaymentDetail.h"
#include "platform/ui/Component.h"

namespace tarvello {

class Button;
class CardDetailsForm;
class CheckBox;
class CurrencyDataItem;
class InAppCheckOutEvent;
class InAppCheckOutProxy;
class Label;
class LabelDataItem;
class MyList;

/// The payment panel. It gets a nonce for the user's payment method through the payment bridge, offers the sale for
/// submission and shows its receipt. The sale itself is the business of whoever hears its two events, which bubble.
class SubmitPaymentView : public Component
{
public:
    static constexpr auto SUBMIT_PAYMENT = "submitPayment"_L1;
    static constexpr auto PAYMENT_CONFIRMED = "paymentConfirmed"_L1;

    // The stages.
    static constexpr auto LIST_PAYMENT_METHOD_GROUP = "paymentmethod"_L1;
    static constexpr auto GET_CARD_DEATILS_GROUP = "getcarddetails"_L1;
    static constexpr auto SUBMIT_PAYMENT_GROUP = "submitpayment"_L1;
    static constexpr auto PAYMENT_CONFIRMED_GROUP = "paymentconfirmed"_L1;

    SubmitPaymentView();

    /// That of the chosen method; "" without one.
    QString nonce() const { return m_detail.paymentNonce ? m_detail.paymentNonce->nonce : QString(); }

    void setCustomer(const OptionalText& customer) { m_detail.customer = customer; }

    /// Another token starts the extension anew, and the panel is busy until that answers.
    void setClientToken(const QString& token);
    void setDescription(const QString& description);

    /// Without a currency the amount is in "AUD".
    void setAmount(double amount, const QString& currency);

    /// Any but "" ends the payment.
    void setReceipt(const QString& receipt);

    QString message() const;

    /// Always ends the busy state.
    void setMessage(const QString& message);

protected:
    void commitProperties() override;

private:
    void createMethodList();
    void createCardDetails();
    void createSubmission();
    void listenToBridge();

    void setViewGroup(const QString& stage);
    void setProcessing(bool processing);
    void choose(const std::optional<PaymentNonce>& method);
    void showSavedMethods();

    void configurationCreated(const InAppCheckOutEvent& event);
    void nonceCreated(const InAppCheckOutEvent& event);
    void nonceRefused(const InAppCheckOutEvent& event);
    void extensionFailed(const InAppCheckOutEvent& event);

    InAppCheckOutProxy& m_bridge;
    PaymentDetail m_detail;
    QString m_viewGroup = LIST_PAYMENT_METHOD_GROUP;
    bool m_processing = false;
    QHash<QString, Button*> m_methodButtons; ///< By the method type that each stands for.

    QWidget* grpInitialising;
    QWidget* grpListPaymentMethod;
    CardDetailsForm* grpGetCardDetails;
    QWidget* grpSubmitPayment;
    Label* lbMethodHint;
    MyList* listPaymentMethods;
    Label* lbDescription;
    CurrencyDataItem* lbAmount;
    LabelDataItem* lbNonce;
    CheckBox* vcRemember;
    Button* btnSubmit;
    QWidget* grpReceipt;
    Label* lbReceipt;
    Button* btnDone;
    Label* vcMessage;
};

} // namespace tarvello
