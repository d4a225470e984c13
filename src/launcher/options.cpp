// Host option parsing.
#include "launcher/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>

#include "util/calendar.h"

namespace launcher {

namespace {

// Every refusal of an argument goes through here, so the message begins with the argument as
// given, cut by shownArgument. It never returns, which is why callers go on without a return after
// it and may rely on the condition they just tested.
[[noreturn]] void refuse(const std::string& arg, const std::string& why) {
    throw OptionError(shownArgument(arg) + ": " + why);
}

// The decimal number of exactly `width` digits at `pos`, or -1.
int digitsAt(std::string_view text, size_t pos, size_t width) {
    // A text too short for the field gives -1 like a wrong character does, so callers may ask for
    // positions past the end and need only one test for both.
    if (pos + width > text.size()) return -1;
    int value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// parseYearMonth holds the dates of --clock, --date and --report to these two years, and the
// refusals print them, so a change here changes both.
constexpr int kFirstYear = 1980, kLastYear = 2099;  // the DOS clock's years

// YYYY-MM at the start of `text`; fills year and month, false when out of range.
bool parseYearMonth(std::string_view text, int& year, int& month) {
    // Both fields are written even when the result is false, and are then possibly -1, so a caller
    // must not use them without testing the result. The size test comes before text[4] is read;
    // characters past the seventh are the caller's to check.
    year = digitsAt(text, 0, 4);
    month = digitsAt(text, 5, 2);
    return text.size() >= 7 && text[4] == '-' && year >= kFirstYear && year <= kLastYear &&
           month >= 1 && month <= 12;
}

// Call it only after parseYearMonth has accepted the year and month, since DaysInMonth is asked
// about them; the callers' || and && keep that order. A day that is not two digits comes back as
// -1 and fails the lower bound. For 2023-02-29, day is 29, more than February's 28, so the result
// is false.
bool validDay(std::string_view text, size_t pos, int year, int month, int& day) {
    day = digitsAt(text, pos, 2);
    return day >= 1 && day <= DaysInMonth(year, month);
}

pc98::DateTime parseClock(const std::string& arg, std::string_view v) {
    const std::string form =
        "wants YYYY-MM-DDTHH:MM:SS, YYYY-MM-DDTHH:MM:SS.hh or YYYY-MM-DDTHH:MM";
    // The length alone decides which form was meant: 16 characters end after the minutes, 19 after
    // the seconds, 22 after the hundredths. The size test must come first, as the indexes after it
    // rely on it. The dash at v[4] is left to parseYearMonth.
    if ((v.size() != 16 && v.size() != 19 && v.size() != 22) || v[7] != '-' || v[10] != 'T' ||
        v[13] != ':' || (v.size() > 16 && v[16] != ':') || (v.size() == 22 && v[19] != '.'))
        refuse(arg, form);
    pc98::DateTime t;
    if (!parseYearMonth(v, t.year, t.month) || !validDay(v, 8, t.year, t.month, t.day))
        refuse(arg, "no such date (years " + std::to_string(kFirstYear) + " to " +
                        std::to_string(kLastYear) + ")");
    t.hour = digitsAt(v, 11, 2);
    t.minute = digitsAt(v, 14, 2);
    // Parts the short forms leave out count as zero, so 2024-05-06T07:08 is 07:08:00.00.
    t.second = v.size() > 16 ? digitsAt(v, 17, 2) : 0;
    t.hundredths = v.size() == 22 ? digitsAt(v, 20, 2) : 0;
    // digitsAt gives -1 for anything but digits, so the tests below zero catch letters. Hundredths
    // need no upper bound, because two digits cannot exceed 99.
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
        t.second > 59 || t.hundredths < 0)
        refuse(arg, "no such time of day; " + form);
    return t;
}

// A year (YYYY), a month (YYYY-MM), a day (YYYY-MM-DD), or "last" (the month of the log's
// last record, which the launcher finds).
std::string parseReport(const std::string& arg, std::string_view v) {
    int year = 0, month = 0, day = 0;
    // This must come before the length test: "last" has four characters and would otherwise be
    // read as a year.
    if (v == "last") return std::string(v);
    if ((v.size() != 4 && v.size() != 7 && v.size() != 10) || (v.size() == 10 && v[7] != '-'))
        refuse(arg, "wants YYYY, YYYY-MM or YYYY-MM-DD, or last");
    if (v.size() == 4) {
        // A bare year borrows January so that parseYearMonth can check it: 2024 is tested as
        // 2024-01. Only the year as typed is returned.
        if (!parseYearMonth(std::string(v) + "-01", year, month))
            refuse(arg, "no such year (years " + std::to_string(kFirstYear) + " to " +
                            std::to_string(kLastYear) + ")");
    } else if (!parseYearMonth(v, year, month) ||
               (v.size() == 10 && !validDay(v, 8, year, month, day))) {
        refuse(arg, "no such month or day");
    }
    // The text itself is returned, not the numbers, so its length goes on telling a year (4) from
    // a month (7) or a day (10).
    return std::string(v);
}

// Only the first character is looked at; the callers check what follows it. The result is upper
// case, so a: and A: count as one drive in the set of mounted drives. The casts matter because
// isalpha and toupper are undefined for negative char values.
char parseDrive(const std::string& arg, std::string_view v) {
    if (v.empty() || !std::isalpha(static_cast<unsigned char>(v[0])))
        refuse(arg, "a drive is a letter A to Z");
    return char(std::toupper(static_cast<unsigned char>(v[0])));
}

// The value of the option's word among `words`, in their order; refused, naming them all,
// when it is none of them.
template <class Value, size_t N>
Value chosenWord(const std::string& arg, std::string_view value,
                 const std::array<std::pair<std::string_view, Value>, N>& words) {
    // The list for the refusal is built while searching, and is complete only when no word
    // matched. The last word is joined with "or": kYesNo gives "yes or no", four words give "text,
    // json, csv or oneline".
    std::string names;
    size_t at = 0;
    for (const auto& [word, meaning] : words) {
        if (word == value) return meaning;
        if (at > 0) names += at + 1 == words.size() ? " or " : ", ";
        names += word;
        ++at;
    }
    refuse(arg, "wants " + names);
}

constexpr std::array<std::pair<std::string_view, frontend::TerminalGraphics>, 5>
    kTerminalGraphicsWords{{
        {"auto", frontend::TerminalGraphics::Auto},
        {"sixels", frontend::TerminalGraphics::Sixels},
        {"kitty", frontend::TerminalGraphics::Kitty},
        {"iterm", frontend::TerminalGraphics::Iterm},
        {"symbols", frontend::TerminalGraphics::Symbols},
    }};
constexpr std::array<std::pair<std::string_view, bool>, 2> kYesNo{{{"yes", true}, {"no", false}}};
constexpr std::array<std::pair<std::string_view, ReportFormat>, 4> kFormatWords{{
    {"text", ReportFormat::kText},
    {"json", ReportFormat::kJson},
    {"csv", ReportFormat::kCsv},
    {"oneline", ReportFormat::kOneline},
}};

// Words are joined by one blank without quoting, so a word that itself holds blanks can no longer
// be told from several words.
std::string joined(const std::vector<std::string>& words) {
    std::string tail;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) tail += ' ';
        tail += words[i];
    }
    return tail;
}

int wholeNumber(const std::string& arg, std::string_view value, int least, int most) {
    int n = 0;
    // from_chars takes no leading blank or plus sign and reports a number too large for int
    // through ec. It stops at the first character that is no digit, so the test of end is what
    // refuses "2x".
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < least ||
        n > most)
        refuse(arg,
               "wants a whole number " + std::to_string(least) + " to " + std::to_string(most));
    return n;
}

StartDate parseDate(const std::string& arg, std::string_view v) {
    StartDate d;
    // With last set, year, month and day keep their defaults; the day has still to be looked up in
    // the log.
    if (v == "last") {
        d.last = true;
        return d;
    }
    // Only the length and the second dash are checked here; parseYearMonth checks the first dash,
    // and validDay must run after it.
    if (v.size() != 10 || v[7] != '-') refuse(arg, "wants YYYY-MM-DD or last");
    if (!parseYearMonth(v, d.year, d.month) || !validDay(v, 8, d.year, d.month, d.day))
        refuse(arg, "no such date (years " + std::to_string(kFirstYear) + " to " +
                        std::to_string(kLastYear) + ")");
    return d;
}

// The DOS command line reads "/tmp/calls" as the option /T and more, so a tail word that
// names an existing host file or folder by its host path is refused, not read that way.
void refuseHostPath(const std::string& word) {
    // DOS options begin with a slash too, so the prefix alone proves nothing: /m20000 is refused
    // only if the host really has a file or folder of that name. Other relative names, such as
    // calls/QOB.LOG, are not looked up.
    if (!word.starts_with('/') && !word.starts_with("./") && !word.starts_with("../")) return;
    std::error_code failed;
    // The error_code form does not throw; a path that cannot be examined counts as not there and
    // stays in the tail.
    if (!std::filesystem::exists(std::filesystem::path(word), failed)) return;
    refuse(word,
           "a host path in the DOS command tail, where DOS would read it as options; "
           "give a log as --log=PATH, a folder as --mount=X:DIR");
}

// What a host option takes after its name.
enum class Takes {
    Nothing,   // a flag: --help
    Value,     // --opt=VALUE or --opt VALUE
    Optional,  // --opt or --opt=VALUE, never the next argument
};

// An option that is not repeatable is noted in Taker::seen and refused the second time. A
// repeatable one never enters that set, so code that asks seen about it gets no for an answer.
struct HostOption {
    std::string_view name;
    Takes takes;
    bool repeatable = false;
};

// Every host option; a new one is a row here and a branch in parseOptions.
constexpr HostOption kHostOptions[] = {
    {"display", Takes::Value},     {"mount", Takes::Value, true},
    {"drive", Takes::Value},       {"clock", Takes::Value},
    {"date", Takes::Value},        {"log", Takes::Value},
    {"keys", Takes::Value},        {"screen", Takes::Value},
    {"scale", Takes::Value},       {"report", Takes::Value},
    {"format", Takes::Value},      {"help", Takes::Nothing},
    {"version", Takes::Nothing},   {"terminal-graphics", Takes::Value},
    {"alert", Takes::Optional},    {"config", Takes::Value},
    {"no-config", Takes::Nothing}, {"no-watch", Takes::Nothing},
    {"cycle-day", Takes::Value},
};

const HostOption* hostOption(std::string_view name) {
    // Names must match in full, without abbreviations. Unknown names give nullptr, which
    // parseOptions tests before use and take turns into a refusal.
    for (const HostOption& option : kHostOptions)
        if (option.name == name) return &option;
    return nullptr;
}

// The long name of a short host option ("-h", "-V", "-v"); empty for any other argument,
// which is the DOS tail's ("-H" is the program's own usage request).
std::string_view shortOptionName(std::string_view arg) {
    if (arg == "-h") return "help";
    if (arg == "-V" || arg == "-v") return "version";
    return {};
}

// The options a report has no use for: they shape the screen, which a report never shows.
constexpr std::string_view kScreenOnly[] = {
    "keys", "screen", "display", "scale", "terminal-graphics", "date"};

}  // namespace

std::string shownArgument(std::string_view argument) {
    // Exactly 80 characters are shown whole; from 81 on, the first 77 and the dots make 80 again.
    constexpr size_t kMost = 80, kKept = kMost - 3;  // characters; "..." makes up the rest
    size_t characters = 0, cut = 0;
    for (size_t i = 0; i < argument.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so only first bytes are counted, and
        // the cut always falls on a first byte. That keeps a multibyte character from being split.
        if ((uint8_t(argument[i]) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
        // The start of the 78th character is remembered here, but used only if an 81st turns up.
        if (++characters == kKept + 1) cut = i;
        if (characters > kMost) return std::string(argument.substr(0, cut)) + "...";
    }
    return std::string(argument);
}

namespace {

// The host options taken so far, one argument at a time, from the command line and then the
// config file.
struct Taker {
    Options o;
    std::set<std::string> seen;  // the options given, but --mount
    std::set<char> mounted;      // the drives --mount gave

    // `arg` must begin with "--" and carry any value after an equals sign; parseOptions and
    // takeConfig bring their input into that form first. All checks of a single option happen
    // here, while those between options wait until parseOptions has everything.
    void take(const std::string& arg) {
        const size_t eq = arg.find('=');
        // The first equals sign ends the name, so a value may hold more of them. In --scale=2 it
        // stands at 7, which leaves 5 characters from position 2: "scale". Without one, npos takes
        // the rest.
        const std::string name = arg.substr(2, eq == std::string::npos ? eq : eq - 2);
        const bool hasValue = eq != std::string::npos;
        // This is a view into arg, not a copy, so whatever outlives the call must be stored as a
        // copy. Taking arg.substr instead would leave the view on a temporary that is already
        // gone.
        const std::string_view value =
            hasValue ? std::string_view(arg).substr(eq + 1) : std::string_view();
        const HostOption* option = hostOption(name);
        if (!option) refuse(arg, "unknown option (see --help)");
        if (option->takes == Takes::Nothing && hasValue) refuse(arg, "takes no value");
        if (option->takes == Takes::Value && !hasValue)
            refuse(arg, "needs a value: --" + name + "=VALUE or --" + name + " VALUE");
        // The order of the two tests keeps --mount out of seen, because insert is not reached for
        // a repeatable option. The config file's keys pass here too, so a key repeated in that
        // file is refused as well.
        if (!option->repeatable && !seen.insert(name).second) refuse(arg, "given twice");

        if (name == "help") {
            o.help = true;
        } else if (name == "version") {
            o.version = true;
        } else if (name == "display") {
            o.display = chosenWord(arg, value, kDisplayWords);
        } else if (name == "mount") {
            // At least one character must follow the colon, so --mount=A: alone is refused. The
            // size is tested before value[1] is read.
            if (value.size() < 3 || value[1] != ':')
                refuse(arg, "wants X:DIR, e.g. --mount=A:/logs");
            Mount m{parseDrive(arg, value), std::filesystem::path(value.substr(2))};
            // The set is checked across the command line and the config file. takeConfig skips the
            // mounts the command line overrides before they get here, so what clashes is two
            // mounts from the same source.
            if (!mounted.insert(m.drive).second)
                refuse(arg, std::string("drive ") + m.drive + ": is mounted twice");
            o.mounts.push_back(m);
        } else if (name == "drive") {
            // Both A and A: are taken; parseDrive then needs only the letter.
            if (value.size() != 1 && !(value.size() == 2 && value[1] == ':'))
                refuse(arg, "wants one drive letter, e.g. --drive=A");
            o.drive = parseDrive(arg, value);
        } else if (name == "clock") {
            o.clock = parseClock(arg, value);
        } else if (name == "date") {
            o.date = parseDate(arg, value);
        } else if (name == "log") {
            if (value.empty()) refuse(arg, "wants the log's host path");
            o.log = value;
        } else if (name == "keys") {
            try {
                o.keys = frontend::parseKeyScript(std::string(value));
            } catch (const frontend::KeyScriptError& e) {
                // The step says part of the option again, so it is cut as the option is.
                refuse(arg, frontend::KeyScriptError::line(shownArgument(e.step), e.why));
            }
        } else if (name == "screen") {
            if (value.empty()) refuse(arg, "wants a file name prefix");
            // A folder alone would give hidden files named ".png", ".txt" ...
            if (value.back() == '/')
                refuse(arg, "wants a file name prefix, not a folder: DIR/NAME");
            o.screenPrefix = value;
        } else if (name == "scale") {
            o.scale = wholeNumber(arg, value, 1, 16);
        } else if (name == "terminal-graphics") {
            o.terminalGraphics = chosenWord(arg, value, kTerminalGraphicsWords);
        } else if (name == "report") {
            o.report = parseReport(arg, value);
        } else if (name == "alert") {
            // A bare --alert means 100 percent. An empty value, as in --alert=, has an equals sign
            // and so goes to wholeNumber, which refuses it.
            o.alert = hasValue ? wholeNumber(arg, value, 1, 1000) : 100;
        } else if (name == "cycle-day") {
            // The bound is 28 because February may have no later day.
            o.cycleDay = wholeNumber(arg, value, 1, 28);
        } else if (name == "config") {
            if (value.empty()) refuse(arg, "wants the config file's path");
            o.config = value;
        } else if (name == "no-config") {
            o.noConfig = true;
        } else if (name == "no-watch") {
            // The one flag that turns something off: watch is a yes or no setting, which the
            // config file can also set under its own key.
            o.watch = false;
        } else {  // format
            // The last branch takes every name not tested above, so an option added to
            // kHostOptions without a branch would be read as a format here.
            o.format = chosenWord(arg, value, kFormatWords);
        }
    }
};

// The text of the config file at `path`; nullopt when there is none and none was named.
std::optional<std::string> configText(const std::filesystem::path& path, bool named) {
    constexpr size_t kMost = 65536;  // bytes: far more than any config needs
    const std::string shown = shownArgument(path.string());
    std::error_code failed;
    const std::filesystem::file_status status = std::filesystem::status(path, failed);
    // A missing file is passed over only at the default place; one named with --config must exist.
    if (!named && !std::filesystem::exists(status)) return std::nullopt;
    // Testing for a regular file before fopen keeps a FIFO from blocking the start.
    if (!std::filesystem::is_regular_file(status))
        throw OptionError("--config=" + shown + ": no such file");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw OptionError(shown + ": the config file cannot be read");
    // Read a piece at a time: a config file has a few lines, and a buffer of the most it may
    // hold would cost a start the memory of it.
    std::string text;
    char piece[4096];
    // A piece that is not full means the end or an error, and ends the loop. It also ends once the
    // text exceeds kMost, so a huge file costs at most 17 pieces of 4096 bytes, 69632 in all.
    for (size_t got = sizeof piece; got == sizeof piece && text.size() <= kMost;) {
        got = std::fread(piece, 1, sizeof piece, file);
        text.append(piece, got);
    }
    // The error flag has to be read before fclose, after which the stream may not be touched.
    const bool bad = std::ferror(file) != 0;
    std::fclose(file);
    if (bad) throw OptionError(shown + ": the config file cannot be read");
    if (text.size() > kMost)
        throw OptionError(shown + ": more than " + std::to_string(kMost) +
                          " bytes, not a config file");
    return text;
}

std::string_view trimmed(std::string_view text) {
    // The carriage return is among the blanks, so files with CRLF line ends read the same. Once a
    // first character is found, the backward search must find one too, and the length cannot go
    // wrong: " a b\r" has first 1 and last 3, giving the 3 characters "a b".
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Takes the config file's keys for the options the command line does not give (a mount for
// a drive it does not mount), and its tail words after the command line's.
void takeConfig(const std::filesystem::path& path, bool named, Taker& taker,
                std::vector<std::string>& tail) {
    // An empty path means there is no default place to look, as when neither environment variable
    // is set.
    if (path.empty()) return;
    const std::optional<std::string> text = configText(path, named);
    if (!text) return;
    // These are copies, since take adds to the originals while the file is read. Against the live
    // sets, a second scale line would be skipped as if the command line had given it, instead of
    // being refused as given twice.
    const std::set<std::string> given = taker.seen;
    const std::set<char> mounted = taker.mounted;
    std::string_view rest = *text;
    for (int number = 1; !rest.empty(); ++number) {
        // The last line may lack its newline; find then gives npos and min turns it into the rest
        // of the text. The same care below keeps remove_prefix within the view.
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = trimmed(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Blank lines and comments are skipped but still counted, so the number in a message is
        // the line's number in an editor. A # later in a line is part of the value.
        if (line.empty() || line.starts_with('#')) continue;
        const std::string at = shownArgument(path.string()) + ":" + std::to_string(number) + ": ";
        const size_t eq = line.find('=');
        const std::string key(trimmed(line.substr(0, std::min(eq, line.size()))));
        if (eq == std::string_view::npos || key.empty())
            throw OptionError(at + "not a line \"key = value\"");
        const std::string_view value = trimmed(line.substr(eq + 1));
        // Fewer keys than there are options: the others are refused here, before take could accept
        // them. A new key goes into this set and into the message below.
        static const std::set<std::string> kKeys = {"log",     "mount",     "drive",
                                                    "display", "scale",     "terminal-graphics",
                                                    "tail",    "cycle-day", "watch"};
        if (!kKeys.contains(key))
            throw OptionError(at + "unknown key \"" + shownArgument(key) +
                              "\" (keys: log, mount, drive, display, scale, terminal-graphics, "
                              "cycle-day, watch, tail)");
        try {
            if (key == "tail") {
                // Each run of blanks or tabs separates words; there is no quoting. Several tail
                // lines add up, in the order of the file.
                for (size_t from = 0; from < value.size();) {
                    const size_t blank = std::min(value.find_first_of(" \t", from), value.size());
                    if (blank > from) tail.emplace_back(value.substr(from, blank - from));
                    from = blank + 1;
                }
            } else if (key == "watch") {
                // There is no --watch option to hand to take, so the value is set directly. The
                // duplicate check is bypassed with it, and the last watch line wins.
                if (!given.contains("no-watch"))
                    taker.o.watch = chosenWord("watch = " + std::string(value), value, kYesNo);
            } else if (key == "mount" ? !(value.size() > 1 && value[1] == ':' &&
                                          mounted.contains(char(std::toupper(uint8_t(value[0])))))
                                      : !given.contains(key)) {
                taker.take("--" + key + "=" + std::string(value));
            }
        } catch (const OptionError& e) {
            // The inner message speaks of an option, --scale=99 for instance; the file and line
            // number put before it tell the user where it was written.
            throw OptionError(at + e.what());
        }
    }
}

}  // namespace

std::filesystem::path defaultConfigPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as not set, for HOME as well.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "zuvel" / "config";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "zuvel" / "config";
    return {};
}

Options parseOptions(const std::vector<std::string>& args,
                     const std::filesystem::path& defaultConfig) {
    Taker taker;
    std::vector<std::string> tail;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // A later -- is an ordinary tail word, since everything after the first is copied
            // unread.
            tail.insert(tail.end(), args.begin() + long(i) + 1, args.end());
            break;
        }
        const std::string_view shortName = shortOptionName(arg);
        // Anything without two dashes, a single-dash word included, is left to DOS unless it is
        // one of the short options.
        if (!arg.starts_with("--") && shortName.empty()) {
            tail.push_back(arg);
            continue;
        }
        const std::string given = shortName.empty() ? arg : "--" + std::string(shortName);
        // A value is "--opt=VALUE" or the next argument; an optional one only the former, so
        // that the next argument stays what it is.
        const HostOption* option = hostOption(given.substr(2, given.find('=') - 2));
        // The next argument is taken whatever it looks like, even if it begins with dashes. When
        // there is none, the option goes on bare and take reports the missing value.
        if (option && option->takes == Takes::Value && given.find('=') == std::string::npos &&
            i + 1 < args.size())
            taker.take(given + "=" + args[++i]);
        else
            taker.take(given);
    }
    // The checks below are of the command line's own options.
    const std::set<std::string> seen = taker.seen;
    if (seen.contains("config") && seen.contains("no-config"))
        throw OptionError("--no-config: --config names a config file to read; give one of the two");
    if (!taker.o.noConfig) {
        const bool named = seen.contains("config");
        // This comes after the whole command line has been taken, so that an option wins over the
        // file wherever it stands.
        takeConfig(named ? taker.o.config : defaultConfig, named, taker, tail);
    }
    Options& o = taker.o;
    const std::set<char>& mounted = taker.mounted;
    // Words from the config file and those after a bare -- are checked as well, so neither is a
    // way round this refusal.
    for (const std::string& word : tail) refuseHostPath(word);
    o.tail = joined(tail);

    const bool snaps = std::any_of(o.keys.begin(), o.keys.end(),
                                   [](const Step& s) { return s.kind == Step::Kind::Snap; });
    if (seen.contains("format") && !o.report && !o.alert)
        throw OptionError("--format: only a report has a format (add --report=YYYY-MM)");
    // Only the command line's options are held against a report. A config file with display or
    // scale in it does not stop one, so the same file serves both uses.
    if (o.report) {
        std::string unused;
        for (std::string_view name : kScreenOnly)
            if (seen.contains(std::string(name)))
                unused += (unused.empty() ? "--" : ", --") + std::string(name);
        if (!unused.empty())
            throw OptionError("--report: a report shows no screen, so it takes no " + unused +
                              " (leave them out)");
    }
    if (o.alert && o.format == ReportFormat::kCsv)
        throw OptionError("--alert: gives the oneline line, or with --format=json the report");
    if (o.report && o.report->size() == 4 && (o.alert || o.format == ReportFormat::kOneline))
        throw OptionError(std::string(o.alert ? "--alert" : "--format=oneline") +
                          ": a month or a day only, not a year (--report=YYYY-MM[-DD])");
    // The two are compared as taken, so --date=last clashes with --clock just as a plain date
    // does.
    if (o.date && o.clock)
        throw OptionError("--date: --clock sets the DOS date as well; give one of the two");
    if (snaps && o.screenPrefix.empty())
        throw OptionError("--keys: SNAP needs --screen=PREFIX to name the screen files");
    // C: needs no mount, being the current folder by default. `mounted` refers to the live set, so
    // a drive mounted in the config file counts too, which is why this test follows takeConfig.
    if (o.drive != 'C' && !mounted.contains(o.drive))
        throw OptionError(std::string("--drive=") + o.drive + ": no folder is mounted as " +
                          o.drive + ": (add --mount=" + o.drive + ":DIR)");
    return o;
}

std::string usageText() {
    // Defaults and ranges here are written by hand: the 100 of --alert and the 1..28 of
    // --cycle-day repeat numbers in Taker::take, and the option names repeat kHostOptions. A
    // change there needs one here.
    return "usage: zuvel [HOST OPTIONS] [--] [DOS COMMAND TAIL ...]\n"
           "\n"
           "Host options, anywhere before a bare -- (a value as --opt=VALUE or --opt VALUE):\n"
           "  --log=PATH           the host file PATH is the log, whatever its name (its folder\n"
           "                       is mounted on a free drive letter and the DOS tail given its\n"
           "                       DOS name; a long name as an alias such as A:\\DECEMB~1.LOG)\n"
           "  --date=YYYY-MM-DD|last  open on that date, or on the log's last record's day\n"
           "  --display=auto|window|terminal|none  where the screen is shown (auto)\n"
           "  --mount=X:DIR        DOS drive X: is the host folder DIR (repeatable;\n"
           "                       C: is the current folder unless mounted otherwise)\n"
           "  --drive=X            the current DOS drive (C)\n"
           "  --clock=YYYY-MM-DDTHH:MM[:SS[.hh]]\n"
           "                       the DOS clock starts there (the host's local time);\n"
           "                       with --display=none it stands still\n"
           "  --keys=\"STEP ...\"    key script: [SHIFT+][CTRL+]KEY, SNAP, WAIT=MS (time passes;\n"
           "                       a held key repeats), HOLD=KEY or RELEASE=KEY (also SHIFT,\n"
           "                       CTRL), where KEY is ESC RETURN UP DOWN LEFT RIGHT HOME HELP\n"
           "                       ROLLUP ROLLDOWN INS DEL\n"
           "  --screen=PREFIX      write the screen files PREFIX.png .txt .vram .gvram\n"
           "                       (SNAP: PREFIX-1.*, PREFIX-2.*, ...)\n"
           "  --scale=N            window: each machine dot is N x N pixels (2)\n"
           "  --terminal-graphics=auto|sixels|kitty|iterm|symbols\n"
           "                       terminal: pictures through a graphics protocol, or text\n"
           "                       and symbols (auto: what the terminal offers)\n"
           "  --report=YYYY-MM[-DD] print the month's tally instead of showing the screen\n"
           "  --report=YYYY        print every month of the year instead\n"
           "  --report=last        the month of the log's last record; a report takes none\n"
           "                       of --keys, --screen, --display, --scale,\n"
           "                       --terminal-graphics and --date\n"
           "  --format=text|json|csv|oneline  the report's form (text); oneline: the line\n"
           "                       YYYY-MM-DD bill B/T yen S% projected P OK|OVER\n"
           "  --alert[=PERCENT]    with a month or day report (alone: today): the oneline\n"
           "                       line, and status 4 when the bill has reached PERCENT (100)\n"
           "                       % of the target, 3 when the projected bill has, else 0\n"
           "  --cycle-day=N        reports count billing periods from day N (1..28) of a month\n"
           "  --no-watch           window and terminal: do not follow a log that changes\n"
           "  --config=PATH        the config file (else $XDG_CONFIG_HOME/zuvel/config or\n"
           "                       ~/.config/zuvel/config: lines \"key = value\" of log, mount,\n"
           "                       drive, display, scale, terminal-graphics, cycle-day, watch\n"
           "                       yes|no and tail; the command line wins)\n"
           "  --no-config          read no config file\n"
           "  -h, --help           this text (the program's own: zuvel -- -h)\n"
           "  -V, -v, --version    the version\n"
           "\n"
           "Every other argument, and all after a bare --, is the DOS command tail:\n"
           "/M target, /B basic charge, /T tax rate, /F machine font, and the log file\n"
           "X:NAME (QOB.LOG). Example: zuvel --log=$HOME/calls/QOB.LOG /m20000\n"
           "\n"
           "Exit status: 0 after ESC and the usage text, 1 when the log is not found (or a\n"
           "report's log cannot be read), 2 for a bad host option, 3 and 4 for --alert.\n"
           "Example: zuvel --log=$HOME/calls/QOB.LOG --alert=80 || notify-send 'calls'\n"
           "\n"
           "Keys:\n"
           "  Left/Right            a day back/on (Shift: a week, Ctrl: first/last day)\n"
           "  Up/Down               a month back/on; in the log browser, one record\n"
           "  Home                  back to today; in the browser, the first record\n"
           "  End or F1             right panel: the selected day or the whole month\n"
           "  Enter                 open the log browser, close it again\n"
           "  Page Down/Page Up     browser: a page on/back\n"
           "  Esc, q or Q           end ZUVEL; in the browser, close it\n"
           "  Print Screen          window: the screen into the pictures folder, as\n"
           "                        zuvel-YYYYMMDD-HHMMSS.png and .txt\n"
           "A file dropped onto the window becomes the log.\n";
}

std::string_view displayWord(Display display) {
    // The reverse of the lookup for --display, over the same table, so a word shown is one the
    // option accepts. A value not in the table gives the first word.
    for (const auto& [word, meaning] : kDisplayWords)
        if (meaning == display) return word;
    return kDisplayWords[0].first;
}

}  // namespace launcher
