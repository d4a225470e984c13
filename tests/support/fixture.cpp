#include "support/fixture.h"

#include <fstream>
#include <random>

namespace testing_support {

void MachineTest::SetUp() {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("zuvel-test-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    machine = std::make_unique<pc98::Machine>();
    machine->mount('C', folder);
    pc98::setCurrent(machine.get());
}

void MachineTest::TearDown() {
    pc98::setCurrent(nullptr);
    machine.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

std::filesystem::path MachineTest::writeFile(const std::string& name, const std::string& bytes) {
    auto path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace testing_support
