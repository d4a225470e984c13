// Where the files that go with the executable lie on the host.
#pragma once

#include <filesystem>

namespace pc98 {

// The file `name` that goes with the executable: beside it (the build folder), else in
// `installed`, a folder relative to the executable's (its place in an installed tree, such
// as "../lib/zuvel"). When it is in neither, the path beside the executable, so that an error
// names where it was looked for; in a process without /proc (the web page), `name` in the
// working folder.
std::filesystem::path fileBesideExecutable(const char* name, const char* installed);

}  // namespace pc98
