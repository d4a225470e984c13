// What zuvel-csv2log reads: a regular file, or standard input for "-", line by line and
// never more than kLineBytes of a line.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace csv2log {

class Input {
  public:
    // Opens `path` ("-": standard input); on failure, the reason in `error`. A FIFO, a device
    // or a folder is refused: it may never end, or block.
    static std::unique_ptr<Input> Open(const std::string& path, std::string& error);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // How a read line ended: at a LF (with or without a CR before it), at the end of the
    // input, or after kLineBytes bytes without a line end (the line is then not read whole).
    enum class End { kLf, kCrLf, kNone, kTooLong };
    // The next line without its line end, in `line`; false at the end of the input.
    bool next(std::string& line, End& end);
    bool failed() const;                               // whether a read failed (rather than ended)
    const std::string& name() const { return name_; }  // as messages name it

  private:
    Input(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
    std::FILE* file_;
    std::string name_;
};

}  // namespace csv2log
