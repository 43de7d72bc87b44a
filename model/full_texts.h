#pragma once
// Texts the code page of the data model cannot hold. A record keeps the code-page copy of
// each text ("?" for every character the page lacks); the whole UTF-8 text is kept beside it,
// keyed by the field's name in the JSON form ("Unit", "OutName", ...), so that saving and
// exporting lose nothing.

#include <map>
#include <string>
#include <string_view>

namespace tolvanta {

using FullTexts = std::map<std::string, std::string, std::less<>>;

// The UTF-8 text of a field: the kept text while the field still holds its code-page copy,
// otherwise the field itself converted. A field edited since is thus never shadowed by a
// stale text.
std::string TextInFull(const FullTexts& full, std::string_view key, const std::string& copy);

// True when the kept text of the field is still in force and says more than its copy.
bool HasLossyText(const FullTexts& full, std::string_view key, const std::string& copy);

// Stores a UTF-8 text into a field: its code-page copy into the field and, when the copy
// loses characters, the text itself under the key; an earlier kept text of it goes.
void KeepText(FullTexts& full, std::string_view key, std::string_view utf8, std::string& field);

} // namespace tolvanta
