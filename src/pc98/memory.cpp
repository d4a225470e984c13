// Real-mode memory: the flat 1 MB with the two banked graphics pages laid over it.
#include "pc98/memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "pc98/display.h"
#include "pc98/map.h"

namespace pc98 {

namespace {

// Each window is half open: the end constant is the first address outside it. peek, poke, touch
// and locate all test against these names, so they must keep agreeing on where a bank begins and
// ends.
constexpr uint32_t kBrgStart = map::kPlaneB, kBrgEnd = map::kPlanesBrgEnd;  // planes B, R, G
constexpr uint32_t kIStart = map::kPlaneI, kIEnd = map::kPlaneIEnd;         // plane I
constexpr uint32_t kDisplayStart = map::kTextCodes, kDisplayEnd = map::kTextMemoryEnd;

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's memory has no pages of the system's to fault in: a zeroed block.
Memory::Block::Block(bool) : bytes_(static_cast<uint8_t*>(std::calloc(kAllBytes, 1))) {
    if (!bytes_) throw std::bad_alloc();
}

Memory::Block::~Block() {
    std::free(bytes_);
}
#else
// A mapping of a huge page's size: the system lays one that large on a huge page's boundary
// where it can; where it did not, twice that is mapped and the aligned huge page inside kept.
Memory::Block::Block(bool huge) {
    void* mapped =
        mmap(nullptr, kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    bytes_ = static_cast<uint8_t*>(mapped);
    if (reinterpret_cast<uintptr_t>(bytes_) % kHugePage != 0) {
        munmap(mapped, kHugePage);
        void* reserved = mmap(nullptr, 2 * kHugePage, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (reserved == MAP_FAILED) throw std::bad_alloc();
        auto* start = static_cast<uint8_t*>(reserved);
        // Rounds up to the next multiple of 2 MB. With start ending in 201000h, adding 1FFFFFh and
        // masking gives 400000h; 1FF000h bytes are then unmapped in front and 1000h behind, which
        // leaves exactly one huge page.
        bytes_ = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) &
                                            ~uintptr_t(kHugePage - 1));
        if (bytes_ > start) munmap(start, size_t(bytes_ - start));
        // Never an empty range: rounding up moves the start by less than a huge page, so some of
        // the second one is always left over.
        munmap(bytes_ + kHugePage, size_t(start + kHugePage - bytes_));
    }
    // Only a hint, so its result is not checked: if the system declines, the block works the same
    // on small pages.
    if (huge) madvise(bytes_, kHugePage, MADV_HUGEPAGE);
}

Memory::Block::~Block() {
    // Both ways through the constructor end with exactly kHugePage bytes mapped at bytes_, so one
    // call releases them.
    munmap(bytes_, kHugePage);
}
#endif

Memory::Memory(Display& display, bool whole) : display_(display), all_(whole) {
    flat_ = all_.get();
    pageBRG_ = {flat_ + map::kMemoryBytes, flat_ + map::kMemoryBytes + kBrgBytes};
    pageI_ = {pageBRG_[1] + kBrgBytes, pageBRG_[1] + kBrgBytes + kPlaneBytes};
}

void Memory::reset() {
    std::memset(all_.get(), 0, kAllBytes);
}

uint8_t* Memory::plane(int page, int plane) {
    // Only the lowest bit counts, so page 2 is page 0 again. The plane number is not reduced and
    // must be 0..3.
    page &= 1;
    if (plane == 3) return pageI_[page];
    return pageBRG_[page] + uint32_t(plane) * kPlaneBytes;
}

void Memory::touch(uint32_t address) {
    // Text memory counts on every write, the graphics windows only while the page drawn on is also
    // the page shown. The address must already be reduced to 20 bits.
    if ((address >= kDisplayStart && address < kDisplayEnd) ||
        (display_.io.drawPage == display_.io.displayPage &&
         ((address >= kBrgStart && address < kBrgEnd) || (address >= kIStart && address < kIEnd))))
        display_.changed();
}

uint8_t Memory::peek(uint32_t address) const {
    address &= 0xFFFFF;
    if (address >= kBrgStart && address < kBrgEnd)
        return pageBRG_[display_.io.drawPage][address - kBrgStart];
    if (address >= kIStart && address < kIEnd)
        return pageI_[display_.io.drawPage][address - kIStart];
    return flat_[address];
}

void Memory::poke(uint32_t address, uint8_t value) {
    address &= 0xFFFFF;
    touch(address);
    if (address >= kBrgStart && address < kBrgEnd)
        pageBRG_[display_.io.drawPage][address - kBrgStart] = value;
    else if (address >= kIStart && address < kIEnd)
        pageI_[display_.io.drawPage][address - kIStart] = value;
    else
        flat_[address] = value;
}

uint16_t Memory::peekWord(uint32_t address) const {
    // Each byte is looked up by itself, so a word at FFFFFh takes its high byte from 00000h, and
    // one at BFFFFh takes its low byte from plane G and its high byte from flat memory.
    return uint16_t(peek(address) | peek(address + 1) << 8);
}

void Memory::pokeWord(uint32_t address, uint16_t value) {
    poke(address, value & 0xFF);
    poke(address + 1, value >> 8);
}

uint8_t* Memory::farPointer(uint32_t address, uint32_t length) {
    uint8_t* at = locate(address, length);
    if (!at) return nullptr;
    touch(address);
    // touch looks at the first address alone. That is enough for graphics, since locate refuses a
    // stretch that enters a window from outside, but one starting below A0000h can run on into
    // text memory.
    if (address < kDisplayEnd && address + length > kDisplayStart) display_.changed();
    return at;
}

const uint8_t* Memory::readPointer(uint32_t address, uint32_t length) const {
    return locate(address, length);
}

void Memory::copyIn(uint32_t address, const uint8_t* from, uint32_t length) {
    // A length of 0 asks for no pointer, so the display hears nothing and the loop does not run. A
    // null pointer falls back to poke, which wraps and picks the bank for each byte.
    if (uint8_t* to = length ? farPointer(address, length) : nullptr)
        std::memcpy(to, from, length);
    else
        for (uint32_t i = 0; i < length; ++i) poke(address + i, from[i]);
}

void Memory::copyOut(uint8_t* to, uint32_t address, uint32_t length) const {
    if (const uint8_t* from = length ? readPointer(address, length) : nullptr)
        std::memcpy(to, from, length);
    else
        for (uint32_t i = 0; i < length; ++i) to[i] = peek(address + i);
}

uint8_t* Memory::locate(uint32_t address, uint32_t length) const {
    // The first test keeps the subtraction from going below zero, and the second keeps address +
    // length from overflowing. From FFFF0h, 10h bytes pass and 11h do not.
    if (address > 0xFFFFF || length > 0x100000 - address) return nullptr;
    uint32_t end = address + length;
    if (address >= kBrgStart && address < kBrgEnd)
        return end <= kBrgEnd ? &pageBRG_[display_.io.drawPage][address - kBrgStart] : nullptr;
    if (address >= kIStart && address < kIEnd)
        return end <= kIEnd ? &pageI_[display_.io.drawPage][address - kIStart] : nullptr;
    // Flat memory, as long as the stretch does not reach into a banked window.
    bool crossesBank =
        (address < kBrgStart && end > kBrgStart) || (address < kIStart && end > kIStart);
    // Two bytes from A7FFFh end at A8001h, past the window's start, and are refused; one byte ends
    // at A8000h and passes.
    if (crossesBank) return nullptr;
    return &flat_[address];
}

}  // namespace pc98
