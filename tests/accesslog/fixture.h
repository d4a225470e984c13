// A fresh machine with the program's modules back at their start, for the access log tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "accesslog/tally.h"
#include "driver/reset.h"
#include "graphics/graphictext.h"
#include "graphics/pages.h"
#include "state/state.h"
#include "support/fixture.h"
#include "textscreen/output.h"
#include "textscreen/region.h"

namespace accesslog_test {

// Bytes this process has read from files so far (Linux's count): what a search or a tally
// costs in reads, whatever the machine's speed.
inline int64_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string field;
    int64_t value = 0;
    while (io >> field >> value)
        if (field == "rchar:") return value;
    return -1;
}

class AccessLogTest : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        ResetProgram();
    }
};

}  // namespace accesslog_test
