/*
 * Lets designer fields give an `eng::Ease` as text instead of a number.
 */
#pragma once
#include "engine/animation/Ease.h"
#include "engine/scene/Fields.h"

/// Designer fields of an easing kind read by the names of `eng::Ease` ("InQuart").
template <>
struct eng::EnumNames<eng::Ease> {
    static constexpr const char* const names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    // Linear plus ten families of three (In, Out, InOut) make 31; the count has to change with
    // `names`, or a lookup would miss entries or run past the array.
    static constexpr int count = 31;
};
