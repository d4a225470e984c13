/*
 * Sets up the machine that a target's input runs on and deals out the input's bytes. A Session
 * empties the process's folder, mounts it as C:, attaches the host, makes the machine current and
 * only then resets the program. Sessions share that folder and the current machine, so two must
 * not live at once.
 */
#include "support/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "driver/reset.h"

namespace fuzzing {

namespace {

class QuietHost : public pc98::Host {
  public:
    // No key will ever come, so waiting would hang the run; targets may catch this.
    void needStroke(pc98::Machine&) override { throw pc98::ProgramEnd{0}; }
    void console(const std::string&) override {}
    void runCommand(const std::string&) override {}
};

// One folder per fuzzing process, emptied for every session and removed at exit.
struct ProcessFolder {
    // The process id keeps fuzzers running side by side apart.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zuvel-fuzz-" + std::to_string(getpid()));
    ProcessFolder() { std::filesystem::create_directories(path); }
    ~ProcessFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& Folder() {
    static const ProcessFolder folder;
    return folder.path;
}

}  // namespace

void Check(bool holds) {
    // Unlike assert, this also stops builds with NDEBUG.
    if (!holds) std::abort();
}

std::string TwoDigits(int value) {
    return {char('0' + value / 10 % 10), char('0' + value % 10)};
}

uint8_t Input::byte() {
    return used_ < size_ ? data_[used_++] : 0;
}

uint16_t Input::word() {
    // Read in its own statement, since the operands of | have no fixed order.
    const uint8_t low = byte();
    return uint16_t(low | byte() << 8);
}

std::string Input::take(size_t count) {
    const size_t n = count < left() ? count : left();
    std::string bytes(reinterpret_cast<const char*>(data_ + used_), n);
    used_ += n;
    return bytes;
}

std::string Input::rest() {
    return take(left());
}

Session::Session()
    : folder_(Folder()),
      host_(std::make_unique<QuietHost>()),
      machine_(std::make_unique<pc98::Machine>()) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        std::filesystem::remove_all(entry.path());
    machine_->dos().mount('C', folder_);
    machine_->setHost(host_.get());
    pc98::setCurrent(machine_.get());
    ResetProgram();
}

Session::~Session() {
    // Runs before machine_ is destroyed, so no dangling pointer stays current.
    pc98::setCurrent(nullptr);
}

void Session::writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
}

}  // namespace fuzzing
