// zuvel-csv2log: turns call records from elsewhere (a phone bill's or a spreadsheet's CSV)
// into an access log ZUVEL reads, and checks a log for lines ZUVEL would misread.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "csv2log/check.h"
#include "csv2log/convert.h"

namespace {

constexpr const char* kUsage =
    "usage: zuvel-csv2log [--force] [--date-order=ymd|mdy|dmy] [--columns=LIST]\n"
    "                     INPUT.csv OUTPUT.LOG\n"
    "       zuvel-csv2log --check LOG\n";

// Repeats rules that the code keeps elsewhere, such as the years of ReadDate, the separators of
// FindSeparator and the forms of ReadSeconds and ReadYen; a change there needs one here.
constexpr const char* kHelp =
    "INPUT.csv or LOG may be - for standard input. The log is written in Shift-JIS with\n"
    "CR LF line ends, in date and time order; nothing is written when a row is bad.\n"
    "\n"
    "Columns, found by the header's names (in any order and case), or given by --columns:\n"
    "  date      日付 利用日 date: 2026-12-01, 2026/12/1, 2026年12月1日, 令和8年12月1日,\n"
    "            令和元年5月1日, R8.12.1, H7/3/1, S60.5.3 (years 1980..2079); 12/01/2026\n"
    "            with --date-order=mdy or dmy (default ymd)\n"
    "  time      開始時刻 時刻 time start: 21:15 or 21:15:00\n"
    "  duration  通話時間 利用時間 duration: 3723, 1:02:03, 18分32秒, 1時間2分3秒; under a\n"
    "            header in minutes (通話時間(分:秒), duration (min)) 62:03 and 62\n"
    "  charge    料金 金額 通話料 charge amount: 240, ¥240, 240円, \"1,240\", 40.00 (whole yen)\n"
    "  name      相手先 通話先 接続先 name net: at most 20 bytes in Shift-JIS\n"
    "  phone     電話番号 相手先番号 number phone (may be left out): at most 40 bytes\n"
    "Without a header: date, time, duration, charge, name, phone. Fields are separated by\n"
    "',', ';' or a tab, as the first row has them, and may be quoted (\"...\"). A row whose\n"
    "date is empty, 合計, 小計, 総計, Total or Subtotal is passed over and named.\n"
    "\n"
    "  --force               replace an existing OUTPUT.LOG\n"
    "  --date-order=ORDER    how to read a date whose year comes last: mdy or dmy\n"
    "  --columns=LIST        the file's columns in order, named as above (an empty name:\n"
    "                        a column not read); a header row is then passed over\n"
    "  --check LOG           name each line of LOG that ZUVEL would misread\n"
    "Exit status: 0 written (or, with --check, nothing found), 1 bad rows, no calls, lines\n"
    "ZUVEL would misread, or an input or output problem, 2 wrong arguments.\n";

// Returns the exit status 2, so that main can end with `return Usage(...)`. Without `why`, only
// the usage lines are printed.
int Usage(const std::string& why = "") {
    if (!why.empty()) std::cerr << "zuvel-csv2log: " << why << "\n";
    std::cerr << kUsage;
    return 2;
}

// The value of option `name` when argv[i] is that option, given as NAME=VALUE or as NAME
// VALUE (i then moves on to the value).
std::optional<std::string> Value(int argc, char** argv, int& i, const std::string& name) {
    const std::string arg = argv[i];
    // rfind from position 0 tests the prefix only. NAME= with nothing after it gives an empty
    // string, which still counts as a value.
    if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
    // nullopt means "not this option" and leaves i alone, so main can go on to its next test.
    if (arg != name || i + 1 >= argc) return std::nullopt;
    // The next argument is taken whatever it looks like, even when it starts with "--".
    return argv[++i];
}

}  // namespace

// Takes the arguments from left to right, and a wrong one ends the run before any input is opened.
// What remains is handed to CheckLog or Convert, whose result becomes the exit status.
int main(int argc, char** argv) {
    csv2log::Conversion conversion;
    std::vector<std::string> paths;
    std::optional<std::string> check;
    // Kept only so that --check can refuse to stand beside an option of the conversion.
    bool options = false;  // an option of the conversion was given
    for (int i = 1; i < argc; ++i) {
        // A copy of the option itself; it stays the same when Value moves i on to the option's
        // value.
        const std::string arg = argv[i];
        // Acts as soon as it is reached: later arguments are not looked at, but a wrong one before
        // it has already ended the run.
        if (arg == "--help") {
            std::cout << kUsage << "\n" << kHelp;
            return 0;
        }
        if (arg == "--force") {
            conversion.force = options = true;
        } else if (arg == "--check" && i + 1 < argc && !check) {
            check = argv[++i];
        } else if (auto order = Value(argc, argv, i, "--date-order")) {
            const auto named = csv2log::DateOrderNamed(*order);
            if (!named) return Usage("--date-order takes ymd, mdy or dmy, not '" + *order + "'");
            conversion.order = *named;
            options = true;
        } else if (auto list = Value(argc, argv, i, "--columns")) {
            auto columns = csv2log::ColumnsListed(*list);
            // The result holds either the reason as a string, which ends the run here, or the
            // columns taken below.
            if (auto* why = std::get_if<std::string>(&columns)) return Usage("--columns: " + *why);
            conversion.columns = std::get<csv2log::Columns>(columns);
            options = true;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage("unknown option " + arg);
        } else {
            // A lone "-" lands here too, as it lacks the second dash, and so can name standard
            // input.
            paths.push_back(arg);
        }
    }
    // Tested after the loop, so the order of the arguments does not matter: --check with a path or
    // a conversion option gives the usage wherever they stand.
    if (check) return paths.empty() && !options ? csv2log::CheckLog(*check) : Usage();
    if (paths.size() != 2) return Usage();
    conversion.input = paths[0];
    conversion.output = paths[1];
    return csv2log::Convert(conversion);
}
