// Where the page puts the files the program and the machine read, in the tab's memory.
#pragma once

namespace web {

constexpr const char* kFontImage = "/zuvel/cg.bin";  // the font ROM image
constexpr const char* kDriveC = "/zuvel/C";          // drive C:, the log as QOB.LOG in it

}  // namespace web
