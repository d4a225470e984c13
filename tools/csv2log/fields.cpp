/*
 * Picks a file's separator from its first row and splits lines at it, each in one pass with a flag
 * for being inside double quotes.
 */
#include "csv2log/fields.h"

#include <array>

namespace csv2log {

char FindSeparator(std::string_view firstRow) {
    static constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};
    std::array<size_t, kSeparators.size()> counts{};
    bool quoted = false;
    for (char c : firstRow) {
        // A doubled quote flips the flag twice, so it leaves the state as it was.
        if (c == '"') quoted = !quoted;
        for (size_t n = 0; n < kSeparators.size(); ++n)
            if (!quoted && c == kSeparators[n]) ++counts[n];
    }
    size_t most = 0;
    // The strict > lets a tie go to the earlier entry, and all zeros to ','.
    for (size_t n = 1; n < kSeparators.size(); ++n)
        if (counts[n] > counts[most]) most = n;
    return kSeparators[most];
}

bool SplitFields(std::string_view line, char separator, std::vector<std::string>& fields) {
    // Starts with one empty field, so an empty line gives one field, not none.
    fields.assign(1, "");
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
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
            // A quote may also open inside a field: ab"c,d" gives abc,d.
            quoted = true;
        } else if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

}  // namespace csv2log
