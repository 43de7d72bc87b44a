// What the items of the source page's choice lists stand for, in one table per list, so
// that showing a source and reading the panel can never take an item for another.
#pragma once

#include "model/evaluation.h"
#include "model/source_input.h"
#include "model/source_order.h"

#include <algorithm>
#include <iterator>

namespace tolvanta::source_items {

// The kinds of source in the order of the kind list.
inline constexpr SourceKind kKinds[] = {SourceKind::A, SourceKind::B, SourceKind::C, SourceKind::G};
// The ways of giving a type A source in the order of their list.
inline constexpr TypeAMethod kTypeAMethods[] = {TypeAMethod::Experimental, TypeAMethod::SdGiven};
// The forms of the bounds in the order of their list.
inline constexpr ParameterForm kParameterForms[] = {ParameterForm::Bounds, ParameterForm::Centre,
                                                    ParameterForm::Coverage};
// The distributions in the order of their list.
inline constexpr DistKind kDistributions[] = {DistKind::Normal, DistKind::Uniform,
                                              DistKind::Triangular, DistKind::Trapezoidal,
                                              DistKind::UShaped};

// The item of a value; -1 for a value the list does not offer.
template <class T, std::size_t N> int ItemOf(const T (&items)[N], T value)
{
    const auto found = std::find(std::begin(items), std::end(items), value);
    return found == std::end(items) ? -1 : int(found - std::begin(items));
}

// The value of an item; none for no item.
template <class T, std::size_t N> T ValueOf(const T (&items)[N], int item, T none)
{
    return item >= 0 && item < int(N) ? items[item] : none;
}

// The kind of an item. The panels always show a kind: an item out of the list, which only an
// empty list could give, falls back to the nearest one.
inline SourceKind KindOf(int item)
{
    return kKinds[std::clamp(item, 0, int(std::size(kKinds)) - 1)];
}

} // namespace tolvanta::source_items
