// A fresh machine for each test, with drive C: a temporary host folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pc98/machine.h"

namespace testing_support {

class MachineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a file into the folder mounted as C: and returns its host path.
    std::filesystem::path writeFile(const std::string& name, const std::string& bytes);
    // Makes PATH, until the test ends, one folder that holds only an executable `program`
    // (a shell script that does nothing), or nothing at all when `program` is empty.
    void setPath(const std::string& program);

    std::unique_ptr<pc98::Machine> machine;
    std::filesystem::path folder;  // mounted as C:, removed after the test

  private:
    std::optional<std::string> savedPath_;  // PATH before setPath, given back at the end
};

}  // namespace testing_support
