// zuvel-csv2log: turns call records from elsewhere (CSV) into an access log ZUVEL reads.
//
//   zuvel-csv2log [--force] INPUT.csv OUTPUT.LOG
//
// Columns, in this order: date (YYYY-MM-DD or YYYY/MM/DD, years 1980..2079), start time
// (HH:MM or HH:MM:SS), duration (seconds, or H:MM:SS, at most 99:59:59), charge in whole
// yen (0..99999), net name (at most 20 bytes in Shift-JIS), telephone number (at most 40).
// The first row that is not blank is taken as a header when none of its first four fields
// holds a number. Fields may be quoted with double quotes ("" inside stands for one
// quote). Input is UTF-8 (a byte-order mark is passed over); the log is written in
// Shift-JIS with CR LF line ends, in date and time order (rows of the same moment keep
// their order).
//
// Every row is checked; bad rows are reported with their line numbers and then nothing is
// written. An existing output file is kept unless --force is given.
// Exit status: 0 written, 1 bad rows or an input or output problem, 2 usage.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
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

// ZUVEL tells nets apart by the first 20 bytes of their names; the number only has to keep
// each line well within the 251 bytes that may lie between the starts of two records.
constexpr size_t kNetNameBytes = 20;
constexpr size_t kPhoneBytes = 40;

// Whether `text` holds two digits, '/', two digits, '/': what starts a record in a log.
bool HoldsMonthKey(const std::string& text) {
    auto digit = [&text](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    for (size_t i = 0; i + 6 <= text.size(); ++i)
        if (digit(i) && digit(i + 1) && text[i + 2] == '/' && digit(i + 3) && digit(i + 4) &&
            text[i + 5] == '/')
            return true;
    return false;
}

// Checks one row; the reason when it is bad.
std::optional<std::string> ReadCall(const std::vector<std::string>& raw, Call& call) {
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
    auto duration = Numbers(f[2], ":");
    if (!duration || (duration->size() != 1 && duration->size() != 3))
        return "duration '" + f[2] + "' is not seconds or H:MM:SS";
    call.duration = duration->size() == 1
                        ? (*duration)[0]
                        : (*duration)[0] * 3600 + (*duration)[1] * 60 + (*duration)[2];
    if (duration->size() == 3 && ((*duration)[1] > 59 || (*duration)[2] > 59))
        return "duration '" + f[2] + "' has minutes or seconds above 59";
    if (call.duration > 99 * 3600 + 59 * 60 + 59) return "duration is longer than 99:59:59";
    auto charge = Numbers(f[3], "");
    if (!charge) return "charge '" + f[3] + "' is not a whole number of yen";
    call.charge = (*charge)[0];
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
        if (text.find_first_of(std::string("[\"\r\n\0", 5)) != std::string::npos)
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
        if (Numbers(Trim(fields[n]), "-/:")) return false;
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

int Usage() {
    std::cerr << "usage: zuvel-csv2log [--force] INPUT.csv OUTPUT.LOG\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool force = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--force")
            force = true;
        else if (arg.rfind("--", 0) == 0)
            return Usage();
        else
            paths.push_back(arg);
    }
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
    std::vector<Call> calls;
    int bad = 0;
    std::string line;
    std::vector<std::string> fields;
    bool first = true;  // the first row that is not blank, which may be a header
    for (size_t number = 1; std::getline(in, line); ++number) {
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 BOM
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trim(line).empty()) continue;
        Call call{};
        std::optional<std::string> problem =
            SplitCsv(line, fields) ? ReadCall(fields, call) : "a quoted field is not closed";
        if (std::exchange(first, false) && problem && IsHeader(fields)) continue;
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
