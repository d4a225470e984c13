// zuvel-csv2log: turns call records from elsewhere (CSV) into an access log ZUVEL reads,
// and checks a log for lines ZUVEL would misread.
//
//   zuvel-csv2log [--force] INPUT.csv OUTPUT.LOG
//   zuvel-csv2log --check LOG
//
// Columns, in this order: date (YYYY-MM-DD or YYYY/MM/DD, years 1980..2079), start time
// (HH:MM or HH:MM:SS), duration (seconds, H:MM:SS, 18分32秒 or 1時間2分3秒; where the header
// names the column in minutes, M:SS and plain minutes; at most 99:59:59), charge in whole yen
// (0..99999; with ¥, ￥ or \ before it, 円 after it and thousands commas, as bills print it),
// net name (at most 20 bytes in Shift-JIS), telephone number (at most 40). The first row
// that is not blank is taken as a header when none of its first four fields holds a number.
// Fields may be quoted with double quotes ("" inside stands for one quote). Input is UTF-8
// (a byte-order mark is passed over) or, where it is not UTF-8, Shift-JIS (CP932), as
// spreadsheets in Japan write it; the log is written in Shift-JIS with CR LF line ends, in
// date and time order (rows of the same moment keep their order).
//
// Every row is checked; bad rows are reported with their line numbers and then nothing is
// written; so is an input without a single call. An existing output file is kept unless
// --force is given.
// Exit status: 0 written (or, with --check, nothing found), 1 bad rows, no calls, lines ZUVEL
// would misread, or an input or output problem, 2 usage.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "pc98/pc98.h"
#include "util/calendar.h"

namespace {

struct Call {
    int year, month, day, hour, minute, second;
    long duration, charge;
    std::string net, phone;
};

// Splits one CSV line; false when a quoted field is not closed.
bool SplitCsv(const std::string& line, std::vector<std::string>& fields) {
    fields.assign(1, "");
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Reads "n1<sep>n2<sep>n3..." of decimal numbers; nullopt when anything else is there.
std::optional<std::vector<long>> Numbers(const std::string& text, const std::string& separators) {
    std::vector<long> values;
    std::string digits;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string::npos) {
            if (digits.empty() || digits.size() > 9) return std::nullopt;
            values.push_back(std::stol(digits));
            digits.clear();
        } else if (text[i] >= '0' && text[i] <= '9') {
            digits += text[i];
        } else {
            return std::nullopt;
        }
    }
    return values;
}

// Takes `affix` off the front (or the back) of `text` when it stands there.
bool Strip(std::string& text, std::string_view affix, bool back = false) {
    if (text.size() < affix.size()) return false;
    const size_t at = back ? text.size() - affix.size() : 0;
    if (text.compare(at, affix.size(), affix) != 0) return false;
    text.erase(at, affix.size());
    return true;
}

// A charge as bills and spreadsheets print it: ¥240, ￥240, \240 (the yen sign of Shift-JIS),
// 240円, 1,240 (commas between groups of three digits).
std::optional<long> Yen(std::string text) {
    Strip(text, "¥") || Strip(text, "￥") || Strip(text, "\\");
    Strip(text, "円", true);
    text = Trim(text);
    if (text.find(',') != std::string::npos) {
        auto groups = Numbers(text, ",");
        const size_t first = text.find(',');
        if (!groups || first > 3 || (text.size() - first) % 4 != 0) return std::nullopt;
        for (size_t at = first; at < text.size(); at += 4)
            if (text[at] != ',') return std::nullopt;
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    }
    auto value = Numbers(text, "");
    if (!value) return std::nullopt;
    return (*value)[0];
}

// A duration in seconds: seconds, H:MM:SS, 1時間2分3秒 and its parts (18分32秒, 45秒); in a
// column of minutes, M:SS and plain minutes. The reason when it is none of these.
std::variant<long, std::string> Seconds(const std::string& text, bool minutes) {
    const std::string bad = "duration '" + text + "' ";
    if (auto parts = Numbers(text, ":")) {
        const std::vector<long>& p = *parts;
        if (p.size() == 1) return minutes ? p[0] * 60 : p[0];
        if (p.size() == 2 && !minutes)
            return bad + "could be H:MM or M:SS; name the column in minutes (分, min) for M:SS";
        if (p.size() > 3) return bad + "is not seconds or H:MM:SS";
        if (p.back() > 59 || (p.size() == 3 && p[1] > 59))
            return bad + "has minutes or seconds above 59";
        return p.size() == 2 ? p[0] * 60 + p[1] : p[0] * 3600 + p[1] * 60 + p[2];
    }
    // 1時間2分3秒: each unit at most once, in this order, at least one of them.
    static const std::pair<std::string_view, long> kUnits[] = {
        {"時間", 3600}, {"分", 60}, {"秒", 1}};
    long total = 0;
    size_t at = 0, unit = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == at || end - at > 6) return bad + "is not seconds, H:MM:SS or 18分32秒";
        const long value = std::stol(text.substr(at, end - at));
        while (unit < std::size(kUnits) &&
               text.compare(end, kUnits[unit].first.size(), kUnits[unit].first) != 0)
            ++unit;
        if (unit == std::size(kUnits)) return bad + "is not seconds, H:MM:SS or 18分32秒";
        if (unit > 0 && value > 59 && at > 0) return bad + "has minutes or seconds above 59";
        total += value * kUnits[unit].second;
        at = end + kUnits[unit].first.size();
        ++unit;
    }
    if (at == 0) return bad + "is empty";
    return total;
}

// ZUVEL tells nets apart by the first 20 bytes of their names; the number only has to keep
// each line well within the 251 bytes that may lie between the starts of two records.
constexpr size_t kNetNameBytes = 20;
constexpr size_t kPhoneBytes = 40;

bool IsLeadByte(uint8_t b) {
    return (b >= 0x80 && b <= 0x9F) || b >= 0xE0;
}

// Whether `text` holds two digits, '/', two digits, '/': what starts a record in a log. ZUVEL
// looks for it byte by byte, but no byte of a two-byte character is a digit or '/'.
bool HoldsMonthKey(std::string_view text) {
    auto digit = [&text](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    for (size_t i = 0; i + 6 <= text.size(); ++i)
        if (digit(i) && digit(i + 1) && text[i + 2] == '/' && digit(i + 3) && digit(i + 4) &&
            text[i + 5] == '/')
            return true;
    return false;
}

// The first one-byte character of Shift-JIS `text` that is one of `bytes`, character by
// character as ZUVEL reads names (a second byte such as the 5Bh of ー is part of its
// character); npos when none is.
size_t FindCharacter(std::string_view text, std::string_view bytes) {
    for (size_t i = 0; i < text.size(); i += IsLeadByte(uint8_t(text[i])) ? 2 : 1)
        if (bytes.find(text[i]) != std::string_view::npos) return i;
    return std::string_view::npos;
}

// The header's words for a duration column in minutes.
bool SaysMinutes(const std::string& header) {
    std::string lower = header;
    for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower.find("分") != std::string::npos || lower.find("min") != std::string::npos;
}

// Checks one row; the reason when it is bad.
std::optional<std::string> ReadCall(const std::vector<std::string>& raw, bool minutes, Call& call) {
    if (raw.size() != 6) return "expected 6 fields, found " + std::to_string(raw.size());
    std::vector<std::string> f;
    for (const auto& field : raw) f.push_back(Trim(field));
    auto date = Numbers(f[0], "-/");
    if (!date || date->size() != 3) return "date '" + f[0] + "' is not YYYY-MM-DD";
    call.year = int((*date)[0]), call.month = int((*date)[1]), call.day = int((*date)[2]);
    if (call.year < 1980 || call.year > 2079)
        return "year " + std::to_string(call.year) + " is outside 1980..2079";
    if (call.month < 1 || call.month > 12 || call.day < 1 ||
        call.day > DaysInMonth(call.year, call.month))
        return "date '" + f[0] + "' does not exist";
    auto start = Numbers(f[1], ":");
    if (!start || start->size() < 2 || start->size() > 3)
        return "start time '" + f[1] + "' is not HH:MM[:SS]";
    call.hour = int((*start)[0]), call.minute = int((*start)[1]);
    call.second = start->size() == 3 ? int((*start)[2]) : 0;
    if (call.hour > 23 || call.minute > 59 || call.second > 59)
        return "start time '" + f[1] + "' is not a time of day";
    auto duration = Seconds(f[2], minutes);
    if (auto* why = std::get_if<std::string>(&duration)) return *why;
    call.duration = std::get<long>(duration);
    if (call.duration > 99 * 3600 + 59 * 60 + 59) return "duration is longer than 99:59:59";
    auto charge = Yen(f[3]);
    if (!charge) return "charge '" + f[3] + "' is not a whole number of yen";
    call.charge = *charge;
    if (call.charge > 99999) return "charge is above 99999 yen";
    call.net = pc98::sjis(f[4]);
    call.phone = pc98::sjis(f[5]);
    for (size_t n : {size_t(4), size_t(5)}) {
        const std::string& text = n == 4 ? call.net : call.phone;
        const std::string what = n == 4 ? "net name" : "telephone number";
        if (std::count(text.begin(), text.end(), '?') != std::count(f[n].begin(), f[n].end(), '?'))
            return what + " '" + f[n] + "' holds characters that Shift-JIS lacks";
        // ZUVEL ends a name at '[', skips text between double quotes when it looks for '[',
        // ends a record at CR, LF or NUL, and starts one wherever "YY/MM/" stands.
        if (FindCharacter(text, std::string_view("[\"\r\n\0", 5)) != std::string_view::npos)
            return what + " may not hold '[', '\"' or line breaks";
        if (HoldsMonthKey(text)) return what + " may not hold a date like 95/03/";
    }
    if (call.net.size() > kNetNameBytes)
        return "net name '" + f[4] + "' is longer than 20 bytes in Shift-JIS";
    if (call.phone.size() > kPhoneBytes) return "telephone number is longer than 40 bytes";
    return std::nullopt;
}

// Whether a row is a header: none of date, start, duration and charge holds a number, so
// that a first row of calls with one bad field is reported, not passed over.
bool IsHeader(const std::vector<std::string>& fields) {
    for (size_t n = 0; n < std::min<size_t>(fields.size(), 4); ++n)
        if (Numbers(Trim(fields[n]), "-/:") || Yen(fields[n])) return false;
    return true;
}

// Two digits of a value 0..99, zero-padded.
std::string Two(long v) {
    return {char('0' + v / 10 % 10), char('0' + v % 10)};
}

// One record in the access log's fixed columns.
std::string Record(const Call& c) {
    std::string charge = std::to_string(c.charge);
    charge.insert(0, charge.size() < 5 ? 5 - charge.size() : 0, ' ');
    return Two(c.year % 100) + "/" + Two(c.month) + "/" + Two(c.day) + "     " + Two(c.hour) + ":" +
           Two(c.minute) + ":" + Two(c.second) + " " + Two(c.duration / 3600) + ":" +
           Two(c.duration / 60 % 60) + ":" + Two(c.duration % 60) + "    " + charge + "   " +
           c.net + "[" + c.phone + "]\r\n";
}

// Whether `bytes` is well-formed UTF-8.
bool IsUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const uint8_t b = uint8_t(bytes[i]);
        const int extra = b < 0x80             ? 0
                          : (b & 0xE0) == 0xC0 ? 1
                          : (b & 0xF0) == 0xE0 ? 2
                          : (b & 0xF8) == 0xF0 ? 3
                                               : -1;
        if (extra < 0 || i + extra >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((uint8_t(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// The whole file as UTF-8: without its byte-order mark, or read as Shift-JIS (CP932) when it
// is not UTF-8.
std::string ReadText(std::ifstream& in) {
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    return IsUtf8(bytes) ? bytes : pc98::utf8(bytes);
}

constexpr const char* kUsage =
    "usage: zuvel-csv2log [--force] INPUT.csv OUTPUT.LOG\n"
    "       zuvel-csv2log --check LOG\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

// What ZUVEL would misread in one line of a log (without its line end), or nothing. `last`
// is the date and time of the line before (YYMMDDHHMMSS with the century), which the month
// search needs in order: a line earlier than it is reported too.
std::optional<std::string> CheckLine(std::string_view line, std::string& last) {
    auto digits = [&line](size_t from, size_t count) {  // positions counted from 1
        if (from - 1 + count > line.size()) return false;
        for (size_t i = from - 1; i < from - 1 + count; ++i)
            if (line[i] < '0' || line[i] > '9') return false;
        return true;
    };
    auto at = [&line](size_t position) {
        return position <= line.size() ? line[position - 1] : '\0';
    };
    auto value = [&line](size_t from) { return (line[from - 1] - '0') * 10 + line[from] - '0'; };
    if (line.size() < 42)
        return "too short for a record (" + std::to_string(line.size()) + " bytes)";
    if (!digits(1, 2) || at(3) != '/' || !digits(4, 2) || at(6) != '/' || !digits(7, 2))
        return "does not start with a date YY/MM/DD";
    const int year = value(1) + (value(1) < 80 ? 2000 : 1900), month = value(4), day = value(7);
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return "the date " + std::string(line.substr(0, 8)) + " does not exist";
    if (line.substr(8, 5) != "     " || at(22) != ' ' || line.substr(30, 4) != "    " ||
        line.substr(39, 3) != "   ")
        return "a column has slipped (blanks expected at 9-13, 22, 31-34 and 40-42)";
    if (!digits(14, 2) || at(16) != ':' || !digits(17, 2) || at(19) != ':' || !digits(20, 2) ||
        value(14) > 23 || value(17) > 59 || value(20) > 59)
        return "the start time '" + std::string(line.substr(13, 8)) + "' is not HH:MM:SS";
    if (!digits(23, 2) || at(25) != ':' || !digits(26, 2) || at(28) != ':' || !digits(29, 2) ||
        value(26) > 59 || value(29) > 59)
        return "the connection time '" + std::string(line.substr(22, 8)) + "' is not HH:MM:SS";
    const std::string charge = Trim(std::string(line.substr(34, 5)));
    if (charge.empty() || !Numbers(charge, "") || line[38] == ' ')
        return "the charge '" + std::string(line.substr(34, 5)) + "' is not right-aligned yen";
    const std::string_view rest = line.substr(42);
    if (HoldsMonthKey(rest)) return "a date like 95/03/ in the name starts a record of its own";
    if (FindCharacter(rest, std::string_view("\r\0", 2)) != std::string_view::npos)
        return "a CR or NUL inside the line ends the record there";
    for (size_t i = 0; i < rest.size(); i += IsLeadByte(uint8_t(rest[i])) ? 2 : 1)
        if (i + 1 == rest.size() && IsLeadByte(uint8_t(rest[i])))
            return "the line ends in half a two-byte character, which takes the line end with it";
    std::string when = std::to_string(year) + std::string(line.substr(3, 2)) +
                       std::string(line.substr(6, 2)) + std::string(line.substr(13, 2)) +
                       std::string(line.substr(16, 2)) + std::string(line.substr(19, 2));
    if (when < last) return "earlier than the line before: the log must be in time order";
    last = std::move(when);
    return std::nullopt;
}

// --check: every line of `path` that ZUVEL would misread, as PATH:LINE: reason on stdout.
int CheckLog(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "zuvel-csv2log: cannot read " << path << "\n";
        return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string last;
    size_t lines = 0, found = 0;
    for (size_t from = 0; from < bytes.size(); ++lines) {
        size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + from, end - from);
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf) line.remove_suffix(1);
        std::optional<std::string> problem = CheckLine(line, last);
        if (!problem && !crlf) problem = "the line does not end in CR LF";
        if (problem) {
            std::cout << path << ":" << lines + 1 << ": " << *problem << "\n";
            ++found;
        }
        from = end + 1;
    }
    std::cout << path << ": " << lines << " lines, " << found << " that ZUVEL would misread\n";
    return found == 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    bool force = false;
    std::vector<std::string> paths;
    std::optional<std::string> check;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--force")
            force = true;
        else if (arg == "--check" && i + 1 < argc && !check)
            check = argv[++i];
        else if (arg.rfind("--", 0) == 0)
            return Usage();
        else
            paths.push_back(arg);
    }
    if (check) return paths.empty() && !force ? CheckLog(*check) : Usage();
    if (paths.size() != 2) return Usage();
    std::ifstream in(paths[0], std::ios::binary);
    if (!in) {
        std::cerr << "zuvel-csv2log: cannot read " << paths[0] << "\n";
        return 1;
    }
    if (!force && std::filesystem::exists(paths[1])) {
        std::cerr << "zuvel-csv2log: " << paths[1] << " exists; give --force to overwrite it\n";
        return 1;
    }
    std::istringstream text(ReadText(in));
    std::vector<Call> calls;
    int bad = 0;
    std::string line;
    std::vector<std::string> fields;
    bool first = true;     // the first row that is not blank, which may be a header
    bool minutes = false;  // the header names the duration column in minutes
    for (size_t number = 1; std::getline(text, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line).empty()) continue;
        Call call{};
        const bool whole = SplitCsv(line, fields);
        std::optional<std::string> problem =
            whole ? ReadCall(fields, minutes, call) : "a quoted field is not closed";
        if (std::exchange(first, false) && problem && IsHeader(fields)) {
            minutes = fields.size() > 2 && SaysMinutes(fields[2]);
            continue;
        }
        if (problem) {
            std::cerr << paths[0] << ":" << number << ": " << *problem << "\n";
            ++bad;
            continue;
        }
        calls.push_back(call);
    }
    if (bad != 0) {
        std::cerr << "zuvel-csv2log: " << bad << " bad row(s); nothing written\n";
        return 1;
    }
    if (calls.empty()) {
        std::cerr << "zuvel-csv2log: " << paths[0] << " holds no calls; nothing written\n";
        return 1;
    }
    std::stable_sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) {
        auto key = [](const Call& c) {
            return std::make_tuple(c.year, c.month, c.day, c.hour, c.minute, c.second);
        };
        return key(a) < key(b);
    });
    std::ofstream out(paths[1], std::ios::binary | std::ios::trunc);
    for (const Call& call : calls) out << Record(call);
    out.close();
    if (!out) {
        std::cerr << "zuvel-csv2log: cannot write " << paths[1] << "\n";
        return 1;
    }
    std::cout << calls.size() << " calls written to " << paths[1] << "\n";
    return 0;
}
