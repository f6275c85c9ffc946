#pragma once

// Standard input read line by line and standard output written in blocks, with none of
// the per-call cost of iostreams: a check batch of a million lines makes a few hundred
// system calls, not a million.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// The lines of a file descriptor, each without its '\n'. A last line without '\n'
// counts when it is not empty. A read error ends the input and is remembered.
class LineReader {
public:
    explicit LineReader(int fd);

    // The next line, valid until the next call; nothing at the end of the input.
    std::optional<std::string_view> next();
    bool failed() const { return m_failed; }

private:
    bool fill();

    int m_fd;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
    bool m_failed = false;
};

// Text for a file descriptor, gathered in a buffer and written when it is full, at
// flush(), and at the end of every line when the descriptor is a terminal, so that a
// user typing at the keyboard sees each answer at once.
class Output {
public:
    explicit Output(int fd);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text);
    Output& operator<<(char c);
    // Ends the line; on a terminal the line is written at once.
    void endLine();
    // Writes what is gathered; false once any write has failed.
    bool flush();

private:
    int m_fd;
    bool m_terminal;
    bool m_failed = false;
    std::string m_buffer;
};

} // namespace quadratic
