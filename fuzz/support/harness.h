// What every fuzz target shares: a fresh machine for each input, with drive C: on a
// folder of its own, and the program's state as at program start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "pc98/machine.h"

namespace fuzzing {

// The bytes a target reads its input from, taken from the front as it asks for them; past
// the end every read gives zeros, so a target can take what it needs from any input.
class Input {
  public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte();
    uint16_t word();                 // low byte first
    std::string take(size_t count);  // up to count bytes
    std::string rest();
    size_t left() const { return size_ - used_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t used_ = 0;
};

// A property of the program that must hold: a fuzz finding when it does not.
void Check(bool holds);
// Two decimal digits of value (its last two).
std::string TwoDigits(int value);

// A fresh machine, current while this lives; its host swallows console output, lets
// commands do nothing and ends the program when it would wait for a key stroke.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Writes `bytes` as the file `name` in the folder mounted as C: (emptied for each session).
    void writeFile(const std::string& name, const std::string& bytes);
    pc98::Machine& machine() { return *machine_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<pc98::Host> host_;
    std::unique_ptr<pc98::Machine> machine_;
};

}  // namespace fuzzing
