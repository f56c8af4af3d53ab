#include "gameplay/objects/BaseItem.h"

#include "engine/scene/Fields.h"

namespace Drevak {

void BaseItem::describe(eng::Fields& f) {
    f("TypeItem", type);  // "type" names the component in data
}

}  // namespace Drevak
