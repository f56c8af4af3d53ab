// synth: turns sound recipes into 16-bit WAV clips.
//
//     synth RECIPE.synth [OUT.wav]     renders one recipe (OUT defaults to the recipe's name)
//     synth --all DIR OUTDIR           renders every .synth file of DIR into OUTDIR
//
// Each clip's measurements are printed: length, peak, RMS, loudest 100 ms window, and for
// loops the jump at the seam (1.0 would be as large as the largest step inside the clip).
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "synth/Recipe.h"
#include "synth/Render.h"

namespace fs = std::filesystem;

namespace {

int renderOne(const fs::path& recipeFile, const fs::path& outFile) {
    std::ifstream in(recipeFile);
    if (!in) {
        fmt::print(stderr, "{}: cannot read\n", recipeFile.string());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    synth::Recipe recipe;
    std::vector<std::string> errors;
    if (!synth::parseRecipe(text.str(), recipeFile.string(), recipe, errors)) {
        for (auto& e : errors)
            fmt::print(stderr, "{}\n", e);
        return 1;
    }
    synth::Audio audio = synth::render(recipe);
    std::string error;
    if (!synth::writeWav(audio, outFile.string(), error)) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    synth::Stats s = synth::measure(audio, recipe.loop);
    fmt::print("{}: {:.3f} s, {} ch, peak {:.1f} dBFS, rms {:.1f} dBFS, loudest {:.1f} dBFS{}\n",
               outFile.string(), audio.seconds(), audio.channels, s.peakDb, s.rmsDb, s.loudestDb,
               recipe.loop ? fmt::format(", loop seam {:.2f}", s.seamJump) : std::string());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--all") {
        fs::path dir = argv[2], outDir = argv[3];
        std::error_code ec;
        fs::create_directories(outDir, ec);
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".synth") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        int failures = 0;
        for (auto& f : files)
            failures += renderOne(f, outDir / f.filename().replace_extension(".wav"));
        return failures ? 1 : 0;
    }
    if (argc == 2 || argc == 3) {
        fs::path recipe = argv[1];
        fs::path out = argc == 3 ? fs::path(argv[2]) : fs::path(recipe).replace_extension(".wav");
        return renderOne(recipe, out);
    }
    fmt::print(stderr, "usage: synth RECIPE.synth [OUT.wav] | synth --all DIR OUTDIR\n");
    return 2;
}
