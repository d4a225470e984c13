// Shift-JIS (CP932, with the NEC rows) to and from UTF-8, through the C library's iconv.
#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <stdexcept>

#include "pc98/codec.h"
#include "pc98/pc98.h"

namespace pc98 {

namespace {

// One conversion direction; the descriptor is opened once and reset for every call, so
// no call sees state from another (both encodings keep none between characters, so a
// sequence that does not convert leaves none either).
class Converter {
  public:
    static constexpr size_t kPiece = 64;  // input bytes given to iconv at once
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; at a sequence that does not convert, appends `replacement` and skips
    // the bytes `skip` says the sequence has. The input goes to iconv kPiece bytes at a time:
    // at each sequence it cannot convert, iconv has first converted all it was given into
    // its inner form, which for a long input with many such sequences would cost the
    // input's length again for each.
    template <typename Skip>
    std::string convert(std::string_view in, std::string_view replacement, Skip skip) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size());
        char buffer[256];
        char* src = const_cast<char*>(in.data());
        char* const last = src + in.size();
        while (src < last) {
            char* const end = src + std::min(kPiece, size_t(last - src));
            for (size_t left = size_t(end - src); left > 0;) {
                char* dst = buffer;
                size_t room = sizeof buffer;
                size_t done = iconv(cd_, &src, &left, &dst, &room);
                out.append(buffer, size_t(dst - buffer));
                if (done != size_t(-1) || errno == E2BIG) continue;
                if (errno == EINVAL && end < last) break;  // cut by the piece: the next has it
                out += replacement;
                const size_t n =
                    std::min(size_t(last - src), skip(std::string_view(src, size_t(last - src))));
                src += n;
                left = n < left ? left - n : 0;
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence at the start of `s` (1 for a stray byte).
size_t utf8Length(std::string_view s) {
    auto b = uint8_t(s[0]);
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return n;
}

// Length of the Shift-JIS character at the start of `s`: a lead byte takes the next with it.
size_t sjisLength(std::string_view s) {
    auto b = uint8_t(s[0]);
    return cp932Lead(b) && s.size() > 1 ? 2 : 1;
}

}  // namespace

// Characters Shift-JIS lacks become "?".
std::string sjis(std::string_view utf8) {
    thread_local Converter toSjis("CP932", "UTF-8");
    return toSjis.convert(utf8, "?", utf8Length);
}

// Codes CP932 lacks (among them the user-defined EBxxh) become one U+FFFD each.
std::string utf8(std::string_view shiftJis) {
    thread_local Converter toUtf8("UTF-8", "CP932");
    return toUtf8.convert(shiftJis, "\xEF\xBF\xBD", sjisLength);
}

}  // namespace pc98
