/*
 * Turns a whole bill into a log, or writes nothing. ReadLines brings the input into memory as
 * UTF-8; Convert then finds the separator and the columns from the first row that is not blank,
 * reports bad rows as it goes and collects the good ones as calls. The output is opened only after
 * the rows are read, no row is bad and there is at least one call, so a refused bill leaves an
 * existing file as it was.
 */
#include "csv2log/convert.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "csv2log/calls.h"
#include "csv2log/fields.h"
#include "csv2log/input.h"
#include "csv2log/text.h"
#include "pc98/pc98.h"

namespace csv2log {

namespace {

// Whether `bytes` is well-formed UTF-8.
bool IsUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const uint8_t b = uint8_t(bytes[i]);
        // The first byte tells how many bytes follow: 合 is E5 90 88, and E5 calls for two more. A
        // byte that cannot start a character gives -1.
        const int extra = b < 0x80             ? 0
                          : (b & 0xE0) == 0xC0 ? 1
                          : (b & 0xF0) == 0xE0 ? 2
                          : (b & 0xF8) == 0xF0 ? 3
                                               : -1;
        // i + extra is the character's last byte; it must lie inside the text before the loop
        // reads up to it.
        if (extra < 0 || i + extra >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((uint8_t(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// The lines of the input as UTF-8: without the byte-order mark, or read as Shift-JIS (CP932)
// when they are not UTF-8. Nothing, with a message, when a line is too long or the input
// cannot be read.
std::optional<std::vector<std::string>> ReadLines(Input& input) {
    std::vector<std::string> lines;
    std::string line;
    Input::End end;
    bool utf8 = true;
    while (input.next(line, end)) {
        if (end == Input::End::kTooLong) {
            std::cerr << input.name() << ":" << lines.size() + 1 << ": the line is longer than "
                      << kLineBytes << " bytes; nothing written\n";
            return std::nullopt;
        }
        // One line that is not UTF-8 settles it for the whole input. The conversion waits until
        // the lines are in, because earlier ones may be plain ASCII, which fits both encodings.
        utf8 = utf8 && IsUtf8(line);
        lines.push_back(line);
    }
    if (input.failed()) {
        std::cerr << "zuvel-csv2log: cannot read " << input.name() << "\n";
        return std::nullopt;
    }
    if (!utf8)
        for (std::string& l : lines) l = pc98::utf8(l);
    if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
    return lines;
}

}  // namespace

int Convert(const Conversion& conversion) {
    std::string error;
    const auto input = Input::Open(conversion.input, error);
    if (!input) {
        std::cerr << "zuvel-csv2log: " << error << "\n";
        return 1;
    }
    if (!conversion.force && std::filesystem::exists(conversion.output)) {
        std::cerr << "zuvel-csv2log: " << conversion.output
                  << " exists; give --force to overwrite it\n";
        return 1;
    }
    const auto lines = ReadLines(*input);
    if (!lines) return 1;
    const std::string& name = input->name();
    // The columns come from --columns if given, else from a header, else from UsualColumns at the
    // first row that needs them.
    std::optional<Columns> columns = conversion.columns;
    std::vector<Call> calls;
    size_t bad = 0, passed = 0;
    std::vector<std::string> fields;
    char separator = 0;  // found from the first row that is not blank
    for (size_t n = 0; n < lines->size(); ++n) {
        const std::string& line = (*lines)[n];
        if (Trim(line).empty()) continue;
        auto report = [&](const std::string& what) {
            std::cerr << name << ":" << n + 1 << ": " << what << "\n";
        };
        // `separator` is zero only until the first row that is not blank, so just that row can be
        // taken for a header.
        const bool first = separator == 0;
        if (first) separator = FindSeparator(line);
        if (!SplitFields(line, separator, fields)) {
            report("a quoted field is not closed");
            ++bad;
            continue;
        }
        if (const auto longest = std::max_element(
                fields.begin(), fields.end(),
                [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
            longest->size() > kFieldBytes) {
            report("field " + std::to_string(longest - fields.begin() + 1) + " is longer than " +
                   std::to_string(kFieldBytes) + " bytes");
            ++bad;
            continue;
        }
        if (first && IsHeader(fields)) {
            // With --columns the header is skipped unread, so its names may be anything.
            if (conversion.columns) continue;
            auto named = ColumnsNamed(fields);
            if (auto* why = std::get_if<std::string>(&named)) {
                // A bad header ends the run at once, since the rows below it cannot be read
                // without columns. Bad rows are counted instead, so one run reports them all.
                report(*why + "; nothing written");
                return 1;
            }
            columns = std::get<Columns>(named);
            continue;
        }
        if (!columns) columns = UsualColumns();
        // Comes before the field count is checked, so that a totals row with fewer fields is
        // passed over and not counted as bad.
        if (auto what = PassedOver(fields, *columns)) {
            report("passed over: " + *what);
            ++passed;
            continue;
        }
        // ReadCall indexes the fields by column without checking the row's size; this test is what
        // keeps those indexes in range.
        if (fields.size() != columns->fields) {
            report(
                "expected " + std::to_string(columns->fields) + " fields, found " +
                std::to_string(fields.size()) + " (fields are parted by " +
                (separator == '\t' ? std::string("tabs") : "'" + std::string(1, separator) + "'") +
                ", of ',', ';' and tab the one the first row holds most)");
            ++bad;
            continue;
        }
        Call call;
        if (auto why = ReadCall(fields, *columns, conversion.order, call)) {
            report(*why);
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
        std::cerr << "zuvel-csv2log: " << name << " holds no calls; nothing written\n";
        return 1;
    }
    // A bill may list its calls in any order, but the log must be in time order, as CheckLine
    // demands.
    SortCalls(calls);
    // Binary mode keeps the CR LF of RecordText as it is; in text mode Windows would turn it into
    // CR CR LF.
    std::ofstream out(conversion.output, std::ios::binary | std::ios::trunc);
    for (const Call& call : calls) out << RecordText(call);
    // Closing flushes what is still buffered, so a write that fails at the very end also shows in
    // the test below.
    out.close();
    if (!out) {
        std::cerr << "zuvel-csv2log: cannot write " << conversion.output << "\n";
        return 1;
    }
    std::cout << calls.size() << " calls written to " << conversion.output;
    if (passed != 0) std::cout << " (" << passed << " row(s) passed over)";
    std::cout << "\n";
    return 0;
}

}  // namespace csv2log
