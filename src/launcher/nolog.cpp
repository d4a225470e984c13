#include "launcher/nolog.h"

#include "driver/console.h"
#include "pc98/pc98.h"
#include "textscreen/output.h"
#include "util/strings.h"

namespace launcher {

namespace {

std::vector<std::string> gLines;  // UTF-8
constexpr size_t kRowBytes = 78;  // a line a row from column 1, a longer one on further rows
constexpr uint8_t kNotFound = 1;  // the program's status without a log

}  // namespace

void setNoLogLines(std::vector<std::string> lines) {
    gLines = std::move(lines);
}

void showNoLog() {
    ClearScreen(clear::kText + clear::kGraphics);
    int16_t row = 1;
    for (const std::string& line : gLines) {
        const std::string text = pc98::sjis(line);
        for (size_t at = 0; at < text.size() && row < 24; ++row) {
            size_t end = at;
            while (end < text.size() && end - at < kRowBytes) {
                const size_t width = IsLeadByte(uint8_t(text[end])) ? 2 : 1;
                if (end + width - at > kRowBytes) break;
                end += width;
            }
            // A longer line breaks at its last blank that fits, where it has one.
            if (const size_t blank = text.rfind(' ', end);
                end < text.size() && blank != std::string::npos && blank > at)
                end = blank + 1;
            Locate(1, row);
            PrintPlain(text.substr(at, end - at));
            at = end;
        }
        ++row;  // a blank row between lines
    }
    pc98::Regs r;
    r.ax = 0x0700;  // wait for a key, without echo
    pc98::int21(r);
    EndProgram(kNotFound);
}

}  // namespace launcher
