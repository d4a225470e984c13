// A fresh machine with the program's modules back at their start, for the access log tests.
#pragma once

#include "accesslog/tally.h"
#include "driver/driver.h"
#include "driver/reset.h"
#include "graphics/graphictext.h"
#include "graphics/pages.h"
#include "support/fixture.h"
#include "textscreen/output.h"
#include "textscreen/region.h"

namespace accesslog_test {

class AccessLogTest : public testing_support::MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        ResetProgram();
    }
};

}  // namespace accesslog_test
