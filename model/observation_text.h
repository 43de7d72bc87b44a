#pragma once
// Observations pasted or read from a text or CSV file: a column or a row of numbers, with a
// decimal comma or point, between tabs, spaces, semicolons, line breaks or commas.

#include <string>
#include <vector>

namespace tolvanta {

// The number texts of text, in order and as written. A comma separates values where a text
// between blanks holds two commas, a comma and a point ("1.5,2.5") or a comma at its end
// ("1, 2"); otherwise it is the decimal separator ("10,5 10,6"). A first line without any number is
// a header and is passed over. A text that is no number throws ConvertError as StrToValue does; no
// number at all gives an empty list.
std::vector<std::string> ObservationTexts(const std::string& text);

} // namespace tolvanta
