// zuvel-annotate: numbered marks over a screen picture, for the user's guide.
//
//   zuvel-annotate INPUT.png MARKS OUTPUT.png
//
// INPUT is a 640 x 400 RGB screen picture as `zuvel --screen` writes it. OUTPUT is the same
// picture at twice the size with a circled number at each place that MARKS names. MARKS
// holds one mark a line, "N X Y" or "N X Y TX TY": N the number (0..99), X Y the centre of
// the circle and TX TY, when given, the point that a short line from the circle points at,
// all in dots of INPUT. Text after '#' and blank lines are ignored.
// Exit status: 0 written, 1 unreadable input or marks, or output not written, 2 usage.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc98/composer.h"
#include "pc98/png.h"

namespace {

constexpr int kScale = 2;
constexpr int kWidth = pc98::Picture::kWidth * kScale;
constexpr int kHeight = pc98::Picture::kHeight * kScale;
constexpr uint32_t kFill = 0xFF9A1F;  // bright orange: no colour of ZUVEL's palette
constexpr uint32_t kDark = 0x101010;
constexpr double kRadius = 11.5;  // of the circle, in output pixels
constexpr int kOutline = 2;       // dark ring around it
constexpr int kDigitScale = 2;    // each dot of the 3 x 5 digits is 2 x 2 pixels

// Digits 0..9 in 5 rows of 3 dots: one octal digit a row, the top row first, bit 2 leftmost.
constexpr uint16_t kDigits[10] = {075557, 026227, 071747, 071717, 055711,
                                  074717, 074757, 071222, 075757, 075717};

struct Mark {
    int number = 0;
    double x = 0, y = 0;  // centre, output pixels
    bool points = false;  // whether a line goes to (tx, ty)
    double tx = 0, ty = 0;
};

class Canvas {
  public:
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kWidth) * kHeight);

    void set(int x, int y, uint32_t rgb) {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) pixels[size_t(y) * kWidth + x] = rgb;
    }
    // Every pixel whose centre lies within `radius` of the segment (x1, y1)-(x2, y2).
    void stroke(double x1, double y1, double x2, double y2, double radius, uint32_t rgb) {
        const double dx = x2 - x1, dy = y2 - y1, length2 = dx * dx + dy * dy;
        const int left = int(std::floor(std::min(x1, x2) - radius));
        const int right = int(std::ceil(std::max(x1, x2) + radius));
        const int top = int(std::floor(std::min(y1, y2) - radius));
        const int bottom = int(std::ceil(std::max(y1, y2) + radius));
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                double t = length2 == 0 ? 0 : ((px - x1) * dx + (py - y1) * dy) / length2;
                t = std::clamp(t, 0.0, 1.0);
                const double ex = px - (x1 + t * dx), ey = py - (y1 + t * dy);
                if (ex * ex + ey * ey <= radius * radius) set(x, y, rgb);
            }
        }
    }
};

// Reads a 640 x 400 picture into the canvas at twice its size.
void ReadPicture(const std::string& path, Canvas& canvas) {
    const pc98::PngPixels picture = pc98::readPng(path);
    if (picture.width != pc98::Picture::kWidth || picture.height != pc98::Picture::kHeight)
        throw std::runtime_error(path + " is not a 640 x 400 picture");
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            canvas.pixels[size_t(y) * kWidth + x] =
                picture.pixels[size_t(y / kScale) * pc98::Picture::kWidth + x / kScale];
        }
    }
}

std::vector<Mark> ReadMarks(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Mark> marks;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = line.substr(0, line.find('#'));
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream fields(text);
        std::vector<double> v;
        for (double value; fields >> value;) v.push_back(value);
        if (!(fields >> std::ws).eof()) v.clear();  // something that is not a number
        if ((v.size() != 3 && v.size() != 5) || v[0] < 0 || v[0] > 99 || v[0] != int(v[0]))
            throw std::runtime_error(path + ":" + std::to_string(number) +
                                     ": expected N X Y or N X Y TX TY");
        Mark m{int(v[0]), v[1] * kScale, v[2] * kScale};
        if (v.size() == 5) m = {m.number, m.x, m.y, true, v[3] * kScale, v[4] * kScale};
        marks.push_back(m);
    }
    return marks;
}

void DrawDigit(Canvas& canvas, int digit, int left, int top) {
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (kDigits[digit] >> (3 * (4 - row) + 2 - col) & 1)
                for (int dy = 0; dy < kDigitScale; ++dy)
                    for (int dx = 0; dx < kDigitScale; ++dx)
                        canvas.set(left + col * kDigitScale + dx, top + row * kDigitScale + dy,
                                   kDark);
}

// Lines first, so that no line crosses another mark's circle.
void DrawMarks(Canvas& canvas, const std::vector<Mark>& marks) {
    for (const Mark& m : marks) {
        if (!m.points) continue;
        canvas.stroke(m.x, m.y, m.tx, m.ty, 2.0, kDark);
        canvas.stroke(m.x, m.y, m.tx, m.ty, 0.8, kFill);
    }
    for (const Mark& m : marks) {
        canvas.stroke(m.x, m.y, m.x, m.y, kRadius + kOutline, kDark);
        canvas.stroke(m.x, m.y, m.x, m.y, kRadius, kFill);
        const std::string digits = std::to_string(m.number);
        const int digitWidth = 3 * kDigitScale, gap = kDigitScale;
        const int width = int(digits.size()) * digitWidth + int(digits.size() - 1) * gap;
        int left = int(std::lround(m.x - width / 2.0));
        const int top = int(std::lround(m.y - 5 * kDigitScale / 2.0));
        for (char c : digits) {
            DrawDigit(canvas, c - '0', left, top);
            left += digitWidth + gap;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: zuvel-annotate INPUT.png MARKS OUTPUT.png\n";
        return 2;
    }
    try {
        Canvas canvas;
        ReadPicture(argv[1], canvas);
        DrawMarks(canvas, ReadMarks(argv[2]));
        pc98::writePng(argv[3], kWidth, kHeight, canvas.pixels);
    } catch (const std::exception& e) {
        std::cerr << "zuvel-annotate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
