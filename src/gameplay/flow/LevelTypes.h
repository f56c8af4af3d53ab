/*
 * Defines the kinds that level data and spawning code share, with the text name of each value. The
 * numbers double as indices into the spawner's template lists and into the name tables below, so
 * existing values must not be reordered.
 */
#pragma once
#include "engine/scene/Fields.h"

namespace Drevak {

/// Kinds of enemy placeholders; 10 to 13 are bosses, which live in the map itself.
enum TYPE_ENEMY : int {
    E_PIG = 0,
    E_ENDERMAN = 1,
    E_SPIDER = 2,
    E_ZOMBIE = 3,
    E_CREEPER = 4,
    E_PIGMAN = 5,
    E_SKELETON = 6,
    E_GOLEM = 7,
    E_SPIDERHANGING = 8,
    E_BEE = 9,
    B_WITCH = 10,
    B_COW = 11,
    B_GHOST = 12,
    B_DRAGON = 13,
    // Ordinary enemies resume after the bosses, so a test for bosses needs both bounds, 10 and 13.
    E_PIGLETSLIDE = 14,
    E_ENDERMANLASER = 15,
};
// One more than the highest value, 15, and written by hand: a new kind has to raise it.
inline constexpr int kEnemyKinds = 16;

/// Kinds of item placeholders. Moving items and rescue cages have no pooled template.
enum TYPE_ITEM : int {
    IT_SAVEPOINT = 0,
    IT_WEAPON = 1,
    IT_HEALTH = 2,
    IT_COIN = 3,
    IT_WIN_DOOR = 4,
    IT_MOVING = 5,
    IT_DOOR_RESCUE = 6,
};
inline constexpr int kItemKinds = 7;

enum TypeKey : int { NONE = 0, KEY_YELLOW = 1, KEY_BLUE = 2, KEY_RED = 3 };

enum TypeThemes : int { Theme_Jungle = 0, Theme_InGround = 1, Theme_Hell = 2, Theme_Cave = 3 };

}  // namespace Drevak

namespace eng {
// Names stand in value order, so names[4] is "IT_WIN_DOOR" for value 4. A new kind needs its name
// at the matching position and a higher count.
template <>
struct EnumNames<Drevak::TYPE_ITEM> {
    static constexpr const char* const names[] = {"IT_SAVEPOINT", "IT_WEAPON", "IT_HEALTH",     "IT_COIN",
                                                  "IT_WIN_DOOR",  "IT_MOVING", "IT_DOOR_RESCUE"};
    static constexpr int count = 7;
};
template <>
struct EnumNames<Drevak::TYPE_ENEMY> {
    static constexpr const char* const names[] = {
        "E_PIG",      "E_ENDERMAN", "E_SPIDER",        "E_ZOMBIE",       "E_CREEPER", "E_PIGMAN",
        "E_SKELETON", "E_GOLEM",    "E_SPIDERHANGING", "E_BEE",          "B_WITCH",   "B_COW",
        "B_GHOST",    "B_DRAGON",   "E_PIGLETSLIDE",   "E_ENDERMANLASER"};
    static constexpr int count = 16;
};
template <>
struct EnumNames<Drevak::TypeKey> {
    static constexpr const char* const names[] = {"NONE", "KEY_YELLOW", "KEY_BLUE", "KEY_RED"};
    static constexpr int count = 4;
};
template <>
struct EnumNames<Drevak::TypeThemes> {
    static constexpr const char* const names[] = {"Theme_Jungle", "Theme_InGround", "Theme_Hell",
                                                  "Theme_Cave"};
    static constexpr int count = 4;
};
}  // namespace eng
