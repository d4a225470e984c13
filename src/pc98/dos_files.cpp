// DOS drives and files: mounted host folders, names, handles and searches.
//
// A DOS name "X:\DIR\NAME.EXT" (no drive: the current one) is looked up in the folder
// mounted as X:, one component at a time, case-blind against the host's names. There is no
// current directory: a name without a leading "\" is taken from the drive's root too.
// "." and ".." are not found. Links are followed as the host's own programs follow them,
// also out of the mounted folder, for reading; nothing is created or opened for writing
// through a link that leads out. Host names that do not fit 8.3 are invisible to searches,
// but for the one host entry a drive may show under an alias (the launcher's --log).
//
// One DOS name is one host file in every service: where several host names differ only in
// case, the exact name asked for wins, then the first in byte order. A name that is neither
// a regular file nor a folder (a FIFO, a socket, a device) is not found, and no open waits.
// Every test of a name's bytes takes a double-byte character whole, so that a second byte
// 5Ch, 7Ch, 5Bh or a..z is never read as "\", "|", "[" or a lower-case letter.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <stdexcept>

#include "pc98/dos.h"
#include "pc98/memory.h"

namespace pc98 {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kFileNotFound = 0x02, kPathNotFound = 0x03, kTooManyFiles = 0x04,
                   kAccessDenied = 0x05, kInvalidHandle = 0x06, kInvalidAccess = 0x0C,
                   kNoMoreFiles = 0x12, kInvalidFunction = 0x01;
constexpr uint16_t kFirstFileHandle = 5, kHandles = 20;  // 0..4 are the standard devices
constexpr uint8_t kAttrReadOnly = 0x01, kAttrDirectory = 0x10, kAttrArchive = 0x20;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// a..z upper-cased; the bytes of a UTF-8 host name at or above 80h are left alone.
std::string upperAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), upper);
    return s;
}

// a..z upper-cased, except second bytes of double-byte characters.
std::string upperShiftJis(std::string s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (isLeadByte(uint8_t(s[i])))
            ++i;
        else
            s[i] = upper(s[i]);
    }
    return s;
}

// True when `path` (resolved) lies in `root` (canonical).
bool inside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto [r, p] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return r == root.end();
}

// The entry of folder `dir` named `name` (UTF-8) case-blind: the exact name when it is
// there, else the first in byte order of those equal but for case, so that the answer never
// hangs on the order in which the host lists a folder.
bool findEntry(const fs::path& dir, const std::string& name, fs::path& found) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dir / name, ec))) {
        found = dir / name;
        return true;
    }
    // The folder's names straight from readdir, compared in place: a name looked up in a
    // folder of many files costs no string for each of them.
    const std::string wanted = upperAscii(name);
    auto same = [&wanted](std::string_view host) {
        return host.size() == wanted.size() &&
               std::equal(host.begin(), host.end(), wanted.begin(),
                          [](char h, char w) { return upper(h) == w; });
    };
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return false;
    std::string first;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view host = entry->d_name;
        if (host != "." && host != ".." && same(host) && (first.empty() || host < first))
            first = host;
    }
    ::closedir(folder);
    if (first.empty()) return false;
    found = dir / first;
    return true;
}

// The components of a DOS name without its drive, split at "\" or "/" but never at the
// second byte of a double-byte character; the last one may be empty.
std::vector<std::string> nameParts(std::string_view rest) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\\' || rest[i] == '/') {
            if (i > 0) parts.emplace_back();
            continue;
        }
        parts.back() += rest[i];
        if (isLeadByte(uint8_t(rest[i])) && i + 1 < rest.size()) parts.back() += rest[++i];
    }
    return parts;
}

std::string_view withoutDrive(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
    return name;
}

// Whether the resolution is still what resolving its name again would give: the mounted
// folder is the same folder, and each step exists (those on the way are folders), so that
// the exact names are found first.
bool stillResolves(const ResolvedFile& file, const fs::path& root) {
    struct stat st;
    if (::stat(root.c_str(), &st) != 0 || st.st_dev != file.rootDevice ||
        st.st_ino != file.rootInode)
        return false;
    for (size_t i = 0; i < file.steps.size(); ++i) {
        if (::stat(file.steps[i].c_str(), &st) != 0) return false;
        if (i + 1 < file.steps.size() && !S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

std::string readName(const Memory& m, uint32_t at) {
    std::string s;
    while (s.size() < 128 && m.peek(at + uint32_t(s.size())) != 0)
        s += char(m.peek(at + uint32_t(s.size())));
    return s;
}

// The 11 bytes of an upper-cased 8.3 name or pattern: name and extension padded with
// blanks, "*" filling the rest of its field with "?". False when `name` does not fit.
bool fields83(const std::string& name, std::string& out) {
    out.assign(11, ' ');
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos)
        return false;
    auto fill = [&](const std::string& part, size_t at, size_t width) {
        for (size_t i = 0; i < part.size(); ++i) {
            if (part[i] == '*') {
                std::fill(out.begin() + long(at + i), out.begin() + long(at + width), '?');
                return;
            }
            out[at + i] = part[i];
        }
    };
    fill(base, 0, 8);
    fill(ext, 8, 3);
    return true;
}

// The characters DOS refuses in a name; an alias has "_" in their place.
constexpr std::string_view kRefused = "\"*+,/:;<=>?[\\]|";

// The DOS name of a host entry, or "" when it has none (not 8.3, or characters DOS refuses).
std::string dosName(const std::string& hostName) {
    std::string name = upperShiftJis(sjis(hostName));
    std::string fields;
    if (name.empty() || name[0] == '.' || !fields83(name, fields)) return "";
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (isLeadByte(uint8_t(c))) {
            if (++i == name.size()) return "";  // a first byte without its second
            continue;
        }
        if (uint8_t(c) < 0x21 || kRefused.find(c) != std::string::npos) return "";
    }
    return name;
}

// The bytes of Shift-JIS `part` an alias takes: blanks and dots dropped, a..z upper-cased,
// characters DOS refuses (and those Shift-JIS lacks, which came as "?") as "_", at most
// `most` bytes and no double-byte character split.
std::string aliasPart(const std::string& part, size_t most) {
    std::string out;
    for (size_t i = 0; i < part.size(); ++i) {
        const uint8_t b = uint8_t(part[i]);
        if (isLeadByte(b) && i + 1 < part.size()) {
            if (out.size() + 2 > most) break;
            out += part.substr(i++, 2);
            continue;
        }
        if (b == ' ' || b == '.') continue;
        if (out.size() + 1 > most) break;
        out += b < 0x21 || kRefused.find(char(b)) != std::string_view::npos ? '_' : upper(char(b));
    }
    return out;
}

bool matches(const std::string& pattern, const std::string& name) {
    for (size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

uint16_t dosTime(const struct tm& t) {
    return uint16_t(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
}

uint16_t dosDate(const struct tm& t) {
    int year = std::clamp(t.tm_year + 1900, 1980, 2107);
    return uint16_t((year - 1980) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
}

// ENXIO: a FIFO without a reader or a socket, which are no files to DOS either.
uint16_t errnoCode(int error) {
    return error == ENOENT || error == ENXIO ? kFileNotFound : kAccessDenied;
}

}  // namespace

OpenFile::~OpenFile() {
    if (fd >= 0) ::close(fd);
}

void Dos::provide(const fs::path& path, std::shared_ptr<ProvidedFile> file) {
    provided_[path.lexically_normal()] = std::move(file);
}

std::shared_ptr<ProvidedFile> Dos::providedAt(const fs::path& path) const {
    if (provided_.empty()) return nullptr;
    auto found = provided_.find(path.lexically_normal());
    return found == provided_.end() ? nullptr : found->second;
}

void Dos::mount(char drive, const fs::path& dir) {
    char letter = upper(drive);
    if (letter < 'A' || letter > 'P') throw std::runtime_error("drives are A: to P:");
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw std::runtime_error("not an existing folder");
    if (::access(dir.c_str(), R_OK | X_OK) != 0) throw std::runtime_error("not readable");
    drives_[letter] = fs::canonical(dir, ec);
    aliases_.erase(letter);
    resolvedFiles_.clear();
    updateDriveList();
}

std::string Dos::shortName(const fs::path& dir, const std::string& hostName) {
    if (std::string own = dosName(hostName); !own.empty()) return own;
    const std::string name = sjis(hostName);
    const size_t start = name.find_first_not_of('.');  // a leading dot begins no extension
    const size_t dot = name.rfind('.');
    const bool extension = start != std::string::npos && dot != std::string::npos && dot > start;
    const std::string base = aliasPart(name.substr(0, extension ? dot : name.size()), 6);
    const std::string ext = extension ? aliasPart(name.substr(dot + 1), 3) : "";
    std::set<std::string> taken;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        taken.insert(dosName(entry.path().filename().string()));
    for (int n = 1;; ++n) {
        const std::string tilde = "~" + std::to_string(n);
        const std::string alias =
            aliasPart(base, 8 - tilde.size()) + tilde + (ext.empty() ? "" : "." + ext);
        if (!taken.contains(alias)) return alias;
    }
}

void Dos::alias(char drive, const std::string& alias, const std::string& hostName) {
    aliases_[upper(drive)] = {alias, hostName};
}

bool Dos::aliased(const std::string& name, fs::path& path) const {
    const char drive = driveOf(name);
    auto alias = aliases_.find(drive);
    if (alias == aliases_.end()) return false;
    const std::vector<std::string> parts = nameParts(withoutDrive(name));
    if (parts.size() != 1 || upperShiftJis(parts[0]) != alias->second.first) return false;
    path = drives_.at(drive) / alias->second.second;
    return true;
}

void Dos::setCurrentDrive(char drive) {
    currentDrive_ = upper(drive);
}

uint16_t Dos::resolve(const std::string& name, fs::path& parent, std::string& last) const {
    auto mounted = drives_.find(driveOf(name));
    if (mounted == drives_.end()) return kPathNotFound;
    const std::vector<std::string> parts = nameParts(withoutDrive(name));
    const fs::path& root = mounted->second;
    parent = root;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        fs::path next;
        std::string part = utf8(parts[i]);
        std::error_code ec;
        if (part.empty() || part == "." || part == ".." || !findEntry(parent, part, next) ||
            !fs::is_directory(next, ec))
            return kPathNotFound;
        parent = next;
    }
    last = parts.back();
    return 0;
}

uint16_t Dos::resolveFile(const std::string& name, fs::path& path) const {
    const std::string key = driveOf(name) + name;
    if (auto known = resolvedFiles_.find(key); known != resolvedFiles_.end()) {
        auto mounted = drives_.find(key[0]);
        if (mounted != drives_.end() && stillResolves(known->second, mounted->second)) {
            path = known->second.steps.back();
            return 0;
        }
        resolvedFiles_.erase(known);
    }
    if (aliased(name, path)) {
        std::error_code ec;
        return fs::exists(fs::symlink_status(path, ec)) ? 0 : kFileNotFound;
    }
    fs::path parent;
    std::string last;
    if (uint16_t error = resolve(name, parent, last)) return error;
    std::string part = utf8(last);
    if (part.empty() || part == "." || part == ".." || !findEntry(parent, part, path))
        return kFileNotFound;
    rememberResolved(key, name, path);
    return 0;
}

fs::path Dos::hostPath(const std::string& name) const {
    fs::path path;
    if (resolveFile(name, path) == 0 || aliased(name, path)) return path;
    auto mounted = drives_.find(driveOf(name));
    if (mounted == drives_.end()) return {};
    path = mounted->second;
    for (const std::string& part : nameParts(withoutDrive(name)))
        if (!part.empty()) path /= utf8(part);
    return path;
}

// Keeps a resolution whose every step was found under the exact name and is no link; one
// found case-blind or through a link is resolved in full each time.
void Dos::rememberResolved(const std::string& key, const std::string& name,
                           const fs::path& path) const {
    constexpr size_t kMostRemembered = 64;  // a program uses a handful of names
    const fs::path& root = drives_.at(key[0]);
    ResolvedFile file;
    fs::path step = root;
    for (const std::string& part : nameParts(withoutDrive(name))) {
        step /= utf8(part);
        file.steps.push_back(step);
    }
    struct stat st;
    if (step != path || ::stat(root.c_str(), &st) != 0) return;
    file.rootDevice = st.st_dev;
    file.rootInode = st.st_ino;
    if (!stillResolves(file, root)) return;
    if (resolvedFiles_.size() >= kMostRemembered) resolvedFiles_.clear();
    resolvedFiles_[key] = std::move(file);
}

char Dos::driveOf(const std::string& name) const {
    return name.size() >= 2 && name[1] == ':' ? upper(name[0]) : currentDrive_;
}

uint16_t Dos::openHandle(const fs::path& path, int flags, bool canRead, bool canWrite,
                         uint16_t& handle) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return kAccessDenied;
    handle = kFirstFileHandle;
    while (files_.count(handle)) ++handle;
    if (handle >= kHandles) return kTooManyFiles;
    if (std::shared_ptr<ProvidedFile> provided = providedAt(path)) {
        if (canWrite) return kAccessDenied;
        auto file = std::make_unique<OpenFile>(-1, canRead, false);
        file->provided = std::move(provided);
        files_[handle] = std::move(file);
        return 0;
    }
    // Without waiting: a FIFO put in the file's place would hold the open until a writer came.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return errnoCode(errno);
    auto file = std::make_unique<OpenFile>(fd, canRead, canWrite);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return kFileNotFound;
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return kAccessDenied;
    files_[handle] = std::move(file);
    return 0;
}

void Dos::findFirst(Regs& r) {
    fs::path dir;
    std::string last;
    std::string name = readName(memory_, linear(r.ds, r.dx));
    search_.reset();
    if (uint16_t error = resolve(name, dir, last)) {
        r.carry = true;
        r.ax = error;
        return;
    }
    std::string pattern;
    if (!fields83(upperShiftJis(last), pattern)) {
        r.carry = true;
        r.ax = kNoMoreFiles;
        return;
    }
    const char drive = driveOf(name);
    const auto alias = aliases_.find(drive);
    const bool aliasHere = alias != aliases_.end() && dir == drives_.at(drive);
    std::set<std::string> dosNames;  // in the order the search gives them
    auto take = [&](std::string dos) {
        std::string fields;
        if (!dos.empty() && fields83(dos, fields) && matches(pattern, fields))
            dosNames.insert(std::move(dos));
    };
    const bool wildcards = last.find_first_of("*?") != std::string::npos;
    const std::string asked = utf8(last);  // the host's spelling of the name asked
    std::error_code ec;
    // A name without wildcards is one DOS name at most, and where the host has an entry under
    // that very name, the name is that entry's: the folder need not be read for it.
    if (!wildcards && !aliasHere && fs::exists(fs::symlink_status(dir / asked, ec))) {
        take(dosName(asked));
    } else {
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            const std::string host = entry.path().filename().string();
            take(aliasHere && host == alias->second.second ? alias->second.first : dosName(host));
        }
    }
    // Each name stands for the host entry that opening it gives: a name without wildcards
    // as it was asked, one that a pattern matched as DOS writes it.
    auto search = std::make_unique<Search>();
    for (const std::string& dos : dosNames) {
        fs::path path;
        struct stat st;
        bool found = aliasHere && dos == alias->second.first;
        if (found)
            path = dir / alias->second.second;
        else
            found = findEntry(dir, wildcards ? utf8(dos) : asked, path);
        if (!found || ::stat(path.c_str(), &st) != 0) continue;
        Search::Entry e;
        if (S_ISDIR(st.st_mode)) {
            if (!(r.cx & kAttrDirectory)) continue;
            e.attribute = kAttrDirectory;
        } else if (S_ISREG(st.st_mode)) {
            e.attribute = kAttrArchive;
            if (::access(path.c_str(), W_OK) != 0) e.attribute |= kAttrReadOnly;
            const std::shared_ptr<ProvidedFile> provided = providedAt(path);
            const uint64_t size = provided ? provided->size() : uint64_t(st.st_size);
            e.size = uint32_t(std::min<uint64_t>(size, 0xFFFFFFFF));
        } else {
            continue;
        }
        struct tm t {};
        localtime_r(&st.st_mtime, &t);
        e.time = dosTime(t);
        e.date = dosDate(t);
        e.name = dos;
        search->entries.push_back(e);
    }
    search_ = std::move(search);
    findNext(r);
}

void Dos::findNext(Regs& r) {
    if (!search_ || search_->next >= search_->entries.size()) {
        r.carry = true;
        r.ax = kNoMoreFiles;
        return;
    }
    const Search::Entry& e = search_->entries[search_->next++];
    uint32_t dta = linear(dtaSegment_, dtaOffset_);
    memory_.poke(dta + 0x15, e.attribute);
    memory_.pokeWord(dta + 0x16, e.time);
    memory_.pokeWord(dta + 0x18, e.date);
    memory_.pokeWord(dta + 0x1A, uint16_t(e.size));
    memory_.pokeWord(dta + 0x1C, uint16_t(e.size >> 16));
    for (uint32_t i = 0; i < 13; ++i)
        memory_.poke(dta + 0x1E + i, i < e.name.size() ? uint8_t(e.name[i]) : 0);
    r.ax = 0;
}

Dos::DiskFigures Dos::diskFigures(uint64_t totalBytes, uint64_t freeBytes) {
    constexpr uint64_t kSector = 512, kMaxClusters = 0xFFFF;
    uint64_t sectors = 1;
    while (sectors < 64 && totalBytes / (kSector * sectors) > kMaxClusters) sectors *= 2;
    uint64_t cluster = kSector * sectors;
    return {uint16_t(sectors), uint16_t(kSector),
            uint16_t(std::min(freeBytes / cluster, kMaxClusters)),
            uint16_t(std::min(totalBytes / cluster, kMaxClusters))};
}

bool Dos::dosFiles(Regs& r) {
    auto fail = [&r](uint16_t code) {
        r.carry = true;
        r.ax = code;
    };
    switch (r.ah()) {
        case 0x0D:
            return true;
        case 0x19:
            r.setAl(uint8_t(currentDrive_ - 'A'));
            return true;
        case 0x1A:
            dtaSegment_ = r.ds;
            dtaOffset_ = r.dx;
            return true;
        case 0x2F:
            r.es = dtaSegment_;
            r.bx = dtaOffset_;
            return true;
        case 0x36: {
            char drive = r.dl() == 0 ? currentDrive_ : char('A' + r.dl() - 1);
            auto mounted = drives_.find(drive);
            struct statvfs vfs;
            if (mounted == drives_.end() || ::statvfs(mounted->second.c_str(), &vfs) != 0) {
                r.ax = 0xFFFF;
                return true;
            }
            DiskFigures f = diskFigures(uint64_t(vfs.f_blocks) * vfs.f_frsize,
                                        uint64_t(vfs.f_bavail) * vfs.f_frsize);
            r.ax = f.sectorsPerCluster;
            r.bx = f.freeClusters;
            r.cx = f.bytesPerSector;
            r.dx = f.totalClusters;
            return true;
        }
        case 0x3C: {
            std::string name = readName(memory_, linear(r.ds, r.dx));
            fs::path parent, path;
            std::string last;
            if (uint16_t error = resolve(name, parent, last)) return fail(error), true;
            std::string part = utf8(last);
            if (part.empty() || part == "." || part == ".." ||
                part.find_first_of("*?") != std::string::npos)
                return fail(kPathNotFound), true;
            if (!findEntry(parent, part, path)) path = parent / upperAscii(part);
            if (!inside(drives_.at(driveOf(name)), path)) return fail(kAccessDenied), true;
            uint16_t handle;
            if (uint16_t error = openHandle(path, O_RDWR | O_CREAT | O_TRUNC, true, true, handle))
                return fail(error), true;
            r.ax = handle;
            return true;
        }
        case 0x3D: {
            static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
            int access = r.al() & 7;
            if (access > 2) return fail(kInvalidAccess), true;
            fs::path path;
            uint16_t handle;
            const std::string name = readName(memory_, linear(r.ds, r.dx));
            if (uint16_t error = resolveFile(name, path)) return fail(error), true;
            if (access != 0 && !inside(drives_.at(driveOf(name)), path))
                return fail(kAccessDenied), true;
            if (uint16_t error = openHandle(path, kFlags[access], access != 1, access != 0, handle))
                return fail(error), true;
            r.ax = handle;
            return true;
        }
        case 0x3E:
            if (r.bx >= kFirstFileHandle && !files_.erase(r.bx)) fail(kInvalidHandle);
            return true;
        case 0x3F:
            readFile(r);
            return true;
        case 0x40:
            writeFile(r);
            return true;
        case 0x42: {
            auto file = files_.find(r.bx);
            if (file == files_.end()) return fail(kInvalidHandle), true;
            static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
            if (r.al() > 2) return fail(kInvalidFunction), true;
            uint32_t raw = uint32_t(r.cx) << 16 | r.dx;
            off_t offset = r.al() == 0 ? off_t(raw) : off_t(int32_t(raw));
            OpenFile& opened = *file->second;
            off_t at;
            if (opened.provided) {
                const off_t base[] = {0, off_t(opened.position), off_t(opened.provided->size())};
                at = base[r.al()] + offset;
                if (at >= 0) opened.position = uint64_t(at);
            } else {
                at = ::lseek(opened.fd, offset, kWhence[r.al()]);
            }
            if (at < 0) return fail(kInvalidFunction), true;
            uint32_t shown = uint32_t(std::min<uint64_t>(uint64_t(at), 0xFFFFFFFF));
            r.dx = uint16_t(shown >> 16);
            r.ax = uint16_t(shown);
            return true;
        }
        case 0x4E:
            findFirst(r);
            return true;
        case 0x4F:
            findNext(r);
            return true;
        default:
            return false;
    }
}

// Reading the standard devices gives nothing: the console's input is the key buffer.
void Dos::readFile(Regs& r) {
    auto file = files_.find(r.bx);
    if (file == files_.end()) {
        r.carry = r.bx >= kFirstFileHandle;
        r.ax = r.carry ? kInvalidHandle : 0;
        return;
    }
    if (!file->second->canRead) {
        r.carry = true;
        r.ax = kAccessDenied;
        return;
    }
    // Straight into machine memory when the buffer is one stretch of it, else through a copy.
    uint32_t at = linear(r.ds, r.dx);
    uint8_t* direct = memory_.farPointer(at, r.cx);
    std::vector<uint8_t> buffer(direct ? 0 : r.cx);
    uint8_t* into = direct ? direct : buffer.data();
    size_t got = 0;
    OpenFile& opened = *file->second;
    while (got < r.cx) {
        ssize_t n = opened.provided
                        ? ssize_t(opened.provided->read(opened.position, into + got, r.cx - got))
                        : ::read(opened.fd, into + got, r.cx - got);
        if (n > 0 && opened.provided) opened.position += uint64_t(n);
        if (n < 0 && !opened.provided && errno == EINTR) continue;
        if (n < 0) ++readErrors_;
        if (n <= 0) break;
        got += size_t(n);
    }
    if (!direct)
        for (size_t i = 0; i < got; ++i) memory_.poke(at + uint32_t(i), buffer[i]);
    r.ax = uint16_t(got);
}

// Handles 1 and 2 write to the console, 0, 3 and 4 take the bytes and drop them. A write
// of 0 bytes to a file cuts it at the file position, as DOS does.
void Dos::writeFile(Regs& r) {
    uint32_t at = linear(r.ds, r.dx);
    std::string bytes(r.cx, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(memory_.peek(at + uint32_t(i)));
    auto file = files_.find(r.bx);
    if (file == files_.end()) {
        if (r.bx >= kFirstFileHandle) {
            r.carry = true;
            r.ax = kInvalidHandle;
            return;
        }
        if (r.bx == 1 || r.bx == 2) consoleWrite(bytes);
        r.ax = r.cx;
        return;
    }
    if (!file->second->canWrite) {
        r.carry = true;
        r.ax = kAccessDenied;
        return;
    }
    int fd = file->second->fd;
    if (bytes.empty()) {
        off_t position = ::lseek(fd, 0, SEEK_CUR);
        r.carry = position < 0 || ::ftruncate(fd, position) != 0;
        r.ax = r.carry ? kAccessDenied : 0;
        return;
    }
    size_t put = 0;
    while (put < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        put += size_t(n);
    }
    r.ax = uint16_t(put);
}

}  // namespace pc98
