// Observations as pasted from a spreadsheet, a text editor or a CSV file.

#include "model/errors.h"
#include "model/language.h"
#include "model/observation_text.h"

#include <gtest/gtest.h>

using namespace tolvanta;

TEST(ObservationText, ColumnsRowsAndSeparators)
{
    using Texts = std::vector<std::string>;
    // A comma stays the decimal mark when tabs or semicolons separate the values; otherwise it
    // splits them, so 1,2,3 gives three values. A first line that is no number is dropped as a
    // header, and blank input gives no values.
    const struct {
        const char* Pasted;
        Texts Values;
    } cases[] = {
        {"10.000102\n10.000098\r\n10.000105\n", {"10.000102", "10.000098", "10.000105"}},
        {"10,000102\t10,000098\t10,000105", {"10,000102", "10,000098", "10,000105"}},
        {"1.5,2.5,3", {"1.5", "2.5", "3"}},
        {"1, 2, 3", {"1", "2", "3"}},
        {"1,2,3", {"1", "2", "3"}},
        {"10,5; 10,6;10,7", {"10,5", "10,6", "10,7"}},
        {"U, V\n9.9998\n10.0001", {"9.9998", "10.0001"}}, // a header line
        {"  \n\t", {}},
        {"1e-3 -2,5E+1", {"1e-3", "-2,5E+1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObservationTexts(c.Pasted), c.Values) << c.Pasted;
}

TEST(ObservationText, TextThatIsNoNumberIsNamed)
{
    try {
        // The letter O in the second line makes the whole paste fail, and the message quotes only
        // that value.
        ObservationTexts("10.1\n10.O2\n10.3");
        ADD_FAILURE() << "accepted";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "10.O2 - не число! Помилка.");
    }
}
