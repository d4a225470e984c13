// The command-line stage on arbitrary command tails: it ends the program (usage text, log
// not found) or goes on with settings and a log that exists and is not empty.
//
// Input: which files and drives exist (bits), then the tail.
#include <filesystem>
#include <string>

#include "driver/startup.h"
#include "state/state.h"
#include "support/harness.h"

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    fuzzing::Input input(data, size);
    const uint8_t files = input.byte();
    if (files & 1) session.writeFile("QOB.LOG", "95/03/07     23:41:05 00:18:32      240   N\r\n");
    if (files & 2) session.writeFile("qob.log", "");
    if (files & 4) {
        std::filesystem::create_directories(session.folder() / "XJ");
        session.writeFile("XJ/QOB.LOG", "95/03/07\r\n");
    }
    if (files & 8) std::filesystem::create_directories(session.folder() / "DIR.LOG");
    if (files & 16) session.machine().mount('A', session.folder());
    if (files & 32) session.machine().setCurrentDrive('A');
    session.machine().setCommandTail(input.rest());
    try {
        ReadCommandLine();
    } catch (const pc98::ProgramEnd& end) {
        Check(end.status == 0 || end.status == 1);
        return 0;
    }
    Check(LogFileSize > 0);
    Check(!LogFileName.empty());
    return 0;
}
