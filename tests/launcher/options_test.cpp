/*
 * Checks how a list of arguments, with or without a config file, becomes an Options value or is
 * refused with an OptionError. The accepted lines are compared setting by setting with what
 * parseOptions returns; the refused ones are judged by the text of the exception, which must stay
 * on one line and name what was wrong. Config settings are tried beside command line ones to fix
 * which of them wins. The last test also sends the parsed options through logDrive, since a log's
 * folder is looked at only there.
 */
#include "launcher/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "launcher/logfile.h"

using frontend::Display;
using launcher::OptionError;
using launcher::Options;
using launcher::parseOptions;
using launcher::ReportFormat;
using launcher::shownArgument;

namespace {

// One accepted command line and the settings it must give. Fields that the line does not touch
// hold the defaults, so a row also shows that an option changes nothing else among them.
struct GoodLine {
    std::vector<std::string> args;
    std::string tail;
    Display display;
    std::string mounts;  // "X=DIR;" per mount
    // The default is C, and it needs no mount; another letter is accepted only with a folder
    // mounted as that drive.
    char drive;
    std::string screen;
    // 0 stands for no --scale given; the option itself refuses 0.
    int scale;
};

// Puts the mounts into one string in the order they are held, so a comparison checks letters,
// folders and order at once. "--mount=a:/logs" and "--mount=C:/x" give "A=/logs;C=/x;".
std::string mountsOf(const Options& o) {
    std::string s;
    for (const auto& m : o.mounts) s += std::string(1, m.drive) + "=" + m.dir.string() + ";";
    return s;
}

// The launcher names a display by the word --display takes for it, one word each.
TEST(Options, EachDisplayIsNamedByTheWordThatChoosesIt) {
    // The views are kept over the turns of the loop, so displayWord must return text that outlives
    // the call.
    std::vector<std::string_view> words;
    for (Display d : {Display::Auto, Display::Window, Display::Terminal, Display::None}) {
        const std::string_view word = launcher::displayWord(d);
        EXPECT_EQ(parseOptions({"--display=" + std::string(word)}).display, d) << word;
        // The word must not have been seen before, so the count is taken before it is added.
        EXPECT_EQ(std::count(words.begin(), words.end(), word), 0) << word;
        words.push_back(word);
    }
}

// Host options stand anywhere before a bare "--"; every other argument, and all after the
// "--", is the DOS tail, joined with single blanks.
TEST(Options, GoodLinesGiveTheirSettingsAndTail) {
    // Some rows fix edges of the rules. Drive letters come out in upper case, and "c:" is as good
    // as "c". "-H" and "-hV" are not options and go to the tail, as do paths that do not exist on
    // the host. An empty argument still gets its blanks, so "a", "", "b" gives two blanks between
    // the letters.
    const std::vector<GoodLine> lines = {
        {{}, "", Display::Auto, "", 'C', "", 0},
        {{"/m20000", "c:\\logs\\qob.log"},
         "/m20000 c:\\logs\\qob.log",
         Display::Auto,
         "",
         'C',
         "",
         0},
        {{"--display=none", "--screen=out", "/T5"}, "/T5", Display::None, "", 'C', "out", 0},
        {{"--display=window", "--scale=3"}, "", Display::Window, "", 'C', "", 3},
        {{"--display=terminal"}, "", Display::Terminal, "", 'C', "", 0},
        {{"--mount=a:/logs", "--mount=C:/x", "--drive=A"},
         "",
         Display::Auto,
         "A=/logs;C=/x;",
         'A',
         "",
         0},
        {{"--drive=c:"}, "", Display::Auto, "", 'C', "", 0},
        {{"--", "--display=none", "/F"}, "--display=none /F", Display::Auto, "", 'C', "", 0},
        {{"--display=none", "--", "/F"}, "/F", Display::None, "", 'C', "", 0},
        {{"/M", "--display=none"}, "/M", Display::None, "", 'C', "", 0},
        {{"/T5", "--display=none", "c:\\x.log", "--scale=2", "/B0"},
         "/T5 c:\\x.log /B0",
         Display::None,
         "",
         'C',
         "",
         2},
        {{"/T5", "--", "--scale=2"}, "/T5 --scale=2", Display::Auto, "", 'C', "", 0},
        {{"/no/such/path", "./no-such-file"},
         "/no/such/path ./no-such-file",
         Display::Auto,
         "",
         'C',
         "",
         0},
        {{"--", "-h"}, "-h", Display::Auto, "", 'C', "", 0},
        {{"-H", "-hV"}, "-H -hV", Display::Auto, "", 'C', "", 0},
        {{"--display", "none", "--screen", "out", "/T5", "--mount", "a:/logs", "--drive", "a"},
         "/T5",
         Display::None,
         "A=/logs;",
         'A',
         "out",
         0},
        {{"--scale", "3", "--", "--scale", "2"}, "--scale 2", Display::Auto, "", 'C', "", 3},
        {{"a", "", "b"}, "a  b", Display::Auto, "", 'C', "", 0},
    };
    for (const GoodLine& line : lines) {
        SCOPED_TRACE(::testing::PrintToString(line.args));
        const Options o = parseOptions(line.args);
        EXPECT_EQ(o.tail, line.tail);
        EXPECT_EQ(o.display, line.display);
        EXPECT_EQ(mountsOf(o), line.mounts);
        EXPECT_EQ(o.drive, line.drive);
        EXPECT_EQ(o.screenPrefix, line.screen);
        EXPECT_EQ(o.scale, line.scale);
    }
}

// Each way of showing the terminal by its name; auto when none is named.
TEST(Options, TerminalGraphicsByName) {
    using frontend::TerminalGraphics;
    // The names are matched whole: "sixels" is right, while "sixel" is among the refused lines
    // further down.
    const std::vector<std::pair<std::string, TerminalGraphics>> kinds = {
        {"auto", TerminalGraphics::Auto},
        {"sixels", TerminalGraphics::Sixels},
        {"kitty", TerminalGraphics::Kitty},
        {"iterm", TerminalGraphics::Iterm},
        {"symbols", TerminalGraphics::Symbols}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(parseOptions({"--terminal-graphics=" + name}).terminalGraphics, kind) << name;
    EXPECT_EQ(parseOptions({}).terminalGraphics, TerminalGraphics::Auto);
}

TEST(Options, ClockReportFormatAndFlags) {
    // The date is a leap day, accepted for 2024; the same day in 1995 is refused below.
    Options o =
        parseOptions({"--clock=2024-02-29T23:59:58.75", "--report=1995-03", "--format=json"});
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->year, 2024);
    EXPECT_EQ(o.clock->month, 2);
    EXPECT_EQ(o.clock->day, 29);
    EXPECT_EQ(o.clock->hour, 23);
    EXPECT_EQ(o.clock->minute, 59);
    EXPECT_EQ(o.clock->second, 58);
    EXPECT_EQ(o.clock->hundredths, 75);
    EXPECT_EQ(o.report, "1995-03");
    EXPECT_EQ(o.format, ReportFormat::kJson);
    // One --keys value holds several steps parted by blanks, here two. SNAP is accepted only
    // because --screen is given with it.
    o = parseOptions({"--keys=shift+left SNAP", "--screen=s"});
    // This must stop the test on failure, as the next line reads the first element.
    ASSERT_EQ(o.keys.size(), 2u);
    EXPECT_TRUE(o.keys[0].shift);

    // The fraction of a second may be left out and then counts as 0, but if present it needs two
    // digits: ".5" is refused below.
    o = parseOptions({"--clock=1995-03-07T09:41:07", "--report=1995-03-31", "--format=csv"});
    EXPECT_EQ(o.clock->hundredths, 0);
    EXPECT_EQ(o.report, "1995-03-31");
    EXPECT_EQ(o.format, ReportFormat::kCsv);
    EXPECT_EQ(o.clock->year, 1995);

    o = parseOptions({"--report=1996", "--format=json"});
    EXPECT_EQ(o.report, "1996");

    // --date sets only the date and leaves the clock unset. The two exclude each other, and a line
    // with both is refused.
    o = parseOptions({"--log=/calls/qob.log", "--date=2024-02-29"});
    EXPECT_EQ(o.log, "/calls/qob.log");
    ASSERT_TRUE(o.date);
    EXPECT_FALSE(o.date->last);
    EXPECT_EQ(o.date->year, 2024);
    EXPECT_EQ(o.date->month, 2);
    EXPECT_EQ(o.date->day, 29);
    EXPECT_FALSE(o.clock);
    // For "last" only the flag is set here; the day itself has to be read from the log later.
    o = parseOptions({"--date=last"});
    ASSERT_TRUE(o.date);
    EXPECT_TRUE(o.date->last);
    EXPECT_TRUE(parseOptions({}).log.empty());

    // --alert without a value means 100.
    o = parseOptions({"--report=1995-03-10", "--alert", "--cycle-day=28", "--no-watch"});
    EXPECT_EQ(o.alert, 100);
    EXPECT_EQ(o.cycleDay, 28);
    EXPECT_FALSE(o.watch);
    o = parseOptions({"--alert=50", "--format=oneline", "--report=1995-03"});
    EXPECT_EQ(o.alert, 50);
    EXPECT_EQ(o.format, ReportFormat::kOneline);
    EXPECT_FALSE(parseOptions({}).alert);
    // --format is refused without a report, yet it passes here without --report, because --alert
    // alone already asks for one.
    EXPECT_EQ(parseOptions({"--alert", "--format=json"}).format, ReportFormat::kJson);  // today's
    EXPECT_TRUE(parseOptions({}).watch);

    // The time may stop at the minutes, and the seconds are then 0.
    o = parseOptions({"--clock", "1995-03-07T09:41", "--report", "last", "--format", "csv"});
    EXPECT_EQ(o.clock->hour, 9);
    EXPECT_EQ(o.clock->minute, 41);
    EXPECT_EQ(o.clock->second, 0);
    EXPECT_EQ(o.report, "last");
    EXPECT_EQ(o.format, ReportFormat::kCsv);
    EXPECT_EQ(parseOptions({"--log", "my calls/March 1995.log"}).log, "my calls/March 1995.log");

    // An optional value only with "=": the next argument stays what it is.
    o = parseOptions({"--report", "1995-03", "--alert", "50"});
    // "50" is not taken as the limit, so the default stays and the word lands in the DOS tail.
    EXPECT_EQ(o.alert, 100);
    EXPECT_EQ(o.tail, "50");

    // Help and version do not stop the parsing, so both are set in either order. -v and -V mean
    // the same.
    for (const std::vector<std::string>& flags :
         {std::vector<std::string>{"--help", "--version"}, {"-h", "-V"}, {"-v", "-h"}}) {
        o = parseOptions(flags);
        EXPECT_TRUE(o.help);
        EXPECT_TRUE(o.version);
    }
    EXPECT_FALSE(parseOptions({}).clock);
}

// Each bad line is refused with one message that names the offending option. A tail word
// that names an existing host file or folder by an absolute or ./ path is refused too,
// wherever it stands: the DOS command line would read "/tmp" as the option /T.
TEST(Options, BadLinesAreRefusedNamingTheOption) {
    // The check for host paths looks at the real file system, so the path must name a file that
    // exists. The source folder comes in as a macro set by the build.
    const std::string readme = std::string(ZUVEL_SOURCE_DIR) + "/README.md";
    const std::string hostPath =
        ": a host path in the DOS command tail, where DOS would read it as options; give a log "
        "as --log=PATH, a folder as --mount=X:DIR";
    // The second of each pair is a piece that must occur in the message, not the whole of it.
    // Short options are reported by their long name, and the options a report cannot take are
    // listed in a fixed order, not in the order given. The years run from 1980 to 2099: 1979 and
    // 2100 are both refused. The host path rows show that a bare "--" does not lift that check.
    const std::vector<std::pair<std::vector<std::string>, std::string>> lines = {
        {{"--bogus"}, "--bogus: unknown option"},
        {{"--help=yes"}, "--help=yes: takes no value"},
        {{"--display"}, "--display: needs a value"},
        {{"--scale=2", "--display"}, "--display: needs a value"},
        {{"-h", "-h"}, "--help: given twice"},
        {{"--report=1995-03", "--keys=RIGHT"},
         "--report: a report shows no screen, so it takes no --keys (leave them out)"},
        {{"--display", "none", "--report", "1995", "--date=last", "--scale=2", "--screen=s",
          "--terminal-graphics=symbols", "--keys=UP"},
         "takes no --keys, --screen, --display, --scale, --terminal-graphics, --date ("},
        {{"--report=latest"}, "--report=latest: wants YYYY, YYYY-MM or YYYY-MM-DD, or last"},
        {{"--clock=1995-03-07T09:4"}, "YYYY-MM-DDTHH:MM:SS.hh or YYYY-MM-DDTHH:MM"},
        {{"--clock=1995-03-07T09:41:"}, "wants YYYY-MM-DDTHH:MM"},
        {{"--display=tv"}, "--display=tv: wants auto, window, terminal or none"},
        {{"--display=none", "--display=none"}, "--display=none: given twice"},
        {{"--mount=C"}, "--mount=C: wants X:DIR"},
        {{"--mount=C:"}, "--mount=C:: wants X:DIR"},
        {{"--mount=1:/x"}, "--mount=1:/x: a drive is a letter"},
        {{"--mount=a:/x", "--mount=A:/y"}, "--mount=A:/y: drive A: is mounted twice"},
        {{"--drive=AB"}, "--drive=AB: wants one drive letter"},
        {{"--drive=D"}, "--drive=D: no folder is mounted as D:"},
        {{"--clock=1995-03-07"}, "--clock=1995-03-07: wants YYYY-MM-DDTHH:MM:SS"},
        {{"--clock=1995-02-29T00:00:00"}, "--clock=1995-02-29T00:00:00: no such date"},
        {{"--clock=1979-12-31T00:00:00"}, "no such date"},
        {{"--clock=1995-13-01T00:00:00"}, "no such date"},
        {{"--clock=1995-03-07T24:00:00"}, "no such time of day"},
        {{"--clock=1995-03-07T09:60:00"}, "no such time of day"},
        {{"--clock=1995-03-07T09:41:07.5"}, "wants YYYY-MM-DDTHH:MM:SS"},
        {{"--clock=1995-03-07 09:41:07"}, "wants YYYY-MM-DDTHH:MM:SS"},
        {{"--keys=LEFT JUMP"}, "--keys=LEFT JUMP: bad key step \"JUMP\""},
        {{"--keys=SNAP"}, "--keys: SNAP needs --screen=PREFIX"},
        {{"--screen="}, "--screen=: wants a file name prefix"},
        {{"--screen=shots/"}, "--screen=shots/: wants a file name prefix, not a folder"},
        {{"--screen=/"}, "--screen=/: wants a file name prefix, not a folder"},
        {{"--scale=0"}, "--scale=0: wants a whole number 1 to 16"},
        {{"--scale=2x"}, "--scale=2x: wants a whole number"},
        {{"--report=19955"}, "--report=19955: wants YYYY, YYYY-MM or YYYY-MM-DD"},
        {{"--report=1995-3"}, "--report=1995-3: wants YYYY, YYYY-MM or YYYY-MM-DD"},
        {{"--report=1979"}, "--report=1979: no such year"},
        {{"--report=95AB"}, "--report=95AB: no such year"},
        {{"--report=1995-04-31"}, "--report=1995-04-31: no such month or day"},
        {{"--report=1995-00"}, "no such month or day"},
        {{"--format=xml"}, "--format=xml: wants text, json, csv or oneline"},
        {{"--format=json"}, "--format: only a report has a format"},
        {{"/T5", "--format=csv"}, "--format: only a report"},
        {{"--date=1995-03"}, "--date=1995-03: wants YYYY-MM-DD or last"},
        {{"--date=Last"}, "--date=Last: wants YYYY-MM-DD or last"},
        {{"--date=1995-02-29"}, "--date=1995-02-29: no such date"},
        {{"--date=2100-01-01"}, "no such date"},
        {{"--date=last", "--clock=1995-03-07T09:41:07"}, "--date: --clock sets the DOS date"},
        {{"--log"}, "--log: needs a value"},
        {{"--log="}, "--log=: wants the log's host path"},
        {{"--log=a", "--log=b"}, "--log=b: given twice"},
        {{readme}, readme + hostPath},
        {{"/T5", "/"}, "/" + hostPath},
        {{"--report=1995-03", "--", readme}, readme + hostPath},
        {{"./"}, "./" + hostPath},
        {{"../", "--display=none"}, "../" + hostPath},
        {{"/tmp"}, "/tmp" + hostPath},
        {{"--terminal-graphics=sixel"}, "wants auto, sixels, kitty, iterm or symbols"},
        {{"--terminal-graphics="}, "wants auto, sixels, kitty, iterm or symbols"},
        {{"--alert=0"}, "--alert=0: wants a whole number 1 to 1000"},
        {{"--alert=", "--report=1995-03"}, "--alert=: wants a whole number"},
        {{"--report=1995", "--alert"}, "--alert: a month or a day only"},
        {{"--report=1995", "--format=oneline"}, "--format=oneline: a month or a day only"},
        {{"--report=1995-03", "--alert", "--format=csv"}, "--alert: gives the oneline line"},
        {{"--cycle-day=29"}, "--cycle-day=29: wants a whole number 1 to 28"},
        {{"--cycle-day"}, "--cycle-day: needs a value"},
        {{"--no-watch=yes"}, "--no-watch=yes: takes no value"},
        {{"--config=/no/such/config"}, "--config=/no/such/config: no such file"},
        {{"--config=a", "--no-config"}, "--no-config: --config names a config file"},
    };
    for (const auto& [args, message] : lines) {
        SCOPED_TRACE(::testing::PrintToString(args));
        try {
            parseOptions(args);
            // Reached only if nothing was thrown. It records the failure without throwing, so the
            // handler below does not see it and the other lines are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const OptionError& e) {
            // Only OptionError is caught, so a refusal by another exception type fails the test.
            const std::string what = e.what();
            EXPECT_NE(what.find(message), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

// The config file gives the host options the command line does not, a mount for each drive
// the command line leaves, and tail words after the command line's; a bad line is refused
// naming the file and the line.
TEST(Options, ConfigFileGivesWhatTheCommandLineDoesNot) {
    const std::string path = ::testing::TempDir() + "zuvel-options-config";
    // A failed ASSERT_TRUE returns from the lambda only, not from the test. The file is opened in
    // binary mode so that the line ends reach it as written.
    auto write = [&](const std::string& text) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };
    // The text mixes what the reader must put up with: a comment, a CR LF line end, an empty line,
    // blanks before a key, and "=" with and without blanks around it.
    write(
        "# settings\r\n display = none\n\nmount = A:/logs\nmount=B:/b\ndrive = A\n"
        "scale = 3\ncycle-day = 15\nwatch = no\ntail = /M20000   /T5\nlog = /calls/qob.log\n");
    Options o = parseOptions({"--display=window", "--mount=B:/mine", "/M30000"}, path);
    EXPECT_EQ(o.display, Display::Window);
    // B: is taken from the command line and the file's B: is passed over without an error. The
    // file's A: is added behind it.
    EXPECT_EQ(mountsOf(o), "B=/mine;A=/logs;");
    EXPECT_EQ(o.drive, 'A');
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.cycleDay, 15);
    EXPECT_FALSE(o.watch);
    // The file's words follow those of the command line, and the three blanks between them shrink
    // to one.
    EXPECT_EQ(o.tail, "/M30000 /M20000 /T5");
    EXPECT_EQ(o.log, "/calls/qob.log");
    // --no-config beats the path passed in, so the file's "display = none" does not count.
    EXPECT_EQ(parseOptions({"--no-config"}, path).display, Display::Auto);
    EXPECT_EQ(parseOptions({}, path + "-missing").display, Display::Auto);  // no default: fine
    // A file is read whole up to 64 KB, a piece at a time: a key in its last line counts.
    const std::string last = "scale = 2\n";
    // 65525 signs, a line end and the 10 bytes of the last line make exactly 65536, the largest
    // size accepted. The long comment line puts the key at the very end, so a read that stopped
    // early would miss it.
    const std::string full = std::string(65536 - last.size() - 1, '#') + "\n" + last;
    write(full);
    EXPECT_EQ(parseOptions({}, path).scale, 2);

    // The messages start after the path, and where one line is at fault they give its number,
    // counting empty lines. A key given twice in the file is an error, unlike one given both in
    // the file and on the command line. "keys" is an option but not a config key. The last row
    // adds one byte to the full file and so goes over the limit.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"display = none\nno equals sign\n", ":2: not a line \"key = value\""},
        {" = none\n", ":1: not a line"},
        {"\n\ncolour = blue\n", ":3: unknown key \"colour\""},
        {"keys = UP\n", ":1: unknown key \"keys\""},
        {"display = tv\n", ":1: --display=tv: wants auto, window, terminal or none"},
        {"watch = maybe\n", ":1: watch = maybe: wants yes or no"},
        {"scale = 2\nscale = 3\n", ":2: --scale=3: given twice"},
        {"cycle-day = 0\n", ":1: --cycle-day=0: wants a whole number 1 to 28"},
        {"#" + full, ": more than 65536 bytes, not a config file"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        write(text);
        try {
            parseOptions({}, path);
            ADD_FAILURE() << "accepted";
        } catch (const OptionError& e) {
            // Searching backwards from position 0 can only match at the start, so the message must
            // begin with the path.
            EXPECT_EQ(std::string(e.what()).rfind(path + message, 0), 0u) << e.what();
        }
    }
    std::remove(path.c_str());
}

// A refusal repeats its argument whole up to 80 characters (of UTF-8, not bytes), and a
// longer one cut to 77 characters and "...", so that a huge argument gives a line one reads.
TEST(Options, RefusalsCutAHugeArgument) {
    // With three bytes a character, 80 of them are 240 bytes; a limit counted in bytes would cut
    // them.
    const std::string so = "\xE3\x82\xBD";  // ソ, three bytes
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // The rows stand on both sides of the limit: 80 characters stay whole, while 81 become 77 and
    // three dots. In the last row 76 + 10 = 86 characters are cut after the first of the wide
    // ones, which must not be split.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"--display=tv", "--display=tv"},
        {times("x", 80), times("x", 80)},
        {times("x", 81), times("x", 77) + "..."},
        {times(so, 80), times(so, 80)},
        {times(so, 81), times(so, 77) + "..."},
        {times("x", 76) + times(so, 10), times("x", 76) + so + "..."},
    };
    for (const auto& [argument, shown] : cases) {
        EXPECT_EQ(shownArgument(argument), shown) << argument;
    }
    // Every part of a line that says the argument again is cut, also a key step and a path.
    const std::string x5000(5000, 'X'), cutPath = "/tmp/" + std::string(72, 'X') + "...";
    // The counts come from the same 77: "--display=" is 10 characters and leaves 67, "--keys=UP
    // WAIT=" is 15 and leaves 62. A key step that is quoted again gets its own cut, so "WAIT=" is
    // followed by 72 digits there.
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"--display=" + std::string(5000, 'w'),
         "--display=" + std::string(67, 'w') + "...: wants auto, window, terminal or none"},
        {"--keys=UP " + x5000, "--keys=UP " + std::string(67, 'X') + "...: bad key step \"" +
                                   std::string(77, 'X') + "...\": not a key ("},
        {"--keys=UP WAIT=" + std::string(5000, '9'),
         "--keys=UP WAIT=" + std::string(62, '9') + "...: bad key step \"WAIT=" +
             std::string(72, '9') + "...\": WAIT= takes milliseconds"},
        {"--log=/tmp/" + x5000 + "/a",
         "--log=/tmp/" + std::string(66, 'X') + "...: no such folder " + cutPath},
    };
    for (const auto& [argument, line] : lines) {
        SCOPED_TRACE(argument.substr(0, 20));
        try {
            // The first three lines are refused while parsing. The --log line passes that and is
            // refused by logDrive, which looks for the folder.
            launcher::logDrive(parseOptions({argument}));
            ADD_FAILURE() << "accepted";
        } catch (const OptionError& e) {
            const std::string what = e.what();
            // Only the start is compared, as the expected text may stop before the end of the
            // message.
            EXPECT_EQ(what.substr(0, line.size()), line);
            // Two cut copies take about 160 characters and leave room for the fixed words, while a
            // whole copy of the argument would bring at least 5000.
            EXPECT_LT(what.size(), 400u) << "the argument is said again whole";
        }
    }
}

}  // namespace
