// Where the page puts the files the program reads, in the tab's memory. The character
// image goes into the working folder, where the machine looks for it in a process
// without /proc.
#pragma once

namespace web {

constexpr const char* kDriveC = "/zuvel/C";  // drive C:, the log as QOB.LOG in it

}  // namespace web
