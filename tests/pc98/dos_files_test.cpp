#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

#include "support/fixture.h"

namespace {

constexpr uint16_t kSeg = 0x2000, kName = 0x0000, kBuffer = 0x0100, kDta = 0x0800;

class DosFilesTest : public testing_support::MachineTest {
  protected:
    // INT 21h with DS:DX the ASCIIZ `name` (when given) at 2000:0000.
    pc98::Regs call(uint16_t ax, const std::string& name = "", uint16_t bx = 0, uint16_t cx = 0) {
        pc98::Regs r;
        r.ax = ax;
        r.bx = bx;
        r.cx = cx;
        r.ds = kSeg;
        r.dx = kName;
        if (!name.empty())
            pc98::copyToMachine(pc98::linear(kSeg, kName), name.c_str(), uint32_t(name.size() + 1));
        pc98::int21(r);
        return r;
    }
    pc98::Regs open(const std::string& name, uint8_t access = 0) {
        return call(uint16_t(0x3D00 | access), name);
    }
    pc98::Regs read(uint16_t handle, uint16_t count) {
        pc98::Regs r;
        r.ax = 0x3F00;
        r.bx = handle;
        r.cx = count;
        r.ds = kSeg;
        r.dx = kBuffer;
        pc98::int21(r);
        return r;
    }
    pc98::Regs seek(uint16_t handle, uint8_t method, int32_t offset) {
        pc98::Regs r;
        r.ax = uint16_t(0x4200 | method);
        r.bx = handle;
        r.cx = uint16_t(uint32_t(offset) >> 16);
        r.dx = uint16_t(offset);
        pc98::int21(r);
        return r;
    }
    std::string bufferText(size_t n) {
        std::string s(n, '\0');
        pc98::copyFromMachine(s.data(), pc98::linear(kSeg, kBuffer), uint32_t(n));
        return s;
    }
    // The access mode of the host descriptor open on `path`, -1 when none is.
    static int hostAccessMode(const std::filesystem::path& path) {
        for (auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            if (std::filesystem::read_symlink(e.path(), ec) != std::filesystem::canonical(path))
                continue;
            std::ifstream info("/proc/self/fdinfo/" + e.path().filename().string());
            std::string key;
            int flags = 0;
            while (info >> key)
                if (key == "flags:") info >> std::oct >> flags;
            return flags & O_ACCMODE;
        }
        return -1;
    }
    // Reads the first `n` bytes of the file `name` through a DOS handle, or "error N".
    std::string readThrough(const std::string& name, uint16_t n) {
        pc98::Regs r = open(name);
        if (r.carry) return "error " + std::to_string(r.ax);
        const uint16_t handle = r.ax;
        r = read(handle, n);
        call(0x3E00, "", handle);
        return bufferText(r.ax);
    }
    // What find first and next give for `pattern`: each DOS name with its size.
    std::vector<std::pair<std::string, uint32_t>> found(const std::string& pattern) {
        pc98::Regs set;
        set.ax = 0x1A00;
        set.ds = kSeg;
        set.dx = kDta;
        pc98::int21(set);
        std::vector<std::pair<std::string, uint32_t>> entries;
        for (pc98::Regs r = call(0x4E00, pattern); !r.carry; r = call(0x4F00)) {
            uint8_t dta[0x2B];
            pc98::copyFromMachine(dta, pc98::linear(kSeg, kDta), sizeof dta);
            const uint32_t size =
                dta[0x1A] | dta[0x1B] << 8 | dta[0x1C] << 16 | uint32_t(dta[0x1D]) << 24;
            entries.emplace_back(reinterpret_cast<const char*>(dta + 0x1E), size);
        }
        return entries;
    }
    int openDescriptors() {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator("/proc/self/fd")) (void)e, ++n;
        return n;
    }
};

}  // namespace

// Names are matched component by component, case-blind, and links are followed wherever
// they lead; "." and ".." are not found, and nothing is opened for writing or created
// through a link that leads out of the mounted folder.
TEST_F(DosFilesTest, NamesResolveCaseBlindAndFollowLinks) {
    writeFile("logs/QOB.log", "x");
    writeFile("top.txt", "y");
    auto outside = folder.parent_path() / (folder.filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "z";
    std::filesystem::create_symlink(outside / "secret.txt", folder / "link.txt");
    std::filesystem::create_symlink(outside, folder / "out");
    std::filesystem::create_symlink(folder / "top.txt", folder / "in.txt");

    struct Case {
        std::string name;
        bool found;
        uint16_t error;
        uint16_t writeError = 0;  // opening for reading and writing
    } cases[] = {
        {"c:\\logs\\qob.log", true, 0},
        {"C:\\LOGS\\QOB.LOG", true, 0},
        {"logs\\Qob.Log", true, 0},
        {"\\TOP.TXT", true, 0},
        {"C:IN.TXT", true, 0},
        {"C:\\LOGS\\..\\TOP.TXT", false, 3},
        {"C:\\..\\" + folder.filename().string() + "\\TOP.TXT", false, 3},
        {"C:\\LINK.TXT", true, 0, 5},
        {"C:\\OUT\\SECRET.TXT", true, 0, 5},
        {"C:\\NOPE\\QOB.LOG", false, 3},
        {"C:\\LOGS\\NOPE.LOG", false, 2},
        {"C:\\LOGS\\.", false, 2},
        {"D:\\TOP.TXT", false, 3},
    };
    for (const Case& c : cases) {
        pc98::Regs r = open(c.name);
        EXPECT_EQ(!r.carry, c.found) << c.name;
        if (c.found) {
            call(0x3E00, "", r.ax);
            r = open(c.name, 2);
            EXPECT_EQ(r.carry, c.writeError != 0) << c.name;
            EXPECT_EQ(r.carry ? r.ax : 0, c.writeError) << c.name;
            if (!r.carry) call(0x3E00, "", r.ax);
        } else {
            EXPECT_EQ(r.ax, c.error) << c.name;
        }
    }
    EXPECT_TRUE(call(0x3C00, "C:\\LINK.TXT").carry);
    EXPECT_EQ(readThrough("C:\\LINK.TXT", 5), "z");
    std::filesystem::remove_all(outside);
}

// The host path of a DOS name is the file an open finds (case-blind, the current drive when
// none is named); for a name that finds nothing, where it was looked for.
TEST_F(DosFilesTest, HostPathIsTheFileOpenedOrWhereItWasLookedFor) {
    writeFile("logs/QOB.log", "x");
    std::filesystem::create_symlink("/etc/hostname", folder / "link.txt");
    const std::filesystem::path root = std::filesystem::canonical(folder);
    const std::pair<std::string, std::filesystem::path> cases[] = {
        {"c:\\logs\\qob.log", root / "logs/QOB.log"},
        {"LOGS\\QOB.LOG", root / "logs/QOB.log"},
        {"C:\\LINK.TXT", root / "link.txt"},
        {"C:\\LOGS\\NOPE.LOG", root / "LOGS/NOPE.LOG"},
        {"C:\\NOPE\\\\QOB.LOG", root / "NOPE/QOB.LOG"},
        {"D:\\QOB.LOG", ""},
    };
    for (const auto& [name, host] : cases) EXPECT_EQ(machine->dos().hostPath(name), host) << name;
}

// A name opened before still meets every change of the folder: a file replaced by a link
// out (followed), a folder on the way replaced by a link out, a file removed, an exact-case
// file that appears beside the one found case-blind.
TEST_F(DosFilesTest, ANameOpenedBeforeSeesTheFolderChange) {
    auto outside = folder.parent_path() / (folder.filename().string() + "-away");
    std::filesystem::create_directories(outside / "logs");
    std::ofstream(outside / "secret.txt") << "z";
    std::ofstream(outside / "logs" / "QOB.LOG") << "w";
    auto readFirst = [&](const std::string& name) {
        pc98::Regs r = open(name);
        if (r.carry) return std::string("error ") + std::to_string(r.ax);
        const uint16_t handle = r.ax;
        read(handle, 1);
        call(0x3E00, "", handle);
        return bufferText(1);
    };
    writeFile("TOP.TXT", "a");
    writeFile("logs/QOB.LOG", "b");
    writeFile("low.txt", "c");
    EXPECT_EQ(readFirst("C:\\TOP.TXT"), "a");
    EXPECT_EQ(readFirst("C:\\LOGS\\QOB.LOG"), "b");
    EXPECT_EQ(readFirst("C:\\logs\\QOB.LOG"), "b");
    EXPECT_EQ(readFirst("C:\\LOW.TXT"), "c");

    std::filesystem::remove(folder / "TOP.TXT");
    std::filesystem::create_symlink(outside / "secret.txt", folder / "TOP.TXT");
    EXPECT_EQ(readFirst("C:\\TOP.TXT"), "z");
    std::filesystem::remove_all(folder / "logs");
    std::filesystem::create_symlink(outside / "logs", folder / "logs");
    EXPECT_EQ(readFirst("C:\\logs\\QOB.LOG"), "w");
    EXPECT_EQ(readFirst("C:\\LOGS\\QOB.LOG"), "w");
    std::filesystem::remove(folder / "logs");
    EXPECT_EQ(readFirst("C:\\LOGS\\QOB.LOG"), "error 3");
    writeFile("LOW.TXT", "d");
    EXPECT_EQ(readFirst("C:\\LOW.TXT"), "d");
    std::filesystem::remove(folder / "LOW.TXT");
    EXPECT_EQ(readFirst("C:\\LOW.TXT"), "c");
    std::filesystem::remove(folder / "low.txt");
    EXPECT_EQ(readFirst("C:\\LOW.TXT"), "error 2");
    std::filesystem::remove_all(outside);
}

// Where host names differ only in case, every service takes the same one for a DOS name:
// the exact name asked for, else the first in byte order, whatever order the folder lists.
TEST_F(DosFilesTest, OneDosNameIsOneHostFileInEveryService) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;  // made in this order
        std::string asked;
        std::string content;  // of the file every service takes
    } cases[] = {
        {{{"QOB.LOG", "the March log"}, {"qob.log", "x"}}, "QOB.LOG", "the March log"},
        {{{"qob.log", "x"}, {"QOB.LOG", "the March log"}}, "QOB.LOG", "the March log"},
        {{{"qob.log", "x"}, {"QOB.LOG", "the March log"}}, "qob.log", "x"},
        {{{"qob.log", "lower"}, {"Qob.Log", "mixed case"}}, "QOB.LOG", "mixed case"},
        {{{"Qob.Log", "mixed case"}, {"qob.log", "lower"}}, "QOB.LOG", "mixed case"},
        {{{"qob.log", "lower"}, {"qOB.lOG", "upper-ish"}, {"QoB.LoG", "first"}},
         "QOB.LOG",
         "first"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string dir = "case" + std::to_string(++n);
        SCOPED_TRACE(dir + " " + c.asked);
        for (const auto& [name, bytes] : c.files) writeFile(dir + "/" + name, bytes);
        const std::string name = "C:\\" + dir + "\\" + c.asked;
        const uint32_t size = uint32_t(c.content.size());
        EXPECT_EQ(readThrough(name, 100), c.content);
        using Found = std::vector<std::pair<std::string, uint32_t>>;
        EXPECT_EQ(found(name), (Found{{"QOB.LOG", size}}));
        if (c.asked == "QOB.LOG") {
            EXPECT_EQ(found("C:\\" + dir + "\\*.*"), (Found{{"QOB.LOG", size}}));
        }
        // Replacing the file's bytes through a created handle writes the same host file.
        pc98::Regs r = call(0x3C00, name, 0, 0);
        ASSERT_FALSE(r.carry);
        call(0x3E00, "", r.ax);
        EXPECT_EQ(found(name), (Found{{"QOB.LOG", 0}}));
    }
}

// Names with double-byte characters whose second byte is 5Ch ("\\"), 7Ch ("|") or a
// lower-case letter: each character is taken whole by the name's parts, its upper-casing,
// its check for characters DOS refuses and the search pattern.
TEST_F(DosFilesTest, DoubleByteNamesWhoseSecondBytesLookLikeSigns) {
    using Found = std::vector<std::pair<std::string, uint32_t>>;
    struct Case {
        const char* host;  // UTF-8, below C:
        const char* dos;   // as the program asks for it
        const char* name;  // as the search gives it
        const char* content;
    } cases[] = {
        {"ソフト.LOG", "C:\\ソフト.LOG", "ソフト.LOG", "soft"},   // 835Ch, 8367h ("g")
        {"表/予定.LOG", "C:\\表\\予定.LOG", "予定.LOG", "plan"},  // 955Ch, 975Ch
        {"能/十構.log", "C:\\能\\十構.LOG", "十構.LOG", "ten"},   // the host's in lower case
        {"ポッ.TXT", "C:\\ポッ.TXT", "ポッ.TXT", "pot"},          // 837Ch, 8362h ("b")
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        writeFile(c.host, c.content);
        const std::string dos = pc98::sjis(c.dos);
        EXPECT_EQ(readThrough(dos, 10), c.content);
        EXPECT_EQ(found(dos), (Found{{pc98::sjis(c.name), uint32_t(std::strlen(c.content))}}));
    }
    EXPECT_EQ(found("C:\\*.*"),
              (Found{{pc98::sjis("ソフト.LOG"), 4}, {pc98::sjis("ポッ.TXT"), 3}}));
    pc98::Regs r = call(0x3C00, pc98::sjis("C:\\表\\構ソ.LOG"), 0, 0);
    ASSERT_FALSE(r.carry);
    call(0x3E00, "", r.ax);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "表" / "構ソ.LOG"));
}

// A name DOS cannot hold gets an alias as VFAT makes them: the first six bytes of the name
// without blanks and dots, upper-cased, refused characters (and those Shift-JIS lacks) as
// "_", no double-byte character split, "~N" unique among the folder's DOS names, the first
// three of the extension. A name DOS can hold is its own.
TEST_F(DosFilesTest, ShortNamesAreVfatAliases) {
    for (const char* taken : {"decemb~1.log", "CALLSM~1.LOG", "ab~1.log", "ab~2.log"})
        writeFile(taken, "");
    for (int n = 1; n <= 9; ++n) writeFile("VERYLO~" + std::to_string(n) + ".TXT", "");
    const std::pair<const char*, const char*> cases[] = {
        {"qob.log", "QOB.LOG"},
        {"ソフト.LOG", "ソフト.LOG"},
        {"december-2026.log", "DECEMB~2.LOG"},
        {"Calls March 1995.log", "CALLSM~2.LOG"},
        {"calls-2026.log", "CALLS-~1.LOG"},
        {"a.b.log", "AB~3.LOG"},
        {".log", "LOG~1"},
        {"what?.log", "WHAT_~1.LOG"},
        {"x+y.logs", "X_Y~1.LOG"},
        {"☎ calls.log", "_CALLS~1.LOG"},
        {"通話記録2026.log", "通話記~1.LOG"},
        {"a通話記録.ログ", "A通話~1.ロ"},
        {"very long name.txt", "VERYL~10.TXT"},
        {"noextension", "NOEXTE~1"},
    };
    for (const auto& [host, alias] : cases)
        EXPECT_EQ(pc98::utf8(pc98::Dos::shortName(folder, host)), alias) << host;
}

// The alias of the one host entry a drive shows under it: opens, searches and the host path
// all take it, the entry itself or where it would be; the mount of the drive drops it.
TEST_F(DosFilesTest, AnAliasIsFoundByEveryService) {
    writeFile("december-2026.log", "the December log");
    writeFile("QOB.LOG", "x");
    machine->dos().alias('C', "DECEMB~1.LOG", "december-2026.log");
    using Found = std::vector<std::pair<std::string, uint32_t>>;
    EXPECT_EQ(readThrough("C:\\decemb~1.log", 100), "the December log");
    EXPECT_EQ(found("C:\\DECEMB~1.LOG"), (Found{{"DECEMB~1.LOG", 16}}));
    EXPECT_EQ(found("C:\\*.LOG"), (Found{{"DECEMB~1.LOG", 16}, {"QOB.LOG", 1}}));
    EXPECT_EQ(machine->dos().hostPath("DECEMB~1.LOG"),
              std::filesystem::canonical(folder) / "december-2026.log");
    std::filesystem::remove(folder / "december-2026.log");
    EXPECT_EQ(readThrough("C:\\DECEMB~1.LOG", 100), "error 2");
    EXPECT_EQ(machine->dos().hostPath("C:\\DECEMB~1.LOG"),
              std::filesystem::canonical(folder) / "december-2026.log");
    writeFile("december-2026.log", "again");
    machine->dos().mount('C', folder);
    EXPECT_EQ(readThrough("C:\\DECEMB~1.LOG", 100), "error 2");
}

// A FIFO, a socket or any other name that is no regular file or folder is not found by any
// service, also where a regular file stood when the name was opened before; no call waits.
TEST_F(DosFilesTest, NoFileButARegularOneIsFoundAndNoOpenWaits) {
    const auto fifo = folder / "PIPE.LOG";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    writeFile("QOB.LOG", "a log");
    ASSERT_EQ(readThrough("C:\\QOB.LOG", 5), "a log");
    std::filesystem::remove(folder / "QOB.LOG");
    ASSERT_EQ(::mkfifo((folder / "QOB.LOG").c_str(), 0644), 0);
    const int descriptors = openDescriptors();

    // Runs one call; should it wait for a writer or reader, one comes, and the test fails.
    auto unwaited = [&](const std::filesystem::path& pipe, auto f) {
        auto result = std::async(std::launch::async, f);
        if (result.wait_for(std::chrono::seconds(3)) == std::future_status::timeout) {
            ADD_FAILURE() << "the call waited on " << pipe;
            const int other = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
            result.wait();
            ::close(other);
        }
        return result.get();
    };
    for (const char* name : {"C:\\PIPE.LOG", "C:\\QOB.LOG"}) {
        const auto pipe = folder / (name + 3);
        for (uint8_t access : {0, 1, 2}) {
            pc98::Regs r = unwaited(pipe, [&] { return open(name, access); });
            EXPECT_TRUE(r.carry) << name << " access " << int(access);
            EXPECT_EQ(r.ax, 2) << name << " access " << int(access);
        }
        pc98::Regs created = unwaited(pipe, [&] { return call(0x3C00, name, 0, 0); });
        EXPECT_TRUE(created.carry) << name;
        EXPECT_EQ(created.ax, 2) << name;
        EXPECT_TRUE(found(name).empty()) << name;
    }
    EXPECT_TRUE(found("C:\\*.*").empty());
    EXPECT_EQ(openDescriptors(), descriptors);
}

// Access 0 gives a handle that cannot write, and the host file is opened read-only, so a
// file the user may not write still opens.
TEST_F(DosFilesTest, OpenForReadingIsReadOnly) {
    auto path = writeFile("QOB.LOG", "abc");
    ::chmod(path.c_str(), 0444);
    pc98::Regs r = open("QOB.LOG", 0);
    ASSERT_FALSE(r.carry);
    uint16_t handle = r.ax;
    pc98::Regs w = call(0x4000, "", handle, 3);
    EXPECT_TRUE(w.carry);
    EXPECT_EQ(w.ax, 5);
    EXPECT_EQ(hostAccessMode(path), O_RDONLY);
    call(0x3E00, "", handle);
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "abc");
    if (::geteuid() != 0) {
        r = open("QOB.LOG", 2);
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(r.ax, 5);
    }
}

TEST_F(DosFilesTest, ReadAndSeekAtAndPastTheEnd) {
    writeFile("QOB.LOG", "0123456789");
    uint16_t h = open("QOB.LOG").ax;
    struct Step {
        uint8_t method;
        int32_t offset;
        uint32_t position;
        uint16_t count, got;
        std::string bytes;
    } steps[] = {
        {0, 4, 4, 3, 3, "456"}, {1, -2, 5, 2, 2, "56"}, {2, -3, 7, 10, 3, "789"},
        {2, 0, 10, 5, 0, ""},   {0, 20, 20, 5, 0, ""},  {1, 0, 20, 0, 0, ""},
    };
    for (const Step& s : steps) {
        pc98::Regs r = seek(h, s.method, s.offset);
        ASSERT_FALSE(r.carry);
        EXPECT_EQ(uint32_t(r.dx) << 16 | r.ax, s.position);
        r = read(h, s.count);
        ASSERT_FALSE(r.carry);
        EXPECT_EQ(r.ax, s.got);
        EXPECT_EQ(bufferText(r.ax), s.bytes);
    }
    EXPECT_TRUE(seek(h, 3, 0).carry);
    EXPECT_FALSE(call(0x3E00, "", h).carry);
    pc98::Regs r = read(h, 1);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 6);
}

// A file the host provides (the page's chosen file) is read where it lies: its entry in the
// folder is only a name; size, seeks and reads come from the host, a slice at a time, and a
// failing host read is short and counted as the file system's are.
TEST_F(DosFilesTest, AProvidedFileIsReadSliceBySliceFromTheHost) {
    struct Bytes : pc98::ProvidedFile {
        std::string bytes;
        bool fails = false;
        std::vector<size_t> asked;  // the size of each read
        uint64_t size() const override { return bytes.size(); }
        int64_t read(uint64_t offset, uint8_t* into, size_t n) override {
            asked.push_back(n);
            if (fails) return -1;
            if (offset >= bytes.size()) return 0;
            n = std::min<size_t>(n, bytes.size() - offset);
            std::memcpy(into, bytes.data() + offset, n);
            return int64_t(n);
        }
    };
    auto file = std::make_shared<Bytes>();
    for (int i = 0; i < 100000; ++i) file->bytes += char('a' + i % 26);
    machine->dos().provide(writeFile("QOB.LOG", ""), file);

    pc98::Regs set;
    set.ax = 0x1A00;
    set.ds = kSeg;
    set.dx = kDta;
    pc98::int21(set);
    ASSERT_FALSE(call(0x4E00, "C:\\QOB.LOG").carry);
    uint8_t dta[0x2B];
    pc98::copyFromMachine(dta, pc98::linear(kSeg, kDta), sizeof dta);
    EXPECT_EQ(dta[0x1A] | dta[0x1B] << 8 | dta[0x1C] << 16 | uint32_t(dta[0x1D]) << 24, 100000u);

    EXPECT_EQ(open("QOB.LOG", 2).ax, 5);  // read-only
    const uint16_t h = open("QOB.LOG").ax;
    pc98::Regs r = seek(h, 0, 70000);
    EXPECT_EQ(uint32_t(r.dx) << 16 | r.ax, 70000u);
    EXPECT_EQ(read(h, 5).ax, 5);
    EXPECT_EQ(bufferText(5), file->bytes.substr(70000, 5));
    r = seek(h, 2, -3);
    EXPECT_EQ(uint32_t(r.dx) << 16 | r.ax, 99997u);
    EXPECT_EQ(read(h, 10).ax, 3);
    EXPECT_EQ(bufferText(3), file->bytes.substr(99997));
    EXPECT_TRUE(seek(h, 1, -200000).carry);
    EXPECT_EQ(file->asked, (std::vector<size_t>{5, 10, 7}));  // the end ends a read
    EXPECT_EQ(machine->dos().readErrors(), 0);

    file->fails = true;
    seek(h, 0, 0);
    r = read(h, 16);
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(machine->dos().readErrors(), 1);
}

// A read the host fails (an I/O error) gives the program what came before as a short read,
// and is counted for the launcher; reads at and past the end are no errors.
TEST_F(DosFilesTest, AFailedHostReadIsShortAndCounted) {
    writeFile("QOB.LOG", "0123");
    uint16_t h = open("QOB.LOG").ax;
    EXPECT_EQ(read(h, 10).ax, 4);
    EXPECT_EQ(read(h, 10).ax, 0);
    EXPECT_EQ(machine->dos().readErrors(), 0);
    if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem";
    machine->dos().mount('D', "/proc/self");  // its memory file fails to read at offset 0
    pc98::Regs r = open("D:\\MEM");
    ASSERT_FALSE(r.carry);
    r = read(r.ax, 16);
    EXPECT_FALSE(r.carry);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(machine->dos().readErrors(), 1);
}

// A read into the log window lands in the drawing page, straight across planes B and R.
TEST_F(DosFilesTest, ReadFillsTheLogWindowAcrossPlanes) {
    writeFile("BIG.LOG", std::string(0x8000, 'a') + std::string(0x10, 'b'));
    uint16_t h = open("BIG.LOG").ax;
    pc98::out(pc98::map::kPortDrawPage, 1);
    pc98::Regs r;
    r.ax = 0x3F00;
    r.bx = h;
    r.cx = 0x8010;
    r.ds = 0xA800;
    r.dx = 0;
    pc98::int21(r);
    EXPECT_EQ(r.ax, 0x8010);
    EXPECT_EQ(machine->memory().plane(1, 0)[0x7FFF], 'a');
    EXPECT_EQ(machine->memory().plane(1, 1)[0], 'b');
    EXPECT_EQ(machine->memory().plane(0, 1)[0], 0);
}

TEST_F(DosFilesTest, CreateWriteAndEveryHandleIsGivenBack) {
    int before = openDescriptors();
    pc98::Regs r = call(0x3C00, "C:\\NEW.TXT");
    ASSERT_FALSE(r.carry);
    pc98::copyToMachine(pc98::linear(kSeg, kName), "hello", 5);
    EXPECT_EQ(call(0x4000, "", r.ax, 5).ax, 5);
    std::vector<uint16_t> handles;
    for (;;) {
        pc98::Regs o = open("NEW.TXT");
        if (o.carry) {
            EXPECT_EQ(o.ax, 4);
            break;
        }
        handles.push_back(o.ax);
    }
    EXPECT_EQ(handles.size(), 14u);  // 20 handles, 5 standard, one the created file
    for (uint16_t h : handles) call(0x3E00, "", h);
    machine.reset();  // the created file is still open: the machine closes it
    pc98::setCurrent(nullptr);
    EXPECT_EQ(openDescriptors(), before);
    std::ifstream in(folder / "NEW.TXT");
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "hello");
}

// Find first/next: 8.3 wildcards case-blind, directories only when asked, and the DTA
// fields at 15h (attribute), 16h/18h (time, date), 1Ah (size), 1Eh (name).
TEST_F(DosFilesTest, FindFirstAndNextFillTheDta) {
    writeFile("logs/qob.log", std::string(70000, 'x'));
    writeFile("logs/Old.Log", "12");
    writeFile("logs/readme.txt", "1");
    writeFile("logs/averyverylongname.log", "1");
    std::filesystem::create_directories(folder / "logs" / "sub.log");
    pc98::Regs set;
    set.ax = 0x1A00;
    set.ds = kSeg;
    set.dx = kDta;
    pc98::int21(set);

    auto names = [&](const std::string& pattern, uint16_t attributes) {
        std::vector<std::string> found;
        pc98::Regs r = call(0x4E00, pattern, 0, attributes);
        while (!r.carry) {
            char name[13];
            pc98::copyFromMachine(name, pc98::linear(kSeg, kDta + 0x1E), 13);
            found.push_back(name);
            r = call(0x4F00);
        }
        EXPECT_EQ(r.ax, 0x12) << pattern;
        return found;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names("C:\\LOGS\\*.LOG", 0), (V{"OLD.LOG", "QOB.LOG"}));
    EXPECT_EQ(names("C:\\LOGS\\*.LOG", 0x10), (V{"OLD.LOG", "QOB.LOG", "SUB.LOG"}));
    EXPECT_EQ(names("c:\\logs\\?OB.*", 0), (V{"QOB.LOG"}));
    EXPECT_EQ(names("C:\\LOGS\\*.*", 0), (V{"OLD.LOG", "QOB.LOG", "README.TXT"}));
    EXPECT_EQ(names("C:\\LOGS\\*", 0), V{});
    EXPECT_EQ(names("C:\\LOGS\\NONE.LOG", 0), V{});

    ASSERT_FALSE(call(0x4E00, "C:\\LOGS\\QOB.LOG").carry);
    uint8_t dta[0x2B];
    pc98::copyFromMachine(dta, pc98::linear(kSeg, kDta), sizeof dta);
    EXPECT_EQ(dta[0x15] & 0x10, 0);
    uint32_t size = dta[0x1A] | dta[0x1B] << 8 | dta[0x1C] << 16 | uint32_t(dta[0x1D]) << 24;
    EXPECT_EQ(size, 70000u);
    uint16_t date = uint16_t(dta[0x18] | dta[0x19] << 8);
    EXPECT_GE(date >> 9, 2020 - 1980);  // written just now
    EXPECT_GE((date >> 5) & 15, 1);

    pc98::Regs r = call(0x4E00, "C:\\NODIR\\*.*");
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, 3);

    // A name without wildcards: the host's entry under that very name where there is one,
    // else the one the folder gives case-blind; either way one DOS name.
    EXPECT_EQ(names("C:\\LOGS\\QOB.LOG", 0), V{"QOB.LOG"});
    EXPECT_EQ(names("c:\\logs\\sub.log", 0x10), V{"SUB.LOG"});
    writeFile("logs/TWICE.LOG", "22");
    writeFile("logs/twice.log", "1");
    using Found = std::vector<std::pair<std::string, uint32_t>>;
    EXPECT_EQ(found("C:\\LOGS\\TWICE.LOG"), (Found{{"TWICE.LOG", 2}}));
    EXPECT_EQ(found("C:\\LOGS\\twice.log"), (Found{{"TWICE.LOG", 1}}));
    EXPECT_EQ(found("C:\\LOGS\\Twice.Log"), (Found{{"TWICE.LOG", 2}}));
}

// Free space in 16-bit cluster counts: the cluster grows to keep the counts in 16 bits,
// and past 64 sectors a cluster the counts stop at 65535, near 2 GB.
TEST(DiskFigures, ClustersFitSixteenBitsAndCapNearTwoGigabytes) {
    struct Case {
        uint64_t total, free;
        uint16_t sectors, freeClusters, totalClusters;
    } cases[] = {
        {10'000'000, 4'000'000, 1, 7812, 19531},
        {40'000'000, 40'000'000, 2, 39062, 39062},
        {1'000'000'000, 500'000'000, 32, 30517, 61035},
        {1'000'000'000'000, 900'000'000'000, 64, 65535, 65535},
    };
    for (const Case& c : cases) {
        auto f = pc98::Dos::diskFigures(c.total, c.free);
        EXPECT_EQ(f.sectorsPerCluster, c.sectors) << c.total;
        EXPECT_EQ(f.bytesPerSector, 512);
        EXPECT_EQ(f.freeClusters, c.freeClusters) << c.total;
        EXPECT_EQ(f.totalClusters, c.totalClusters) << c.total;
    }
    auto big = pc98::Dos::diskFigures(1'000'000'000'000, 900'000'000'000);
    EXPECT_EQ(uint64_t(big.freeClusters) * big.sectorsPerCluster * big.bytesPerSector,
              2'147'450'880u);
}

TEST_F(DosFilesTest, FreeSpaceOfTheMountedDrive) {
    pc98::Regs r;
    r.ax = 0x3600;
    pc98::int21(r);
    EXPECT_NE(r.ax, 0xFFFF);
    EXPECT_EQ(r.cx, 512);
    EXPECT_LE(r.bx, r.dx);
    r.ax = 0x3600;
    r.dx = 4;  // D: is not mounted
    pc98::int21(r);
    EXPECT_EQ(r.ax, 0xFFFF);
}
