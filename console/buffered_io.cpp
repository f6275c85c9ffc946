/*
 * Moves bytes between file descriptors and memory in large blocks, so that lines and small pieces
 * of text cost no system call of their own. Reading hands out views into the buffer and refills it
 * only when no whole line is left there. Writing appends to a string that is emptied at the block
 * size, at a line end on a terminal, or on request. Both sides retry a call interrupted by a
 * signal and remember any other error.
 */
#include "buffered_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace quadratic {

namespace {

    // Large enough that the system calls vanish from the cost of a batch, small enough
    // to stay in the cache.
    constexpr std::size_t blockSize = 64 * 1024;

} // namespace

LineReader::LineReader(int fd)
    : m_fd(fd)
    , m_buffer(blockSize)
{
}

bool LineReader::fill()
{
    // Keep the unfinished line, move it to the front and make room behind it; a line
    // longer than the buffer doubles it.
    if (m_begin > 0) {
        std::copy(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_begin),
            m_buffer.begin() + static_cast<std::ptrdiff_t>(m_end), m_buffer.begin());
        m_end -= m_begin;
        m_begin = 0;
    }
    // Still full after the move means one unfinished line fills it all; without more room the read
    // would ask for 0 bytes, and its 0 would pass for the end of the input.
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    for (;;) {
        const ssize_t count = ::read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (count > 0) {
            m_end += static_cast<std::size_t>(count);
            return true;
        }
        if (count < 0 && errno == EINTR)
            continue;
        m_failed = count < 0;
        m_atEnd = true;
        return false;
    }
}

std::optional<std::string_view> LineReader::next()
{
    std::size_t searched = m_begin;
    for (;;) {
        const char* start = m_buffer.data();
        const void* newline = std::memchr(start + searched, '\n', m_end - searched);
        if (newline != nullptr) {
            const auto lineEnd
                = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
            const std::string_view line(start + m_begin, lineEnd - m_begin);
            m_begin = lineEnd + 1;
            return line;
        }
        // Counted from the front, where fill() moves the unfinished line, so bytes already
        // searched are not searched again.
        searched = m_end - m_begin;
        if (m_atEnd || !fill()) {
            // After "a\nb" the rest is "b" and is returned; after "a\n" nothing is left.
            if (m_begin == m_end)
                return std::nullopt;
            const std::string_view line(m_buffer.data() + m_begin, m_end - m_begin);
            m_begin = m_end;
            return line;
        }
    }
}

Output::Output(int fd)
    : m_fd(fd)
    , m_terminal(::isatty(fd) == 1)
{
    m_buffer.reserve(blockSize);
}

Output& Output::operator<<(std::string_view text)
{
    m_buffer += text;
    if (m_buffer.size() >= blockSize)
        flush();
    return *this;
}

Output& Output::operator<<(char c)
{
    m_buffer += c;
    if (m_buffer.size() >= blockSize)
        flush();
    return *this;
}

void Output::endLine()
{
    *this << '\n';
    if (m_terminal)
        flush();
}

bool Output::flush()
{
    std::size_t written = 0;
    while (!m_failed && written < m_buffer.size()) {
        const ssize_t count = ::write(m_fd, m_buffer.data() + written, m_buffer.size() - written);
        if (count >= 0)
            written += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            m_failed = true;
    }
    // Dropped even after a failure, so that the buffer cannot grow without end.
    m_buffer.clear();
    return !m_failed;
}

} // namespace quadratic
