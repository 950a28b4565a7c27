#pragma once
// Reads every designer file the way the game reads it and says what is
// broken before the game is run: scenes, templates, data assets and the
// level tables, each error naming the file and the field path. Stage
// templates must also keep their bodies inside the stage box, since the
// stage looks for balls still in play only there.

#include <string>
#include <vector>

namespace app {

struct AssetReport {
    int files = 0;   // files read
    int broken = 0;  // files with at least one error (or 1 for errors outside any file)
    std::vector<std::string> errors;
};

// Checks the assets under engine::Resources::AssetsRoot(). Leaves the
// runtime reset.
AssetReport CheckAssets();

// The same checks for one stage template file anywhere (a designer's draft):
// its fields, its references, a Stage on its root and its bodies inside the
// stage box. Errors name the file as given. Leaves the runtime reset.
std::vector<std::string> CheckStageFile(const std::string& file);

}  // namespace app
