// Close pictures of every hazard and mechanism in its fixture map, in its states, for looking at.
#include "LevelObjectsFixture.h"
#include "gameplay/player/CameraController.h"

namespace objects_test {
namespace {

class ObjectPictures : public LevelObjects {
protected:
    /// A close picture centred on a point of the map (the hero is moved out of the way).
    void closeUp(const std::string& name, glm::vec2 at) {
        CameraController* cam = CameraController::Instance();
        advance(0.4);
        cam->setEnabled(false);  // held still on the spot for the picture
        cam->SetOrthoSize(4, 0);
        cam->object().setPosition({at, CameraController::kCameraZ});
        advance(1.0 / 60);
        picture("close_" + name);
        cam->setEnabled(true);
        cam->SetOrthoSize(CameraController::kLevelSize, 0);
    }
};

TEST_F(ObjectPictures, EveryObjectInItsStates) {
    struct Shot {
        int map;
        double at;  ///< seconds after the map starts
        const char* name;
        glm::vec2 centre;
    };
    const Shot shots[] = {
        {1, 1.0, "lasers_off", {9, 4.4f}},
        {1, 4.6, "lasers_on", {9, 4.4f}},
        {1, 1.0, "laser_switch", {18, 4.2f}},
        {2, 0.5, "spike_trap_out", {7, 5}},
        {2, 2.6, "spike_trap_in", {7, 5}},
        {2, 0.5, "spike_switch_and_fall", {13, 5}},
        {2, 2.0, "saw", {20, 4.8f}},
        {2, 2.9, "fireball_up", {28, 5}},
        {2, 0.5, "electric_doors_on", {34.5f, 5}},
        {2, 2.5, "electric_doors_off", {34.5f, 5}},
        {3, 0.5, "planes", {8, 4.5f}},
        {3, 0.5, "plane_slant", {20, 4.8f}},
        {3, 0.5, "plane_button", {28, 5}},
        {3, 0.5, "plane_switch", {37, 4}},
        {4, 1.0, "winds", {8, 4.5f}},
        {4, 1.0, "spring_box", {17.5f, 4}},
        {4, 1.0, "wheel", {28, 4.5f}},
        {4, 1.0, "bridge_button", {35.5f, 4}},
        {5, 2.3, "crossbows", {5, 4}},
        {5, 1.0, "bomb_chute", {13, 5}},
        {5, 1.0, "bomb_crane", {20, 5}},
        {5, 0.3, "stone", {30, 4.5f}},
        {6, 1.0, "ropes", {9, 3.5f}},
    };
    int playing = 0;
    double now = 0;
    for (const Shot& s : shots) {
        if (s.map != playing || s.at < now) {
            play(s.map);
            putHero({1.5f, 1});
            playing = s.map;
            now = 0;
        }
        advance(s.at - now - 0.4);
        now = s.at;
        closeUp(s.name, s.centre);
    }
}

}  // namespace
}  // namespace objects_test
