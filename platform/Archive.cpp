/*
 * Stores values into a little-endian byte buffer that is written to an AtomicFile in 256 KiB
 * windows. It loads values from a memory block, or from a RegularFile read one window at a time
 * with progress reported after each window. Every read is checked against the bytes left before
 * anything is copied. Strings carry a 1-, 3- or 7-byte length prefix, and loading also accepts a
 * UTF-16 form converted to CP932. Failures throw CArchiveException with a position.
 */
#include "platform/Archive.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Progress.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Numbers are copied in and out as their raw memory bytes, so the host byte order must match the
// archive's.
static_assert(std::endian::native == std::endian::little, "the archive layout is little-endian");

CArchive::CArchive() : m_mode(store) {}

namespace {

// How much of a file an archive holds at a time.
constexpr std::size_t kFileWindow = std::size_t(1) << 18;

}  // namespace

CArchive::CArchive(AtomicFile& file) : m_mode(store), m_sink(&file) { m_out.reserve(kFileWindow); }

// The whole block is one window with no file behind it, so reading past it fails in Refill.
CArchive::CArchive(const std::uint8_t* data, std::size_t size) : m_mode(load), m_in(data), m_window(size), m_size(size) {}

// Only the bytes from the file's current position onward belong to the archive; the first window
// starts empty, so the first read refills.
CArchive::CArchive(RegularFile& file)
    : m_mode(load), m_size(static_cast<std::size_t>(file.Size() - file.Position())), m_file(&file)
{
}

void CArchive::Fail(const std::string& what) const { throw CArchiveException(what, Position()); }

void CArchive::Refill()
{
    if (!m_file)
        Fail("unexpected end of archive");
    // m_windowStart advances by the window just used, so it stays the archive offset of m_in's
    // first byte.
    m_windowStart += m_window;
    m_pos = m_window = 0;
    m_buffer.clear();
    if (!m_file->Read(m_buffer, std::min(kFileWindow, m_size - m_windowStart)))
        Fail("cannot read the file: " + m_file->Error());
    if (m_buffer.empty())
        Fail("the file ended before its size");
    m_in = m_buffer.data();
    m_window = m_buffer.size();
    if (!ReportProgress(m_windowStart + m_window, m_size))
        Fail("the read was cancelled");
}

void CArchive::WriteRaw(const void* data, std::size_t size)
{
    if (!IsStoring())
        Fail("write on a loading archive");
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_out.insert(m_out.end(), p, p + size);
    // Without a sink the archive only builds m_out in memory; with one, it writes out each time
    // about 256 KiB have gathered.
    if (m_sink && m_out.size() >= kFileWindow)
        Flush();
}

void CArchive::Flush()
{
    if (!m_sink)
        return;
    if (!m_sink->Write(m_out.data(), m_out.size()))
        throw CArchiveException("cannot write the file: " + m_sink->Error(), m_windowStart);
    m_windowStart += m_out.size();
    m_out.clear();
}

void CArchive::ReadRaw(void* data, std::size_t size)
{
    if (!IsLoading())
        Fail("read on a storing archive");
    // Checked against all that remains rather than the window, so a short archive fails before any
    // byte is copied.
    if (size > BytesLeft())
        Fail("unexpected end of archive");
    auto* out = static_cast<std::uint8_t*>(data);
    while (size > 0) {
        if (m_pos == m_window)
            Refill();
        const std::size_t n = std::min(size, m_window - m_pos);
        std::memcpy(out, m_in + m_pos, n);
        out += n;
        m_pos += n;
        size -= n;
    }
}

CArchive& CArchive::operator<<(std::int32_t v) { WriteRaw(&v, 4); return *this; }
CArchive& CArchive::operator<<(std::uint32_t v) { WriteRaw(&v, 4); return *this; }
CArchive& CArchive::operator<<(float v) { WriteRaw(&v, 4); return *this; }
CArchive& CArchive::operator<<(bool v)
{
    const std::uint8_t b = v ? 1 : 0;
    WriteRaw(&b, 1);
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& v) { ReadRaw(&v, 4); return *this; }
CArchive& CArchive::operator>>(std::uint32_t& v) { ReadRaw(&v, 4); return *this; }
CArchive& CArchive::operator>>(float& v) { ReadRaw(&v, 4); return *this; }
CArchive& CArchive::operator>>(bool& v)
{
    std::uint8_t b = 0;
    ReadRaw(&b, 1);
    v = b != 0;
    return *this;
}

CArchive& CArchive::operator<<(const std::string& s)
{
    const std::size_t n = s.size();
    if (n > kMaxStringBytes)
        Fail("string longer than " + std::to_string(kMaxStringBytes) + " bytes");
    // Lengths 0xFFFE and 0xFFFF take the 32-bit form because those 16-bit values mark a wide
    // string and a 32-bit length. For example, 300 bytes are written as FF 2C 01.
    if (n < 255) {
        const std::uint8_t b = static_cast<std::uint8_t>(n);
        WriteRaw(&b, 1);
    } else if (n < 0xFFFE) {
        const std::uint8_t b = 0xFF;
        const std::uint16_t w = static_cast<std::uint16_t>(n);
        WriteRaw(&b, 1);
        WriteRaw(&w, 2);
    } else {
        const std::uint8_t b = 0xFF;
        const std::uint16_t w = 0xFFFF;
        const std::uint32_t d = static_cast<std::uint32_t>(n);
        WriteRaw(&b, 1);
        WriteRaw(&w, 2);
        WriteRaw(&d, 4);
    }
    WriteRaw(s.data(), n);
    return *this;
}

// One byte; 0xFF then a 16-bit length; 0xFF 0xFFFF then a 32-bit length. The 16-bit marker
// 0xFF 0xFFFE announces a UTF-16 string whose length (in characters) follows in the same form.
std::uint32_t CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    // At most one wide marker may come before the length itself: FF FE FF 05 reads as 5 UTF-16
    // characters.
    for (int marker = 0; marker < 2; ++marker) {
        std::uint8_t b = 0;
        ReadRaw(&b, 1);
        if (b < 0xFF)
            return b;
        std::uint16_t w = 0;
        ReadRaw(&w, 2);
        if (w == 0xFFFE) {
            if (wide)
                break;  // a second marker is not a length
            wide = true;
            continue;
        }
        if (w < 0xFFFF)
            return w;
        std::uint32_t d = 0;
        ReadRaw(&d, 4);
        if (d == 0xFFFFFFFFu)
            Fail("string length out of range");
        return d;
    }
    Fail("malformed string length");
}

CArchive& CArchive::operator>>(std::string& s)
{
    bool wide = false;
    const std::uint32_t n = ReadStringLength(wide);
    // A wide length counts characters, so 10 of them are 20 bytes, which is what the limits must
    // see.
    const std::size_t bytes = wide ? std::size_t(n) * 2 : n;
    if (bytes > kMaxStringBytes)
        Fail("string longer than " + std::to_string(kMaxStringBytes) + " bytes");
    // Checked before resizing, so a length the data cannot hold never allocates.
    if (bytes > BytesLeft())
        Fail("string runs past the end of the archive");
    if (!wide) {
        s.resize(n);
        ReadRaw(s.data(), n);
        return *this;
    }
    std::u16string text(n, u'\0');
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint16_t c = 0;
        ReadRaw(&c, 2);
        text[i] = static_cast<char16_t>(c);
    }
    s = cp932::FromUtf16(text);
    return *this;
}

std::int32_t CArchive::ReadCount(std::size_t minRecordBytes, std::int32_t maxCount)
{
    std::int32_t n = 0;
    *this >> n;
    if (n < 0)
        Fail("negative count");
    if (n > maxCount)
        Fail("count above the limit of " + std::to_string(maxCount));
    // Divides rather than multiplies, so a huge count cannot overflow. With 100 bytes left and
    // records of at least 12 bytes, at most 8 are accepted; a record size of 0 skips this check.
    if (minRecordBytes && static_cast<std::size_t>(n) > BytesLeft() / minRecordBytes)
        Fail("count larger than the data left");
    return n;
}
