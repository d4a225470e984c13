// The machine's real-mode memory: the flat 1 MB with the two banked graphics pages laid over
// it (planes B, R, G from A8000h, plane I from E0000h, the page chosen by port A6h).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "pc98/map.h"

namespace pc98 {

class Display;

// Bytes that start as zero without being written: calloc takes fresh pages from the system
// for them, so a machine made for a short run (a report, a snapshot) costs only the memory
// that run touches rather than a megabyte cleared up front.
class ZeroedBytes {
  public:
    explicit ZeroedBytes(size_t size)
        : bytes_(static_cast<uint8_t*>(std::calloc(size, 1))), size_(size) {
        if (!bytes_) throw std::bad_alloc();
    }
    uint8_t& operator[](size_t i) { return bytes_[i]; }
    uint8_t operator[](size_t i) const { return bytes_[i]; }
    uint8_t* data() { return bytes_.get(); }
    uint8_t* begin() { return bytes_.get(); }
    uint8_t* end() { return bytes_.get() + size_; }

  private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t[], Free> bytes_;
    size_t size_;
};

class Memory {
  public:
    static constexpr uint32_t kPlaneBytes = map::kPlaneBytes;  // one 32 KB plane window

    // `display` chooses the drawing page and learns of writes under the screen.
    explicit Memory(Display& display);
    void reset();  // all bytes zero, as after power-on

    uint8_t peek(uint32_t address) const;
    void poke(uint32_t address, uint8_t value);
    uint16_t peekWord(uint32_t address) const;  // low byte first
    void pokeWord(uint32_t address, uint16_t value);
    uint8_t* farPointer(uint32_t address, uint32_t length);

    uint8_t* textCodes() { return &flat_[map::kTextCodes]; }  // 4000 bytes used
    uint8_t* textAttributes() { return &flat_[map::kTextAttributes]; }
    // Plane 0 B, 1 R, 2 G, 3 I of graphics page 0 or 1.
    uint8_t* plane(int page, int plane);

  private:
    Display& display_;
    ZeroedBytes flat_;                    // 1 MB, unbanked parts
    std::array<ZeroedBytes, 2> pageBRG_;  // 96 KB each: planes B, R, G
    std::array<ZeroedBytes, 2> pageI_;    // 32 KB each: plane I

    void touch(uint32_t address);
};

}  // namespace pc98
