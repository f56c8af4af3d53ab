#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The folder that holds the game's assets, found from the executable's place, so that
/// the game runs from any working directory. `BM_ASSETS` overrides it.
const std::filesystem::path& assetRoot();
void setAssetRoot(std::filesystem::path root);

/// The file for an asset path ("templates/coin" with ".json" added when it has no
/// extension of its own).
std::filesystem::path assetFile(std::string_view path, std::string_view defaultExtension);

/// Reads a whole file; nullopt with a message when it cannot.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string& error);

}  // namespace eng
