/*
 * Parses an input field's text afresh on each call; the clamped count needs fewest not above most,
 * as std::clamp requires.
 */
#include "game/core/typed_count.h"

#include <algorithm>

#include "engine/numbers.h"

namespace biluo {

std::optional<int64_t> TypedNumber(const InputField& field) { return ParseLong(field.value()); }

int TypedCount(const InputField& field) { return ParseInt(field.value()).value_or(0); }

int TypedCount(const InputField& field, int fewest, int most) { return std::clamp(TypedCount(field), fewest, most); }

}  // namespace biluo
