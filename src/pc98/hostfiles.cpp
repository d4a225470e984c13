/*
 * Follows the /proc/self/exe link to the executable's folder and probes two places from there with
 * non-throwing checks; the installed path wins only when nothing lies beside the executable.
 */
#include "pc98/hostfiles.h"

#include <system_error>

namespace pc98 {

std::filesystem::path fileBesideExecutable(const char* name, const char* installed) {
    std::error_code failed;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return name;
    const std::filesystem::path beside = exe.parent_path() / name;
    const std::filesystem::path there = exe.parent_path() / installed / name;
    if (!std::filesystem::exists(beside, failed) && std::filesystem::exists(there, failed))
        return there;
    return beside;
}

}  // namespace pc98
