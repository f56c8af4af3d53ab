/*
 * Checks that a scene can name its rig, controller and, through the controller, its clip by asset
 * path, and that a missing controller is reported. TempAssets redirects the global asset root to a
 * temporary folder for the length of the test; the files must be written there before Loader
 * builds the scene that refers to them.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/animation/AnimationFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/assets/AssetPath.h"

using namespace eng;

namespace {

/// Points the asset root at a folder of files written by the test, and back after.
class TempAssets {
public:
    // The old root is saved before it is replaced. The process id in the folder name keeps test
    // processes running side by side apart, and the first removal clears leftovers from an earlier
    // run with the same id.
    TempAssets()
        : old_(assetRoot()),
          dir_(std::filesystem::temp_directory_path() / ("bm_anim_assets-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        setAssetRoot(dir_);
    }
    ~TempAssets() {
        // Restores the root first, so that it never points at a deleted folder.
        setAssetRoot(old_);
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& path, const std::string& text) {
        auto file = dir_ / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before anything loads it.
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path old_, dir_;
};

}  // namespace

TEST_F(AnimationTest, ScenesNameRigsControllersAndClipsByAssetPath) {
    TempAssets assets;
    // Files are written with ".json", while references leave it out. The curve's path "body/arm"
    // follows the bone hierarchy of the rig below.
    assets.write(
        "anim/test/wave.json",
        R"({"length": 1, "loop": true, "curves": [{"path": "body/arm", "property": "rotation.z", "keys": [[0, 30]]}]})");
    assets.write(
        "animators/test.json",
        R"({"layers": [{"entry": "Wave", "states": [{"name": "Wave", "clip": "anim/test/wave"}]}]})");
    assets.write("rigs/test.json", R"({"bones": [{"name": "body"}, {"name": "arm", "parent": "body"}],
        "slots": [{"name": "sleeve", "bone": "arm"}], "skins": {"default": {"sleeve": "art/sleeve"}, "red": {"sleeve": "art/red"}}})");

    LoadErrors errors;
    auto built = Loader::build(world, R"({"name": "Hero", "components": [
        {"type": "Skeleton", "rig": "rigs/test", "skin": "red"},
        {"type": "Animator", "controller": "animators/test"}]})",
                               "scene", nullptr, errors);
    ASSERT_TRUE(errors.ok()) << errors.joined();
    SceneObject* hero = built.at(0);
    // Both skins fill the slot, so "art/red" shows that the component's choice replaced the
    // default sprite.
    EXPECT_EQ(hero->get<Skeleton>()->slot("sleeve")->attachment.sprite, "art/red");
    run(0.1f);
    // The curve has a single key, so the arm stands at 30 degrees whatever the exact time.
    EXPECT_NEAR(hero->find("body/arm")->localEuler().z, 30, 1e-3);

    // The errors were just asserted empty, so whatever they hold next comes from this load.
    Loader::build(
        world, R"({"name": "Broken", "components": [{"type": "Animator", "controller": "animators/none"}]})",
        "scene", nullptr, errors);
    ASSERT_FALSE(errors.ok());
    EXPECT_NE(errors.joined().find("controller"), std::string::npos) << errors.joined();
}
