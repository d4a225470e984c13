// File and drive operations against real files in the folder mounted as C:.
#include "util/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "pc98/pc98.h"
#include "support/fixture.h"
#include "util/strings.h"

namespace {

// Puts real files in the host folder that the emulated DOS sees as C:, calls the operations with
// DOS names, and looks at the result from the other side. Reads are checked in emulated memory
// with peek, writes in the host file with hostBytes. Many parameters work both ways, such as the
// byte count and the search attributes, so they are set again before each call. A test that ends
// with handlesLeft must have written PROBE.TXT first.
class FilesTest : public testing_support::MachineTest {
  protected:
    // Binary mode keeps line ends as they are. A missing file reads as an empty string.
    std::string hostBytes(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Opens and closes a file: with a DOS that runs out of handles, a leak shows here.
    bool handlesLeft() {
        // Each turn reads one byte to 3000:0000, so whatever a test had put there is overwritten.
        for (int i = 0; i < 64; ++i) {
            int32_t count = 1;
            if (ReadFileBlock("C:\\PROBE.TXT", 0, 0x3000, 0, count) != 1) return false;
        }
        return true;
    }
};

// The letters A to W repeat every 23 bytes. As 23 does not divide 65535 or 65536, a piece that
// lands one segment off does not match: 65536 leaves a remainder of 9.
std::string Pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char('A' + i % 23);
    return s;
}

TEST_F(FilesTest, GetFileSize) {
    writeFile("QOB.LOG", std::string(1234, 'x'));
    writeFile("EMPTY.LOG", "");
    // The host name is partly lower case, and the DOS names below must find it all the same.
    writeFile("logs/QOB.log", "12345");
    struct Case {
        const char* name;
        int32_t expected;
    } cases[] = {{"QOB.LOG", 1234},
                 {"c:qob.log", 1234},
                 {"C:\\QOB.LOG", 1234},
                 {"C:\\LOGS\\QOB.LOG", 5},
                 {"C:\\LOGS\\Q*.*", 5},
                 {"EMPTY.LOG", 0},
                 {"NOSUCH.LOG", 0},
                 {"Z:\\QOB.LOG", 0},
                 {"", 0},
                 {"C:\\LOGS\\..\\..\\QOB.LOG", 0}};
    // A result of 0 does not tell an empty file from a missing one or a bad path.
    for (const Case& c : cases) EXPECT_EQ(GetFileSize(c.name), c.expected) << c.name;
    EXPECT_EQ(GetFileSize(std::string(200, 'A')), 0);  // too long for the name buffer
}

TEST_F(FilesTest, ReadFileBlockGivesWhatTheFileHolds) {
    const std::string bytes = Pattern(1000);
    writeFile("QOB.LOG", bytes);
    writeFile("PROBE.TXT", "p");
    struct Case {
        // What comes back is cut at the end of the file: from 900, 16384 bytes asked give 1000 -
        // 900 = 100. A position at or past the end, or a negative one, gives 0.
        int32_t position, count, expected;
    } cases[] = {{0, 1000, 1000}, {900, 16384, 100}, {1000, 16, 0},   {5000, 16, 0},
                 {10, 0, 0},      {-1, 10, 0},       {0, 65536, 1000}};
    for (const Case& c : cases) {
        // Fills 100 bytes more than the file holds. EEh is not in the pattern, so a byte written
        // too far shows.
        for (uint32_t i = 0; i < 1100; ++i) pc98::poke(pc98::map::kPlaneB + i, 0xEE);
        int32_t count = c.count;
        // Segment A800h is where kPlaneB begins, so the bytes read back below are the ones loaded
        // here.
        EXPECT_EQ(ReadFileBlock("QOB.LOG", 0, 0xA800, c.position, count), c.expected) << c.position;
        EXPECT_EQ(count, c.expected);
        for (int32_t i = 0; i < c.expected; ++i)
            ASSERT_EQ(pc98::peek(pc98::map::kPlaneB + uint32_t(i)), uint8_t(bytes[c.position + i]));
        EXPECT_EQ(pc98::peek(pc98::map::kPlaneB + uint32_t(c.expected)),
                  0xEE);  // nothing more written
    }
    int32_t count = 10;
    EXPECT_EQ(ReadFileBlock("MISSING.LOG", 0, 0xA800, 0, count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(handlesLeft());
}

TEST_F(FilesTest, ReadFileBlockInPiecesOverSegments) {
    // 65536 bytes: 65535 then 1, the second piece 65535 bytes further on in memory.
    const std::string bytes = Pattern(70000);
    writeFile("BIG.LOG", bytes);
    int32_t count = 65536;
    EXPECT_EQ(ReadFileBlock("BIG.LOG", 0, 0xA800, 10, count), 65536);
    for (uint32_t i = 0; i < 65536; ++i)
        ASSERT_EQ(pc98::peek(pc98::map::kPlaneB + i), uint8_t(bytes[10 + i])) << i;
    // More than 128 KB into conventional memory, from an odd offset.
    count = 131072 + 7;
    std::string large = Pattern(140000);
    writeFile("LARGE.LOG", large);
    // 131079 is 2 * 65535 + 9, so two full pieces and a short one must join without a gap.
    // 3000:0003 is linear address 30003h.
    EXPECT_EQ(ReadFileBlock("LARGE.LOG", 0x0003, 0x3000, 0, count), 131079);
    for (uint32_t i = 0; i < 131079; ++i)
        ASSERT_EQ(pc98::peek(0x30003 + i), uint8_t(large[i])) << i;
}

TEST_F(FilesTest, WriteFileBlockCreatesAndNeverShortens) {
    CopyToMemory(0x3000, 0, "HELLO");
    int32_t count = 5;
    EXPECT_EQ(WriteFileBlock("NEW.DAT", 0, 0x3000, 0, count), 5);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(hostBytes("NEW.DAT"), "HELLO");

    writeFile("OLD.DAT", "0123456789");
    CopyToMemory(0x3000, 0, "ab");
    count = 2;
    // Two bytes at position 3 replace "34", and the tail "56789" must survive.
    EXPECT_EQ(WriteFileBlock("OLD.DAT", 0, 0x3000, 3, count), 2);
    EXPECT_EQ(hostBytes("OLD.DAT"), "012ab56789");
    count = 0;  // nothing to write: the file stays as it is
    // DOS takes a write of zero bytes as an order to cut the file at the current position, which
    // here would leave "012a". A count of 0 must therefore not be passed on as a write.
    EXPECT_EQ(WriteFileBlock("OLD.DAT", 0, 0x3000, 4, count), 0);
    EXPECT_EQ(hostBytes("OLD.DAT"), "012ab56789");
    count = 2;  // past the end: the file grows
    EXPECT_EQ(WriteFileBlock("OLD.DAT", 0, 0x3000, 10, count), 2);
    EXPECT_EQ(hostBytes("OLD.DAT"), "012ab56789ab");

    count = 3;  // no such folder: nothing created
    EXPECT_EQ(WriteFileBlock("C:\\NODIR\\X.DAT", 0, 0x3000, 0, count), 0);
    EXPECT_EQ(count, 0);
    writeFile("PROBE.TXT", "p");
    EXPECT_TRUE(handlesLeft());
}

TEST_F(FilesTest, GetDriveSpace) {
    struct Case {
        // Drive 0 is the current drive and comes back as its number, 3 for C:. Only the low byte
        // names the drive: 0103h works as 3 and keeps its high byte.
        int16_t drive, expectedDrive, status;
        bool sizes;
    } cases[] = {{0, 3, 0, true},    {3, 3, 0, true},           {1, 1, 3, false},
                 {17, 17, 3, false}, {0x0103, 0x0103, 0, true}, {-1, -1, 3, false}};
    for (const Case& c : cases) {
        // The starting values are ones no correct call returns, so an output left unset is
        // noticed.
        int16_t drive = c.drive, status = -7;
        int32_t freeBytes = -1, totalBytes = -1;
        GetDriveSpace(drive, freeBytes, totalBytes, status);
        EXPECT_EQ(drive, c.expectedDrive) << c.drive;
        EXPECT_EQ(status, c.status) << c.drive;
        if (c.sizes) {
            EXPECT_GT(totalBytes, 0) << c.drive;
            EXPECT_GE(freeBytes, 0) << c.drive;
            EXPECT_LE(uint32_t(freeBytes), uint32_t(totalBytes)) << c.drive;
        } else {
            EXPECT_EQ(freeBytes, 0);
            EXPECT_EQ(totalBytes, 0);
        }
    }
}

// The device bytes lie one per drive from 0060:006C, so drive 2 is at 006Dh and drive 3 at 006Eh.
TEST_F(FilesTest, GetDriveSpaceSensesFloppyDrives) {
    // C: as a floppy disk drive (device byte with bit 4): its disk is sensed, then measured.
    pc98::poke(pc98::linear(0x0060, 0x006E), 0x90);
    // B: a floppy drive in the list that DOS does not know.
    pc98::poke(pc98::linear(0x0060, 0x006D), 0x91);
    struct Case {
        int16_t drive, status;
        bool sizes;
    } cases[] = {{3, 0, true}, {2, 3, false}};
    for (const Case& c : cases) {
        int16_t drive = c.drive, status = -7;
        int32_t freeBytes = -1, totalBytes = -1;
        GetDriveSpace(drive, freeBytes, totalBytes, status);
        EXPECT_EQ(status, c.status) << c.drive;
        EXPECT_EQ(totalBytes > 0, c.sizes) << c.drive;
        if (!c.sizes) {
            EXPECT_EQ(freeBytes, 0) << c.drive;
        }
    }
}

TEST_F(FilesTest, FindDirEntryWalksMatchingEntries) {
    writeFile("A.LOG", "abc");
    writeFile("B.LOG", std::string(300, 'b'));
    writeFile("C.TXT", "c");

    std::map<std::string, int32_t> found;
    // The attributes word also steers the search: the plain mask starts one, adding 40h continues
    // it, and 80h comes back when nothing more matches.
    int16_t attributes = 0x21;  // archive and read-only entries
    std::string name = "*.LOG", date, time;
    int32_t size = -1;
    FindDirEntry(attributes, name, date, time, size);
    while (attributes != 0x80) {
        EXPECT_EQ(name.size(), 12u);
        EXPECT_EQ(date.size(), 10u);
        EXPECT_EQ(date[4], '-');
        EXPECT_EQ(time.size(), 8u);
        EXPECT_EQ(time[2], ':');
        EXPECT_EQ((time[7] - '0') % 2, 0);  // two-second steps
        found[name] = size;
        // Set again because the call overwrote it. The name now holds the entry just found and not
        // the pattern, and the search goes on regardless.
        attributes = 0x40 | 0x21;
        FindDirEntry(attributes, name, date, time, size);
    }
    // Names come back padded with blanks to 12. The map makes the order of the directory
    // irrelevant.
    EXPECT_EQ(found, (std::map<std::string, int32_t>{{"A.LOG       ", 3}, {"B.LOG       ", 300}}));

    attributes = 0x21;
    name = "*.NONE";
    FindDirEntry(attributes, name, date, time, size);
    EXPECT_EQ(attributes, 0x80);
}

TEST(WordToLongTest, Unsigned) {
    // FFFFh must not be extended with its sign, which would give -1.
    EXPECT_EQ(WordToLong(0xFFFF), 65535u);
    EXPECT_EQ(WordToLong(0), 0u);
}

}  // namespace
