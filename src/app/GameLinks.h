#pragma once

namespace brick {

/// Connects the game's parts to one another over their link slots: the level session to
/// the hero, camera, sound hub, HUD and popups, analytics, billboards and skins; the hero
/// to the level session and the sound hub; the UI to the game hub, the level session,
/// the hero's input and the camera. Every connection looks its target up when called, so
/// a part made later (a screen on first use) is reached too. Call once the scene is loaded.
void connectGameLinks();

/// Empties every slot, so that a game started after this one begins with none of this
/// one's connections.
void disconnectGameLinks();

}  // namespace brick
