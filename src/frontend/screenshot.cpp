/*
 * Finds a folder for pictures and writes the screen there under a name made from the time. The
 * folder comes from the environment, then the user-dirs.dirs file, then the home folder, the first
 * that answers winning. The name is settled before anything is written, and writePictureAndText
 * then makes both files from that one prefix.
 */
#include "frontend/screenshot.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace frontend {

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs, "$HOME" taken for the home folder;
// empty when the file names none.
fs::path namedInUserDirs(const fs::path& file, const std::string& home) {
    std::ifstream in(file);
    const std::string key = "XDG_PICTURES_DIR=\"";
    fs::path named;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key) || !line.ends_with('"')) continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        // A later matching line replaces an earlier one, as it would if a shell read the file.
        named = value;
    }
    return named;
}

}  // namespace

fs::path picturesFolder() {
    if (std::string named = environment("XDG_PICTURES_DIR"); !named.empty()) return named;
    const std::string home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty())
        if (fs::path named = namedInUserDirs(fs::path(config) / "user-dirs.dirs", home);
            !named.empty())
            return named;
    // With an error code these calls don't throw: a folder that can't be examined counts as
    // missing.
    std::error_code failed;
    if (!home.empty() && fs::is_directory(fs::path(home) / "Pictures", failed))
        return fs::path(home) / "Pictures";
    return fs::current_path(failed);
}

fs::path writeScreenShot(pc98::Machine& machine, const fs::path& folder, TextReadBack readBack,
                         std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "zuvel-%Y%m%d-%H%M%S", &local);
    std::string name = stamp;
    std::error_code failed;
    // Both names must be free, so that the picture and its text share one number. If the folder
    // can't be examined, exists() gives false, the loop ends, and the write itself reports the
    // trouble.
    for (int n = 2; fs::exists(folder / (name + ".png"), failed) ||
                    fs::exists(folder / (name + ".txt"), failed);
         ++n)
        name = std::string(stamp) + "-" + std::to_string(n);
    const fs::path prefix = folder / name;
    writePictureAndText(machine, prefix.string(), readBack);
    return prefix.string() + ".png";
}

}  // namespace frontend
