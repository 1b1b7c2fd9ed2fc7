#pragma once
// A point of the 768 x 1024 design space (origin bottom left), the unit of every layout table. Plain
// numbers only, so that the game, the asset recipes and the tests can all include the layout headers.
// Frame_Scale::Point turns one into a layer point for the window at hand.

struct Design_Point {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const Design_Point&) const = default;
};
