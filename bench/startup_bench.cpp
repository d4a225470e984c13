// Start-up to the first poll, headless and without screen files, in-process: the command
// line, the display set-up and title screen, the three saved areas, the first month tally
// and the budget block, until the program first senses the keyboard. On an invented log of
// 100 KB and one of 100 MB (written by zuvel-sample, next to this program, once a run): the
// month is found by bisection, so the large log must cost about the same. The two logs end
// in the same days, so the month's work is the same; medians of five repetitions.
// What this leaves out, and the whole-process timings of bench/compare.sh cover: starting
// the process and loading its libraries, the launcher's options, the character image's
// mapping (once a process, so only the first repetition pays it), the child command the
// display set-up runs through the shell (not run here), and the machine's construction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "driver/mainloop.h"
#include "driver/reset.h"
#include "graphics/graphictext.h"
#include "graphics/pages.h"
#include "pc98/machine.h"
#include "state/state.h"
#include "textscreen/glyphs.h"
#include "textscreen/output.h"
#include "textscreen/region.h"

namespace {

constexpr const char* kLastDay = "2026-12-21";
const pc98::DateTime kClock{2026, 12, 21, 22, 30, 0, 0};

// Thrown at the first key-state read: the start-up is over.
struct FirstPoll {};

class FirstPollHost : public pc98::Host {
  public:
    void keyStateRead(pc98::Machine&, int) override { throw FirstPoll{}; }
    void needStroke(pc98::Machine&) override { throw FirstPoll{}; }
    // The child command lies outside the program; the whole-process timings include it.
    void runCommand(const std::string&) override {}
};

// A folder holding QOB.LOG of about `bytes` bytes, ending on kLastDay; empty when the
// generator is missing or fails. Each size is written once a run and removed at exit.
std::filesystem::path LogFolder(int64_t bytes) {
    static std::map<int64_t, std::filesystem::path> folders;
    static const struct Cleanup {
        ~Cleanup() {
            for (const auto& [size, folder] : folders) std::filesystem::remove_all(folder);
        }
    } cleanup;
    if (auto found = folders.find(bytes); found != folders.end()) return found->second;
    const auto tool =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zuvel-sample";
    const auto folder = std::filesystem::temp_directory_path() /
                        ("zuvel-bench-" + std::to_string(bytes) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string command = tool.string() + " --end=" + kLastDay +
                                " --size=" + std::to_string(bytes) +
                                " --out=" + (folder / "QOB.LOG").string() + " >/dev/null";
    if (!std::filesystem::exists(tool) || std::system(command.c_str()) != 0) {
        std::filesystem::remove_all(folder);
        return {};
    }
    return folders[bytes] = folder;
}

void BM_StartUpToFirstPoll(benchmark::State& state) {
    const std::filesystem::path folder = LogFolder(state.range(0));
    if (folder.empty()) {
        state.SkipWithError("zuvel-sample is not built next to this program");
        return;
    }
    FirstPollHost host;
    for (auto _ : state) {
        state.PauseTiming();
        {
            pc98::Machine machine;
            machine.mount('C', folder);
            machine.setCommandTail("");
            machine.setClock(kClock, false);
            machine.setHost(&host);
            pc98::setCurrent(&machine);
            ResetProgram();
            state.ResumeTiming();
            try {
                ZuvelMain();
            } catch (const FirstPoll&) {
            }
            state.PauseTiming();
            pc98::setCurrent(nullptr);
        }
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(folder / "QOB.LOG")) + " byte log");
}
BENCHMARK(BM_StartUpToFirstPoll)
    ->Arg(100'000)
    ->Arg(100'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
