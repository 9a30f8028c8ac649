#include "InAppCheckOut/CardType.h"

#include "support/Testing.h"

namespace tarvello {
namespace {

TEST(CardType, IsToldFromTheFirstDigitsAndValidatesOnlyWholeNumbers)
{
    const struct
    {
        const char* text;
        const char* brand;
        bool valid = false;
    } cases[] = {
        {"", ""},
        {"card", ""},
        {"4", "Visa"},
        {"5", "Unknown"},
        {"51", "Mastercard"},
        {"222", "Unknown"},
        {"2221", "Mastercard"},
        {"2721", "Unknown"},
        {"34", "Amex"},
        {"35", "Unknown"},
        {"4111111111111111", "Visa", true},
        {"4111111111111112", "Visa"},
        {"411111111111116", "Visa"},
        {"41111111111111113", "Visa"},
        {"5555555555554444", "Mastercard", true},
        {"378282246310005", "Amex", true},
        {"6011111111111117", "Unknown", true},
        // These would pass if what is no digit counted as 0.
        {"4x12888888881881", "Visa"},
        {"4 12888888881881", "Visa"},
    };
    for (const auto& [text, brand, valid] : cases) {
        EXPECT_EQ(CardType::forCardNumber(text).type, brand) << text;
        EXPECT_EQ(CardType::forCardNumber(text).validate(text), valid) << text;
    }
}

} // namespace
} // namespace tarvello
