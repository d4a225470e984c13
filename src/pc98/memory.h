// The machine's real-mode memory: the flat 1 MB with the two banked graphics pages laid over
// it (planes B, R, G from A8000h, plane I from E0000h, the page chosen by port A6h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc98/map.h"

namespace pc98 {

class Display;

class Memory {
  public:
    static constexpr uint32_t kPlaneBytes = map::kPlaneBytes;  // one 32 KB plane window

    // `display` chooses the drawing page and learns of writes under the screen; `whole`: the
    // run will touch the most of it (see Block).
    Memory(Display& display, bool whole);
    void reset();  // all bytes zero, as after power-on

    uint8_t peek(uint32_t address) const;
    void poke(uint32_t address, uint8_t value);
    uint16_t peekWord(uint32_t address) const;  // low byte first
    void pokeWord(uint32_t address, uint16_t value);
    // The `length` bytes at `address` as one stretch of host memory, or null where they are
    // not one (beyond 1 MB, across a bank's edge); farPointer is for writing through it, so
    // the display learns of it.
    uint8_t* farPointer(uint32_t address, uint32_t length);
    const uint8_t* readPointer(uint32_t address, uint32_t length) const;
    // `length` bytes between host memory and the machine's at `address`: at once where they
    // lie in one stretch, else byte by byte (across a bank's edge, past 1 MB).
    void copyIn(uint32_t address, const uint8_t* from, uint32_t length);
    void copyOut(uint8_t* to, uint32_t address, uint32_t length) const;

    uint8_t* textCodes() { return &flat_[map::kTextCodes]; }  // 4000 bytes used
    uint8_t* textAttributes() { return &flat_[map::kTextAttributes]; }
    // Plane 0 B, 1 R, 2 G, 3 I of graphics page 0 or 1.
    uint8_t* plane(int page, int plane);

  private:
    static constexpr size_t kBrgBytes = 3 * kPlaneBytes;
    static constexpr size_t kAllBytes = map::kMemoryBytes + 2 * kBrgBytes + 2 * kPlaneBytes;
    static constexpr size_t kHugePage = size_t(2) << 20;
    static_assert(kAllBytes <= kHugePage);

    // All of it in fresh pages of the system's, so zero without being written, and for a run
    // that touches the most of it (one that draws the screen, a few hundred kilobytes) in one
    // huge page (2 MB) where the system gives one: as 4 KB pages each first touch would cost
    // a fault, a tenth of a headless start. A report touches a few dozen, fewer than the
    // clearing of a huge page costs.
    class Block {
      public:
        explicit Block(bool huge);
        ~Block();
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        uint8_t* get() const { return bytes_; }

      private:
        uint8_t* bytes_;
    };

    Display& display_;
    Block all_;
    uint8_t* flat_;                    // 1 MB, unbanked parts
    std::array<uint8_t*, 2> pageBRG_;  // 96 KB each: planes B, R, G
    std::array<uint8_t*, 2> pageI_;    // 32 KB each: plane I

    void touch(uint32_t address);
    uint8_t* locate(uint32_t address, uint32_t length) const;
};

}  // namespace pc98
