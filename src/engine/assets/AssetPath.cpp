/*
 * Finds the assets folder and turns asset names into files under it. The root sits in one
 * function-local static, which assetRoot fills on first use unless setAssetRoot has already stored
 * a path there. assetFile builds on that root, while readFile takes its path as given.
 */
#include "engine/assets/AssetPath.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {
namespace {
std::filesystem::path& rootSlot() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path findRoot() {
    if (const char* env = std::getenv("BM_ASSETS")) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The build tree keeps binaries in build/<preset>/; an install keeps assets beside.
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            // The scene subfolder is required too, so an unrelated folder named assets on the way
            // up does not match.
            if (std::filesystem::is_directory(dir / "assets" / "scene", ec)) return dir / "assets";
        }
    }
#ifdef BM_SOURCE_ASSETS
    return BM_SOURCE_ASSETS;
#else
    return "assets";
#endif
}
}  // namespace

const std::filesystem::path& assetRoot() {
    auto& r = rootSlot();
    if (r.empty()) r = findRoot();
    return r;
}

void setAssetRoot(std::filesystem::path root) {
    rootSlot() = std::move(root);
}

std::filesystem::path assetFile(std::string_view path, std::string_view defaultExtension) {
    std::filesystem::path p = assetRoot() / std::filesystem::path(std::string(path));
    // An extension holding a space counts as part of the name: "Level 1.5 big" has the extension
    // ".5 big", so the default is still added.
    if (!p.has_extension() || p.extension().string().find(' ') != std::string::npos)
        p += std::string(defaultExtension);
    return p;
}

std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace eng
