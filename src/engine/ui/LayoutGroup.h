#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

class UiRect;

/// Where a block of children sits in the space a layout leaves: a row of three
/// (upper, middle, lower) by a column of three (left, centre, right).
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <>
struct EnumNames<ChildAlignment> {
    static constexpr const char* const names[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                  "middleLeft", "middleCenter", "middleRight",
                                                  "lowerLeft",  "lowerCenter",  "lowerRight"};
    static constexpr int count = 9;
};

/// Places the active children (with a UiRect) of its object, by their own sizes. It
/// lays out when enabled and when `rebuild()` is called: after adding, removing or
/// resizing children, call it.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0};  ///< left, right, top, bottom, canvas units
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    /// Grow this rect along the layout's direction to hold its children (a scrolling list's content).
    bool fitContent = false;

    void rebuild();

protected:
    void describeLayout(Fields& f);
    void onEnable() override { rebuild(); }
    void onStart() override { rebuild(); }
    /// Positions of the children's bottom-left corners in the rect's units, from its
    /// bottom-left, given their sizes; returns the size the block needs.
    virtual glm::vec2 arrange(const std::vector<glm::vec2>& sizes, glm::vec2 area,
                              std::vector<glm::vec2>& at) = 0;
    /// The size a child gets from its own.
    virtual glm::vec2 sizeFor(glm::vec2 own) const { return own; }
};

/// Children in a row, left to right.
class HorizontalLayout final : public LayoutGroup {
public:
    void describe(Fields& f) override { describeLayout(f); }

protected:
    glm::vec2 arrange(const std::vector<glm::vec2>& sizes, glm::vec2 area,
                      std::vector<glm::vec2>& at) override;
};

/// Children in a column, top to bottom.
class VerticalLayout final : public LayoutGroup {
public:
    void describe(Fields& f) override { describeLayout(f); }

protected:
    glm::vec2 arrange(const std::vector<glm::vec2>& sizes, glm::vec2 area,
                      std::vector<glm::vec2>& at) override;
};

/// Children in cells of one size, in rows from the top left; `columns` 0 fits as many
/// as the width allows. Each child is sized to the cell.
class GridLayout final : public LayoutGroup {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 cellSpacing{0};
    int columns = 0;

    void describe(Fields& f) override;

protected:
    glm::vec2 arrange(const std::vector<glm::vec2>& sizes, glm::vec2 area,
                      std::vector<glm::vec2>& at) override;
    glm::vec2 sizeFor(glm::vec2) const override { return cellSize; }
};

}  // namespace eng
