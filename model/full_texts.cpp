/*
 * Keeps a field's code-page copy and, only when conversion loses characters, its UTF-8 text in a
 * map; readers trust a kept text only while converting it still yields the field exactly.
 */
#include "model/full_texts.h"

#include "model/codec.h"

namespace tolvanta {

namespace {
const std::string* InForce(const FullTexts& full, std::string_view key, const std::string& copy)
{
    auto it = full.find(key);
    return it != full.end() && Utf8ToCp1251(it->second) == copy ? &it->second : nullptr;
}
} // namespace

std::string TextInFull(const FullTexts& full, std::string_view key, const std::string& copy)
{
    const std::string* text = InForce(full, key, copy);
    return text ? *text : Cp1251ToUtf8(copy);
}

bool HasLossyText(const FullTexts& full, std::string_view key, const std::string& copy)
{
    const std::string* text = InForce(full, key, copy);
    return text && Cp1251ToUtf8(copy) != *text;
}

void KeepText(FullTexts& full, std::string_view key, std::string_view utf8, std::string& field)
{
    field = Utf8ToCp1251(utf8);
    // Round-trip test: when the copy converts back to the same text nothing is lost, so any stale
    // kept text is erased instead of stored.
    if (Cp1251ToUtf8(field) != utf8)
        full.insert_or_assign(std::string(key), std::string(utf8));
    else if (auto it = full.find(key); it != full.end())
        full.erase(it);
}

} // namespace tolvanta
