#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Closes the descriptor when the read is done.
class OpenFile {
  public:
    // Not blocking when asked: opening a named pipe to read would otherwise wait for a writer.
    OpenFile(const std::filesystem::path& path, int extraFlags)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    bool opened() const { return fd_ >= 0; }
    int fd() const { return fd_; }

  private:
    int fd_;
};

// Reads up to `size` bytes at `at`; the count read (short at the end of the file or on an error).
size_t readInto(int fd, char* at, size_t size) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, at + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

// Reads a regular file of at most maxSize bytes whole into a buffer of bytes (a string or a
// vector). Opened without blocking: a named pipe would otherwise wait for a writer.
template <class Buffer>
TextFile::Outcome readRegular(const std::filesystem::path& path, Buffer& buffer, size_t maxSize) {
    const OpenFile file(path, O_NONBLOCK);
    if (!file.opened()) return errno == ENOENT ? TextFile::Outcome::Missing : TextFile::Outcome::CannotOpen;
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return TextFile::Outcome::NotRegular;
    if (static_cast<std::uint64_t>(info.st_size) > maxSize) return TextFile::Outcome::TooLarge;
    buffer.resize(static_cast<size_t>(info.st_size));
    const size_t got = readInto(file.fd(), reinterpret_cast<char*>(buffer.data()), buffer.size());
    return got == buffer.size() ? TextFile::Outcome::Read : TextFile::Outcome::Short;
}

}  // namespace

bool TextFile::read(const std::filesystem::path& path, std::string& text) {
    return readRegular(path, text, std::numeric_limits<size_t>::max()) == Outcome::Read;
}

TextFile::Outcome TextFile::readBytes(const std::filesystem::path& path, std::vector<unsigned char>& bytes,
                                      size_t maxSize) {
    return readRegular(path, bytes, maxSize);
}

bool TextFile::readToEnd(const std::filesystem::path& path, std::string& text) {
    const OpenFile file(path, 0);
    if (!file.opened()) return false;
    text.clear();
    constexpr size_t kChunk = 16 * 1024;
    for (;;) {
        const size_t before = text.size();
        text.resize(before + kChunk);
        const size_t got = readInto(file.fd(), text.data() + before, kChunk);
        text.resize(before + got);
        if (got < kChunk) return true;
    }
}

}  // namespace engine
