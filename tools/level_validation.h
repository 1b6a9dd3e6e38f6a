#pragma once
// Checks the shipped data files: city.json, levels.json and LevelDetails/Level1..40.json.
// Every fault the loaders log is a fault here too, so the game and the tool agree on what
// is broken; the rules on top are the ones the content must keep (see level_validation.cpp).
#include <filesystem>
#include <string>
#include <vector>

namespace cb {

// One line per fault, in file order; empty when the folder is clean.
std::vector<std::string> validateAssets(const std::filesystem::path& assetsRoot);

}  // namespace cb
