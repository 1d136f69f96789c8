// Reading a file into the document text: the whole file in one piece, converted from UTF-8
// unless it declares another encoding.
#include "xml/markup.h"

#include "platform/paths.h"
#include "xml/attributescan.h"
#include "xml/markuptext.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

// The C library's text for an error, first line only.
std::string ErrorText(int error) {
    std::string text = std::strerror(error);
    return text.substr(0, text.find_first_of("\r\n"));
}

// An open file descriptor, closed when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// All bytes of an open file; false with errno's text when reading fails.
bool ReadAll(int fd, std::size_t size, std::string& bytes, std::string& error) {
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        error = ErrorText(ENOMEM);
        return false;
    }
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, bytes.data() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrorText(errno);
            return false;
        }
        if (n == 0) break;  // the file got shorter while it was read
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return true;
}

// Bytes of one UTF-8 sequence led by `lead`, and the bits the lead contributes; 0 when the
// byte cannot lead one.
int SequenceLength(unsigned char lead, unsigned& bits) {
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

}  // namespace

bool CMarkup::ReadTextFromFile(std::string_view path, std::string& text, std::string& result) {
    std::string native = platform::NativePath(path).string();
    // Non-blocking, so that a named pipe does not hold the program; a folder is no file.
    FileHandle file(::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        result = ErrorText(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        result = ErrorText(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        result = ErrorText(EISDIR);
        return false;
    }
    std::size_t size = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    if (size > kMaxFileBytes) {
        result = ErrorText(EFBIG);
        return false;
    }
    std::string bytes;
    std::string error;
    if (!ReadAll(file.Get(), size, bytes, error)) {
        result = error;
        return false;
    }
    if (!bytes.empty()) {
        std::string encoding = FindDeclaredEncoding(bytes);
        if (encoding.empty() || ::strncasecmp(encoding.c_str(), "UTF-8", 5) == 0) {
            try {
                bytes = Utf8ToSingleByte(bytes);
            } catch (const std::bad_alloc&) {
                result = ErrorText(ENOMEM);
                return false;
            }
        }
    }
    text = std::move(bytes);
    result = std::to_string(size) + " bytes";
    return true;
}

bool CMarkup::LoadFile(std::string_view path) {
    std::string text;
    std::string result;
    bool opened = ReadTextFromFile(path, text, result);
    m_strResult = std::move(result);
    if (!opened) return false;
    m_strDoc = std::move(text);
    return ParseDocument();
}

std::string CMarkup::FindDeclaredEncoding(std::string_view text) {
    std::size_t open = text.find('<');
    if (open == std::string_view::npos || open + 1 >= text.size() || text[open + 1] != '?') return {};
    // A "?>" before the '<' (text that is no declaration) is no end of it either.
    std::size_t close = text.find("?>");
    if (close == std::string_view::npos || close < open) return {};
    std::string_view declaration = text.substr(open, close + 2 - open);
    AttributeScan scan = ScanAttribute(declaration, 2, "encoding");
    if (!scan.found) return {};
    return DecodeEntities(scan.Value(declaration));
}

std::string CMarkup::Utf8ToSingleByte(std::string_view text) {
    static constexpr unsigned kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Plain ASCII, most of a file, is copied a run at a time.
        std::size_t high = markup_text::FirstHighByte(text, i, text.size());
        converted.append(text, i, high - i);
        i = high;
        if (i == text.size()) break;
        unsigned char lead = static_cast<unsigned char>(text[i]);
        unsigned codePoint = 0;
        int length = SequenceLength(lead, codePoint);
        std::size_t next = i + 1;
        bool valid = length > 0;
        for (int k = 1; valid && k < length; ++k, ++next) {
            // A byte that continues no sequence is not consumed.
            if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
        }
        // An overlong form (C0 80 for a zero byte) is as invalid as a broken one.
        if (valid && codePoint < kMinimum[length]) valid = false;
        converted += valid && codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
        i = next;
    }
    return converted;
}
