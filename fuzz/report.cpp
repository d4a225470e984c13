// The report on arbitrary logs, command tails and dates: JSON that parses, with valid UTF-8;
// CSV whose every row has the header's number of fields.
//
// Input: the form, the date (year, month, day or none), the tail's length, the tail, the log.
#include "driver/report.h"

#include <string>

#include "state/state.h"
#include "support/harness.h"
#include "util/calendar.h"

namespace {

using fuzzing::Check;

// A strict JSON reader that only says whether the text is one JSON value.
class JsonReader {
  public:
    // Keeps a reference, not a copy, so the text has to outlive the reader.
    explicit JsonReader(const std::string& text) : t_(text) {}
    // One value, then nothing but blanks up to the end: "{} x" fails because at_ stops at the x.
    bool whole() {
        if (!value()) return false;
        blanks();
        return at_ == t_.size();
    }

  private:
    void blanks() {
        while (at_ < t_.size() &&
               (t_[at_] == ' ' || t_[at_] == '\n' || t_[at_] == '\t' || t_[at_] == '\r'))
            ++at_;
    }
    // On a mismatch only blanks have been passed, so the caller can go on to try another
    // character.
    bool take(char c) {
        blanks();
        if (at_ < t_.size() && t_[at_] == c) return ++at_, true;
        return false;
    }
    // compare() throws if at_ is past the end; value() calls this only with at_ on a character. A
    // text cut short, such as "nul", compares unequal.
    bool word(const char* w) {
        const std::string s(w);
        if (t_.compare(at_, s.size(), s) != 0) return false;
        at_ += s.size();
        return true;
    }
    // Reads whole numbers only: "1.5" stops at the dot, which the caller then refuses. The last
    // test turns down a lone minus sign, and at_ > start turns down a character that begins no
    // value.
    bool number() {
        const size_t start = at_;
        if (at_ < t_.size() && t_[at_] == '-') ++at_;
        while (at_ < t_.size() && t_[at_] >= '0' && t_[at_] <= '9') ++at_;
        return at_ > start && t_[at_ - 1] != '-';
    }
    bool string() {
        if (!take('"')) return false;
        while (at_ < t_.size()) {
            // Unsigned, so that UTF-8 bytes from 0x80 up don't count as control characters below.
            const unsigned char c = t_[at_++];
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (at_ >= t_.size()) return false;
                const char e = t_[at_++];
                if (e == 'u') {
                    if (at_ + 4 > t_.size()) return false;
                    at_ += 4;
                } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    // Reads on from just after the opening bracket; `members` asks for a name and a colon before
    // each value. The closing bracket is tried first for the empty list only, so "[1,]" fails:
    // after the comma value() meets the bracket.
    bool list(char close, bool members) {
        if (take(close)) return true;
        do {
            if (members && (!string() || !take(':'))) return false;
            if (!value()) return false;
        } while (take(','));
        return take(close);
    }
    bool value() {
        blanks();
        if (at_ >= t_.size()) return false;
        switch (t_[at_]) {
            case '{':
                return ++at_, list('}', true);
            case '[':
                return ++at_, list(']', false);
            case '"':
                return string();
            case 'n':
                return word("null");
            case 't':
                return word("true");
            case 'f':
                return word("false");
            default:
                return number();
        }
    }

    const std::string& t_;
    size_t at_ = 0;
};

// The lead byte's high bits give the length of each character: 0xE3 >> 4 is 14, so three bytes,
// and the two after it must have 10 as their top bits.
bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        const size_t n = c < 0x80         ? 1
                         : (c >> 5) == 6  ? 2
                         : (c >> 4) == 14 ? 3
                         : (c >> 3) == 30 ? 4
                                          : 0;
        // A continuation byte in lead position gives 0; a character cut off by the end of the text
        // fails too.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((uint8_t(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// Fields of one CSV record starting at `at`, which moves past the record's CR LF.
size_t CsvFields(const std::string& s, size_t& at) {
    // Commas separate fields, so a record without one still has one field, even when it is empty.
    size_t fields = 1;
    bool quoted = false;
    for (; at < s.size(); ++at) {
        const char c = s[at];
        if (quoted) {
            // A doubled quote stands for one quote inside the field and doesn't close it:
            // "a""b,c",d counts as two fields.
            if (c == '"' && at + 1 < s.size() && s[at + 1] == '"') {
                ++at;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            ++fields;
        } else if (c == '\r' && at + 1 < s.size() && s[at + 1] == '\n') {
            // Reached only outside quotes, so a line break within a quoted field doesn't end the
            // record.
            at += 2;
            return fields;
        }
    }
    Check(false);  // every record ends with CR LF
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Session session;
    fuzzing::Input input(data, size);
    const ReportFormat format = ReportFormat(input.byte() % 3);
    const int yy = input.byte() % 100, month = 1 + input.byte() % 12;
    // 79 becomes 2079 and 80 becomes 1980.
    const int year = yy < 80 ? 2000 + yy : 1900 + yy;
    const int day = input.byte() % (DaysInMonth(year, month) + 1);  // 0: none given
    std::string date = std::to_string(year) + "-" + fuzzing::TwoDigits(month);
    if (day > 0) date += "-" + fuzzing::TwoDigits(day);
    session.machine().setCommandTail(input.take(input.byte()));
    session.writeFile("QOB.LOG", input.rest());

    std::string report;
    try {
        // The program may end itself instead of giving a report; that is an accepted outcome with
        // nothing to check.
        report = MakeReport(date, format);
    } catch (const pc98::ProgramEnd&) {
        return 0;
    }
    Check(ValidUtf8(report));
    if (format == ReportFormat::kJson) Check(JsonReader(report).whole());
    if (format == ReportFormat::kCsv) {
        // The header sets the count, and `at` carries on from record to record. Each call moves it
        // past a CR LF or aborts, so the loop ends.
        size_t at = 0;
        const size_t columns = CsvFields(report, at);
        while (at < report.size()) Check(CsvFields(report, at) == columns);
    }
    return 0;
}
