/*
 * Opens a file or standard input and hands out its lines through next(). Since next() returns
 * false both at the end and on a read error, failed() is what tells the two apart afterwards.
 */
#include "csv2log/input.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "csv2log/fields.h"

namespace csv2log {

std::unique_ptr<Input> Input::Open(const std::string& path, std::string& error) {
    if (path == "-") return std::unique_ptr<Input>(new Input(stdin, "standard input"));
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        error = "cannot read " + path + ": there is no such file";
        return nullptr;
    }
    // Checked before fopen, which would itself block on a FIFO without a writer.
    if (!std::filesystem::is_regular_file(status)) {
        error = path + " is not a regular file";
        return nullptr;
    }
    // Binary mode keeps each CR, which next() needs to tell kCrLf from kLf.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + path;
        return nullptr;
    }
    return std::unique_ptr<Input>(new Input(file, path));
}

Input::~Input() {
    if (file_ != stdin) std::fclose(file_);
}

bool Input::next(std::string& line, End& end) {
    line.clear();
    // Up to one byte more than a line may have: the CR before its LF.
    for (int c; (c = std::getc(file_)) != EOF;) {
        if (c == '\n') {
            const bool cr = !line.empty() && line.back() == '\r';
            if (cr) line.pop_back();
            end = line.size() > kLineBytes ? End::kTooLong : cr ? End::kCrLf : End::kLf;
            return true;
        }
        // The byte just read is dropped and the rest of the line stays in the stream, so a further
        // call would start in mid-line.
        if (line.size() > kLineBytes) {
            end = End::kTooLong;
            return true;
        }
        line += char(c);
    }
    end = line.size() > kLineBytes ? End::kTooLong : End::kNone;
    return !line.empty();
}

bool Input::failed() const {
    return std::ferror(file_) != 0;
}

}  // namespace csv2log
