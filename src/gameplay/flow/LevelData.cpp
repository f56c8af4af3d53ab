/*
 * Turns a loaded map into the lists that the spawner works from, by one walk over its object tree.
 * GetAllItem must run before InitAdmix, which reads the billboard spots found by that walk.
 */
#include <typeinfo>

#include "gameplay/flow/LevelData.h"

#include "engine/scene/Fields.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/objects/BaseItem.h"
#include "gameplay/objects/ItemStar.h"

namespace Drevak {

void LevelData::describe(eng::Fields& f) {
    f("levelIndex", levelIndex);
    f("layerGround", layerGround);
    f("playerPoint", playerPoint);
    f("typeThemes", typeThemes);
    f("isLevelBoss", isLevelBoss);
    f("bossInGame", bossInGame);
    f("listEnemies", listEnemies);
    f("listItems", listItems);
    f("ListStars", ListStars);
    f("ListKeys", ListKeys);
    f("listPosAdmix", listPosAdmix);
}

namespace {

// Tests each object for every kind independently, parent before children, so one object can land
// in several lists. Without an enemies connection the boss, enemy and key lists stay empty.
void gather(LevelData& data, eng::SceneObject& obj, EnemiesLink* enemies) {
    if (enemies) {
        if (enemies->isBoss(obj)) data.bossInGame.emplace_back(&obj);
        if (enemies->placeholderType(obj) >= 0) data.listEnemies.emplace_back(&obj);
        if (enemies->isKey(obj)) data.ListKeys.emplace_back(&obj);
    }
    // Only placeholders: a pooled item parked under the map is not one of them.
    if (auto* item = obj.get<BaseItem>(); item && typeid(*item) == typeid(BaseItem))
        data.listItems.emplace_back(item);
    if (auto* star = obj.get<ItemStar>()) data.ListStars.emplace_back(star);
    if (obj.name().find("BillBoard1Face") != std::string::npos) data.listPosAdmix.emplace_back(&obj);
    for (auto& child : obj.children())
        gather(data, *child, enemies);
}

}  // namespace

void LevelData::GetAllItem(eng::SceneObject& mapRoot) {
    // The lists are also described fields; clearing them drops authored entries and keeps a second
    // call from doubling anything.
    bossInGame.clear();
    listEnemies.clear();
    listItems.clear();
    ListStars.clear();
    ListKeys.clear();
    listPosAdmix.clear();
    gather(*this, mapRoot, GameplayLinks::get().enemies);
    // A start point set in the map data wins; it stays null when no "PlayerPoint" exists either.
    if (!playerPoint) playerPoint = mapRoot.findDeep("PlayerPoint");
}

void LevelData::InitAdmix() {
    BillboardsLink* billboards = GameplayLinks::get().billboards;
    if (!billboards) return;
    for (auto& spot : listPosAdmix) {
        if (!spot) continue;
        if (eng::SceneObject* ad = billboards->genAd(spot->position())) {
            ad->setLocalScale(glm::vec3(0.5f));
            ad->setLocalEuler({0, 180, 0});
        }
    }
}

}  // namespace Drevak
