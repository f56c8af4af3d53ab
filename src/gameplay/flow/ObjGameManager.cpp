/*
 * Fills a level from its placeholders and tracks what was spawned. Each spawn goes through take(),
 * which loads the template and draws an object from the pool; the object is then parented to the
 * current map, set up and listed. The map must therefore be loaded before any spawning. Removal
 * works from the lists, so an object that isn't listed is left alone. Bosses are the exception:
 * they are listed but come with the map and never pass through the pool.
 */
#include "gameplay/flow/ObjGameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/util/PoolingObject.h"
#include "gameplay/flow/BaseFxGame.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/LevelManager.h"
#include "gameplay/objects/ItemCoin.h"
#include "gameplay/objects/ItemDoor.h"
#include "gameplay/objects/ItemSavePoint.h"

namespace Drevak {

void ObjGameManager::describe(eng::Fields& f) {
    f("enemyTemplates", enemyTemplates);
    f("itemTemplates", itemTemplates);
    f("fxExplode", fxExplode);
    f("fxStar", fxStar);
}

// Null means the reason has been logged and the caller just skips this object; `what` only names
// the requester in that message.
eng::SceneObject* ObjGameManager::take(const std::string& templatePath, std::string_view what) {
    if (templatePath.empty()) {
        eng::log::error("{}: no template for its kind; skipped", what);
        return nullptr;
    }
    eng::LoadErrors errors;
    const eng::Template* t = eng::Loader::loadTemplate(world(), templatePath, errors);
    if (!t) {
        eng::log::error("{}: template \"{}\" does not load ({}); skipped", what, templatePath,
                        errors.joined());
        return nullptr;
    }
    return PoolingObject::GetObjectFree(*t);
}

namespace {

// The position is set after the parent, so the object ends at the given world position wherever
// the map itself stands.
void placeInMap(eng::SceneObject& obj, glm::vec3 position) {
    obj.setParent(LevelManager::getInstance().currentMap.get(), true);
    obj.setPosition(position);
}

// Drops every entry for p. Callers rule out a null p first, since it would also match references
// whose object is gone.
template <class T>
void eraseRef(std::vector<eng::Ref<T>>& list, const T* p) {
    list.erase(std::remove_if(list.begin(), list.end(), [p](const eng::Ref<T>& r) { return r.get() == p; }),
               list.end());
}

template <class T>
bool listed(const std::vector<eng::Ref<T>>& list, const T* p) {
    return std::any_of(list.begin(), list.end(), [p](const eng::Ref<T>& r) { return r.get() == p; });
}

}  // namespace

void ObjGameManager::initBoss(const std::vector<eng::Ref<eng::SceneObject>>& bosses) {
    listBossInGame.clear();
    for (auto& b : bosses)
        if (b) listBossInGame.push_back(b);
}

void ObjGameManager::initEnemy(const std::vector<eng::Ref<eng::SceneObject>>& placeholders) {
    // This only forgets the references. Enemies of an earlier level go back to the pool through
    // clearAllEnemy, which has to run first.
    listEnemyInGame.clear();
    EnemiesLink* enemies = GameplayLinks::get().enemies;
    for (auto& ph : placeholders) {
        if (!ph) continue;
        // Without a connection the kind is -1, the path is empty and take() returns null, so the
        // loop moves on before `enemies` is dereferenced below.
        int kind = enemies ? enemies->placeholderType(*ph) : -1;
        std::string what = "enemy placeholder " + ph->path();
        const std::string empty;
        const std::string& path =
            kind >= 0 && kind < int(enemyTemplates.size()) ? enemyTemplates[size_t(kind)] : empty;
        eng::SceneObject* enemy = take(path, what);
        if (!enemy) continue;
        placeInMap(*enemy, ph->position());
        enemies->prepare(*enemy, *ph);
        listEnemyInGame.emplace_back(enemy);
    }
}

void ObjGameManager::initItemGame(const std::vector<eng::Ref<BaseItem>>& placeholders) {
    listItemInGame.clear();
    for (auto& ph : placeholders) {
        if (!ph) continue;
        int kind = int(ph->TypeItem());
        const std::string empty;
        const std::string& path =
            kind >= 0 && kind < int(itemTemplates.size()) ? itemTemplates[size_t(kind)] : empty;
        eng::SceneObject* obj = take(path, "item placeholder " + ph->object().path());
        if (!obj) continue;
        BaseItem* item = obj->get<BaseItem>();
        if (!item) {
            eng::log::error("item template \"{}\" has no item component; skipped", path);
            // The object has already left the pool, so it is handed back before moving on.
            PoolingObject::FreeObject(obj);
            continue;
        }
        placeInMap(*obj, ph->object().position());
        if (auto* save = obj->get<ItemSavePoint>()) save->resetSavePoint();
        if (auto* door = obj->get<ItemDoor>()) winDoorInMap = door;
        // A coin collected in an earlier level comes back collected unless it is reset.
        if (auto* coin = obj->get<ItemCoin>()) coin->ResetPlaced();
        listItemInGame.emplace_back(item);
    }
}

void ObjGameManager::createCoin(glm::vec3 position, eng::BodyType bodyType) {
    // IT_COIN is 3, so the list needs at least four entries; a shorter one gives an empty path,
    // which take() logs and refuses.
    eng::SceneObject* obj =
        take(itemTemplates.size() > IT_COIN ? itemTemplates[IT_COIN] : std::string(), "coin");
    if (!obj) return;
    auto* coin = obj->get<ItemCoin>();
    if (!coin) {
        PoolingObject::FreeObject(obj);
        return;
    }
    obj->setParent(LevelManager::getInstance().currentMap.get(), true);
    coin->InitCoin(position, bodyType);
    // The pool may hand out a coin that is still listed from an earlier use. A second entry would
    // make clearAllItem free it twice.
    if (!listed<BaseItem>(listItemInGame, coin)) listItemInGame.emplace_back(coin);
}

void ObjGameManager::removeEnemy(eng::SceneObject* enemy) {
    // Makes a repeated call for the same enemy harmless: the first one takes it off the list, so
    // it isn't freed again. A boss is kept in another list and is ignored here.
    if (!enemy || !listed(listEnemyInGame, enemy)) return;
    eraseRef(listEnemyInGame, enemy);
    PoolingObject::FreeObject(enemy);
}

void ObjGameManager::removeItem(BaseItem* item) {
    if (!item || !listed<BaseItem>(listItemInGame, item)) return;
    eraseRef<BaseItem>(listItemInGame, item);
    PoolingObject::FreeObject(&item->object());
}

void ObjGameManager::pauseAllEnemy() {
    EnemiesLink* enemies = GameplayLinks::get().enemies;
    if (!enemies) return;
    for (auto& e : listEnemyInGame)
        if (e) enemies->OnPauseGame(*e);
    for (auto& b : listBossInGame)
        if (b) enemies->OnPauseGame(*b);
}

void ObjGameManager::resumeAllEnemy() {
    EnemiesLink* enemies = GameplayLinks::get().enemies;
    if (!enemies) return;
    for (auto& e : listEnemyInGame)
        if (e) enemies->OnResumeGame(*e);
    for (auto& b : listBossInGame)
        if (b) enemies->OnResumeGame(*b);
}

// Enemies return to the pool for reuse, while bosses are destroyed because they were built as part
// of the map.
void ObjGameManager::clearAllEnemy() {
    for (auto& e : listEnemyInGame)
        if (e) PoolingObject::FreeObject(e.get());
    listEnemyInGame.clear();
    for (auto& b : listBossInGame)
        if (b) world().destroy(b.get());
    listBossInGame.clear();
}

void ObjGameManager::clearAllItem() {
    for (auto& i : listItemInGame)
        if (i) PoolingObject::FreeObject(&i->object());
    listItemInGame.clear();
}

void ObjGameManager::clearAllFx() {
    for (auto& fx : listFxInGame)
        if (fx) fx->Free();
    listFxInGame.clear();
}

// The effect copies the position, rotation and scale of `at` once, so it doesn't follow that
// object afterwards.
void ObjGameManager::createFx(const std::string& templatePath, const eng::SceneObject& at) {
    eng::SceneObject* obj = take(templatePath, "effect");
    if (!obj) return;
    auto* fx = obj->get<BaseFxGame>();
    obj->setPosition(at.position());
    obj->setEuler(at.euler());
    obj->setLocalScale(at.localScale());
    obj->setParent(LevelManager::getInstance().currentMap.get(), true);
    // Entries leave this list only in clearAllFx, so a reused effect can still be in it; the check
    // keeps one entry per effect.
    if (fx && !listed(listFxInGame, fx)) listFxInGame.emplace_back(fx);
}

void ObjGameManager::createFxExplode(const eng::SceneObject& at) {
    createFx(fxExplode, at);
}

void ObjGameManager::createFxStar(const eng::SceneObject& at) {
    createFx(fxStar, at);
}

}  // namespace Drevak
