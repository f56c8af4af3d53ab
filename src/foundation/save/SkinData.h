#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

/// How a skin is obtained in the shop.
enum class SkinType { NORMAL = 0, CARD = 1, DAILY_GIFT = 2, EVENT = 3 };

}  // namespace Drevak

template <>
struct eng::EnumNames<Drevak::SkinType> {
    static constexpr const char* const names[] = {"NORMAL", "CARD", "DAILY_GIFT", "EVENT"};
    static constexpr int count = 4;
};

namespace Drevak {

/// One look of the hero's rig: `skinName` names the rig's skin and the ownership key.
struct Skin {
    std::string skinName;
    eng::Asset<eng::Sprite> avatar;  ///< the icon on tiles, cards and wheel slices
    int levelUnlock = 0;             ///< level that opens the advert route; <= 0: sold for coins
    SkinType skinType = SkinType::NORMAL;

    void describe(eng::Fields& f) {
        f("skinName", skinName);
        f("avatar", avatar);
        f("levelUnlock", levelUnlock);
        f("skinType", skinType);
    }
};

/// A skin catalogue: an object of the scene that holds its list.
class SkinData final : public eng::Component {
public:
    std::vector<Skin> listSkin;

    void describe(eng::Fields& f) override { f("listSkin", listSkin); }
    /// The entry at this index, or null when the index is out of range.
    const Skin* at(int index) const {
        return index >= 0 && index < int(listSkin.size()) ? &listSkin[size_t(index)] : nullptr;
    }
    /// The index of the skin of this name, or -1.
    int indexOf(std::string_view name) const {
        for (size_t i = 0; i < listSkin.size(); ++i)
            if (listSkin[i].skinName == name) return int(i);
        return -1;
    }
};

}  // namespace Drevak
