// A contact sheet of every skin of the hero's rig, each drawn whole and as its icon, for
// looking at; it also fails when a skin names a picture that does not load.
#include <nlohmann/json.hpp>

#include "../GameUiFixture.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "ui/progression/ProgressionSetup.h"

namespace {

// Builds one scene description as JSON from the skin names found in the hero's rig, loads it
// through the scene loader and takes a single picture of the result. Each skin becomes a cell
// holding a skeleton, an icon and a label, and the cell carries the skin's name so that the
// closing checks can find it again. Because the names come from the rig itself, a skin added there
// joins the sheet without a change here.
class SkinSheetTest : public ui_test::GameUiFixture {};

TEST_F(SkinSheetTest, EverySkinOfTheRig) {
    std::string error;
    auto rig = eng::Rig::load("rigs/hero", error);
    ASSERT_TRUE(rig) << error;
    std::vector<std::string> names;
    for (auto& s : rig->skins)
        names.push_back(s.name);
    ASSERT_GE(names.size(), 28u);
    // Anchors from 0 to 1 with no size delta stretch the root over its parent. The child list is
    // made an explicit array so that the loop can append to it.
    nlohmann::json sheet = {
        {"name", "Sheet"},
        {"components",
         {{{"type", "UiRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
          {{"type", "UiImage"}, {"color", "#FBEBC8"}}}},
        {"children", nlohmann::json::array()}};
    const int columns = 10;
    for (size_t i = 0; i < names.size(); ++i) {
        // Cells fill rows of ten by whole-number division. Skin 13 is in column 3 of row 1, so x =
        // -860 + 3 * 190 = -290 and y = 330 - 345 = -15.
        const float x = -860 + float(i % columns) * 190, y = 330 - float(i / columns) * 345;
        // The JSON library reads braces that hold only pairs starting with a string as an object,
        // so the extra brace level around components and children is what makes them arrays.
        sheet["children"].push_back(
            {{"name", names[i]},
             {"components",
              {{{"type", "UiRect"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {170, 230}}},
               {{"type", "Skeleton"}, {"rig", "rigs/hero"}, {"skin", names[i]}},
               {{"type", "UiSkeleton"}, {"height", 2.1}}}},
             {"children",
              {{{"name", "Icon"},
                {"components",
                 {{{"type", "UiRect"}, {"anchoredPosition", {62, -80}}, {"sizeDelta", {76, 76}}},
                  {{"type", "UiImage"}, {"sprite", "art/ui/skins/" + names[i] + ".svg"}}}}},
               {{"name", "Name"},
                {"components",
                 {{{"type", "UiRect"}, {"anchoredPosition", {0, -136}}, {"sizeDelta", {180, 34}}},
                  {{"type", "UiText"}, {"text", names[i]}, {"fontSize", 28}, {"color", "#3A2414"}}}}}}}});
    }
    eng::LoadErrors errors;
    auto built = eng::Loader::build(world(), sheet.dump(), "skin sheet", popups().parent.get(), errors);
    // Checked before built.front() is used, which needs a non-empty result.
    ASSERT_TRUE(errors.ok()) << errors.joined();
    advance(0.2f);
    EXPECT_TRUE(picture("skins_sheet", 1920, 1080));
    for (auto& n : names) {
        eng::SceneObject* o = built.front()->find(n);
        ASSERT_NE(o, nullptr);
        // A skeleton that fell back to another skin would still draw something, so the skin it
        // wears is compared by name.
        EXPECT_EQ(o->get<eng::Skeleton>()->skinName(), n);
    }
}

}  // namespace
