/*
 * Gives each test its own emulated machine, with a temporary host folder as drive C:, and takes
 * both away afterwards.
 */
#include "support/fixture.h"

#include <cstdlib>
#include <fstream>
#include <random>

namespace testing_support {

void MachineTest::SetUp() {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("zuvel-test-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    machine = std::make_unique<pc98::Machine>();
    machine->dos().mount('C', folder);
    pc98::setCurrent(machine.get());
}

void MachineTest::TearDown() {
    if (savedPath_) setenv("PATH", savedPath_->c_str(), 1);
    // The current machine is withdrawn before it is destroyed, so the pointer never dangles.
    pc98::setCurrent(nullptr);
    machine.reset();
    // With an error code a failed removal does not throw, and a missing "-bin" folder is no error.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::remove_all(folder.parent_path() / (folder.filename().string() + "-bin"), ec);
}

std::filesystem::path MachineTest::writeFile(const std::string& name, const std::string& bytes) {
    auto path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void MachineTest::setPath(const std::string& program) {
    // Only the first call saves PATH; a later one would save the temporary folder instead.
    if (!savedPath_) {
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
    }
    // The folder lies beside the one mounted as C:, so its script does not appear on that drive.
    const auto bin = folder.parent_path() / (folder.filename().string() + "-bin");
    std::filesystem::remove_all(bin);
    std::filesystem::create_directories(bin);
    if (!program.empty()) {
        std::ofstream(bin / program) << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(bin / program, std::filesystem::perms::owner_all);
    }
    setenv("PATH", bin.c_str(), 1);
}

}  // namespace testing_support
