// Every clip the game names is a field of the sound hub with a recipe of its own, rendered,
// pointed at by the scene, never clipped, and unlike every other clip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "foundation/audio/SoundManager.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = BM_SOURCE_ASSETS;

/// The names of the hub's clip fields.
struct ClipFields final : eng::FieldSearch {
    // Names stay in the order the hub describes them; the test later pairs them with the loaded
    // clips by index.
    std::vector<std::string> names;
    void asset(std::string_view name, eng::AssetBase&, const std::type_info& type,
               eng::AssetLoader) override {
        // The type must be exactly AudioClip, so the hub's other kinds of asset are passed over.
        if (type == typeid(eng::AudioClip)) names.emplace_back(name);
    }
};

// A file that can't be opened gives an empty string, which readWav rejects as too short and a text
// search simply fails to match.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// A 16-bit PCM WAV file's samples, its channels mixed, in -1..1; empty when unreadable.
std::vector<float> readWav(const fs::path& p) {
    std::string b = readText(p);
    // Twelve bytes hold the RIFF tag, a size and the WAVE tag. compare returns 0 on a match, so a
    // nonzero result means the tag is wrong.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE")) return {};
    int channels = 0, bits = 0;
    // Walks the chunks, each an 8-byte header of id and size followed by its body, so extra chunks
    // before the samples do no harm. The format chunk has to come before the data, or channels is
    // still 0 and the data is passed over.
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size;
        std::memcpy(&size, b.data() + at + 4, 4);
        const std::string id = b.substr(at, 4);
        const char* body = b.data() + at + 8;
        if (id == "fmt ") {
            uint16_t v;
            std::memcpy(&v, body + 2, 2);
            channels = v;
            std::memcpy(&v, body + 14, 2);
            bits = v;
        } else if (id == "data" && channels > 0 && bits == 16) {
            // The declared size is cut to the bytes really present, and an incomplete last frame
            // is dropped: 2003 bytes of stereo give 2003 / 4 = 500 frames.
            size_t frames = std::min<size_t>(size, b.size() - at - 8) / (2 * channels);
            std::vector<float> out(frames);
            for (size_t i = 0; i < frames; ++i) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    int16_t s;
                    std::memcpy(&s, body + 2 * (i * channels + c), 2);
                    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
                    sum += s / 32768.0f;
                }
                out[i] = sum / channels;
            }
            return out;
        }
        // RIFF bodies are padded to an even length, so a 5-byte body moves on by 8 + 5 + 1 = 14.
        // Without the padding step the next id would be read one byte early.
        at += 8 + size + (size & 1);
    }
    return {};
}

/// How alike two clips are from their starts: 1 for the same sound at any volume.
double likeness(const std::vector<float>& a, const std::vector<float>& b) {
    // The longer clip's tail is ignored, so a clip that is the beginning of another still scores
    // 1.
    size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    // Normalised correlation: if b is a at half volume, ab = 0.5 aa and bb = 0.25 aa, giving 0.5 /
    // 0.5 = 1. The absolute value makes an inverted copy count as the same sound, and a silent
    // clip scores 0 instead of dividing by zero.
    return aa > 0 && bb > 0 ? std::abs(ab) / std::sqrt(aa * bb) : 0;
}

TEST(SoundClips, EveryNamedClipIsRenderedFromItsOwnRecipeAndSoundsLikeNoOther) {
    Drevak::SoundManager hub;
    ClipFields fields;
    hub.describe(fields);
    // Guards the loops below, which would pass without checking anything if the hub described no
    // clips.
    ASSERT_GT(fields.names.size(), 60u);
    const std::set<std::string> known(fields.names.begin(), fields.names.end());
    std::vector<std::string> faults;

    // Clips that the code asks the hub for by name.
    const std::regex byName(R"re((playFx|playFxInView|playSoundFx|playMusic|clipLength)\(\s*"(\w+)")re");
    for (auto& e : fs::recursive_directory_iterator(kAssets.parent_path() / "src")) {
        if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
        const std::string code = readText(e.path());
        // Group 2 is the quoted name. A call that passes a variable or a field doesn't match and
        // isn't checked here.
        for (std::sregex_iterator m(code.begin(), code.end(), byName), end; m != end; ++m)
            if (!known.count((*m)[2]))
                faults.push_back(e.path().filename().string() + " plays " + (*m)[2].str());
    }

    const std::string scene = readText(kAssets / "scene/main.json");
    // 10^(-0.05) is about 0.891 of full scale.
    const double ceiling = std::pow(10.0, -1.0 / 20);  // -1 dBFS
    std::vector<std::vector<float>> clips;
    for (const std::string& name : fields.names) {
        if (scene.find("\"" + name + "\": \"audio/" + name + ".wav\"") == std::string::npos)
            faults.push_back(name + ": not set in the scene");
        if (!fs::exists(kAssets / "audio/recipes" / (name + ".synth")))
            faults.push_back(name + ": no recipe");
        // Stored even when empty, so that clips[i] keeps belonging to names[i] in the comparison
        // below.
        clips.push_back(readWav(kAssets / "audio" / (name + ".wav")));
        const auto& c = clips.back();
        // Fewer than 1000 frames counts as missing, which also covers an unreadable file. The pair
        // loop uses the same limit.
        if (c.size() < 1000) {
            faults.push_back(name + ": no clip");
            continue;
        }
        float peak = 0;
        for (float s : c)
            peak = std::max(peak, std::abs(s));
        if (peak > ceiling + 1e-3) faults.push_back(name + ": peaks above -1 dBFS");
    }
    // Starting j at i + 1 compares each pair once and never a clip with itself.
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j)
            if (clips[i].size() >= 1000 && clips[j].size() >= 1000 && likeness(clips[i], clips[j]) > 0.95)
                faults.push_back(fields.names[i] + " sounds like " + fields.names[j]);

    // Faults are gathered and reported together, so one run lists everything that needs mending.
    std::string all;
    for (auto& f : faults)
        all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
