#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/Game.h"

/// The real game without a window or sound, on a fresh save of its own, past its start-up
/// splash: ready to play a map as the menu's Play does. For the tools that play maps.
class HeadlessGame {
public:
    /// `audio`: with the sound device open (the game is then best stepped at real time).
    explicit HeadlessGame(uint64_t seed, bool audio = false);
    ~HeadlessGame();
    bool ok() const { return game_ && game_->ok(); }
    brick::Game& game() { return *game_; }
    /// Plays `map` as `level` (0: the map's own level), as the menu's Play does; above the
    /// last authored level the map comes back with tougher enemies, and beyond level 20 a
    /// boss rolls stronger stats.
    void play(int map, int level = 0);

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<brick::Game> game_;
};
