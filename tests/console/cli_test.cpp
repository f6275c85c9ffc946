// quadratic-cli is tested through its built binary, as scripts use it.

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

// Runs quadratic-cli with `arguments` (shell words) and `input` on its standard input.
CliRun RunCli(const std::string& arguments, const std::string& input = "",
    const std::string& environment = "")
{
    const auto dir = std::filesystem::temp_directory_path()
        / ("cli_test_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    const std::string command = environment + " '" QUADRATIC_CLI "' " + arguments + " <'"
        + (dir / "in").string() + "' >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string()
        + "'";
    const int status = std::system(command.c_str());
    CliRun run { WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out"),
        ReadFile(dir / "err") };
    std::filesystem::remove_all(dir);
    return run;
}

TEST(CheckMode, PrintsOneLinePerCaseAndStopsAtAMalformedLine)
{
    const CliRun run = RunCli("--check",
        "2\tx^2-9x+7=0\n"
        "0\tx^2-9x+7=\n"
        "0\tx^2-10000000000000000000x=0\n"
        "0\tx^2-1e400x+1=0\n"
        "3\t-0x^2+1=0\n"
        "0\t0x^2+5x+6=0\n"
        "0\tх^2-1=0\n" // a Cyrillic "х"
        "7\tx^2-1=0\n"
        "0\tx^2-1=0\n");
    EXPECT_EQ(run.out,
        "accepted\t0x1p+0\t-0x1.2p+3\t0x1.cp+2\tПолное квадратное уравнение\tx1=8.14\tx2=0.86\t\n"
        "refused\t0x0p+0\t0x0p+0\t0x0p+0\t-\t-\t-\t\n"
        "accepted\t0x1p+0\t-0x1.158e460913dp+63\t0x0p+0\tНеполное квадратное уравнение\tx1=0\t-\t"
        "Invalid floating point operation\n"
        "refused\t0x1p+0\t0x0p+0\t0x0p+0\t-\t-\t-\tFloating point overflow\n"
        "accepted\t-0x0p+0\t0x0p+0\t0x1p+0\tЗапись уравнения неверна\tСмотри справку\t-\t\n"
        "accepted\t0x0p+0\t0x1.4p+2\t0x1.8p+2\t-\t-\t-\t\n"
        "refused\t0x0p+0\t0x0p+0\t0x0p+0\t-\t-\t-\t\n");
    EXPECT_NE(run.err.find("строка 8"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 2);
}

TEST(CheckMode, RefusesLinesWithoutAPrecision)
{
    for (const char* line :
        { "x^2-1=0\n", "\tx^2-1=0\n", "-1\tx^2-1=0\n", "a\tx^2-1=0\n", "1\tx^2-1=0\tmore\n" }) {
        const CliRun run = RunCli("--check", line);
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.out, "") << line;
        EXPECT_NE(run.err.find("строка 1"), std::string::npos) << line;
    }
    EXPECT_EQ(RunCli("--check", "").status, 0);
}

TEST(EquationMode, PrintsTheLinesTheWindowShows)
{
    const CliRun run = RunCli("-p 2 'x^2-9x+7=0' -- -x^2+4=0 0x^2+5x+6=0");
    EXPECT_EQ(run.out,
        "Полное квадратное уравнение\nx1=8.14\nx2=0.86\n"
        "Неполное квадратное уравнение\nx1=2\nx2=-2\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(RunCli("-p6 '-x^2+3x-2=0'").out, "Полное квадратное уравнение\nx1=1\nx2=2\n");
}

TEST(EquationMode, ReportsRefusedTextsAndErrors)
{
    CliRun run = RunCli("'x^2-9x+7=' 'x^2-1=0'");
    EXPECT_EQ(run.out, "Неполное квадратное уравнение\nx1=1\nx2=-1\n");
    EXPECT_NE(run.err.find("не принята"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 1);

    run = RunCli("'x^2-10000000000000000000x=0'");
    EXPECT_EQ(run.out, "Неполное квадратное уравнение\nx1=0\n");
    EXPECT_NE(run.err.find("Invalid floating point operation."), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 1);
}

TEST(EquationMode, RefusesBadOptions)
{
    for (const char* arguments :
        { "-p 7 'x^2-1=0'", "-p -1 'x^2-1=0'", "-p", "--frobnicate", "", "--check 'x^2-1=0'" }) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("quadratic-cli --help"), std::string::npos) << arguments;
    }
    const CliRun help = RunCli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Использование"), std::string::npos);
}

TEST(EquationMode, WritesTheLocalesDecimalSeparator)
{
    if (!std::filesystem::exists(TEST_LOCALE_DIR "/ru_RU.UTF-8"))
        GTEST_SKIP() << "no Russian locale could be built";
    const CliRun run
        = RunCli("-p 2 'x^2-9x+7=0'", "", "LOCPATH='" TEST_LOCALE_DIR "' LC_ALL=ru_RU.UTF-8");
    EXPECT_EQ(run.out, "Полное квадратное уравнение\nx1=8,14\nx2=0,86\n");
    // --check always writes the point.
    const CliRun check
        = RunCli("--check", "2\tx^2-9x+7=0\n", "LOCPATH='" TEST_LOCALE_DIR "' LC_ALL=ru_RU.UTF-8");
    EXPECT_NE(check.out.find("x1=8.14"), std::string::npos);
}

// quadratic-cli --check with its standard input on a pipe the test writes line by line,
// and its standard output and error both on `outputFd`, as `2>&1` gives them.
class LiveCheck {
public:
    explicit LiveCheck(int outputFd)
    {
        int input[2];
        EXPECT_EQ(::pipe2(input, O_CLOEXEC), 0);
        m_input = input[1];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
        char program[] = QUADRATIC_CLI;
        char check[] = "--check";
        char* arguments[] = { program, check, nullptr };
        EXPECT_EQ(posix_spawn(&m_pid, program, &actions, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
    }
    LiveCheck(const LiveCheck&) = delete;
    LiveCheck& operator=(const LiveCheck&) = delete;
    ~LiveCheck() { finish(); }

    void type(std::string_view line)
    {
        EXPECT_EQ(::write(m_input, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }

    // Ends the input and returns the exit status.
    int finish()
    {
        if (m_input >= 0)
            ::close(m_input);
        m_input = -1;
        int status = 0;
        if (m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid)
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = 0;
        return m_status;
    }

private:
    pid_t m_pid = 0;
    int m_input = -1;
    int m_status = -1;
};

// What arrives on `fd` until `text` ends in `until` or `timeout` has passed.
std::string ReadUntil(int fd, std::string_view until, std::chrono::milliseconds timeout)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!text.ends_with(until)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready { fd, POLLIN, 0 };
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

constexpr std::string_view firstAnswer
    = "accepted\t0x1p+0\t-0x1.2p+3\t0x1.cp+2\tПолное квадратное уравнение\tx1=8.14\tx2=0.86\t\n";
constexpr std::string_view secondAnswer
    = "accepted\t0x1p+0\t0x0p+0\t-0x1p+2\tНеполное квадратное уравнение\tx1=2\tx2=-2\t\n";

TEST(CheckOutput, ShowsEachAnswerAtOnceOnATerminal)
{
    // Someone typing cases by hand sees each answer before typing the next one.
    int terminal = -1;
    int device = -1;
    ASSERT_EQ(::openpty(&terminal, &device, nullptr, nullptr, nullptr), 0);
    ::fcntl(terminal, F_SETFD, FD_CLOEXEC);
    ::fcntl(device, F_SETFD, FD_CLOEXEC);
    termios raw {};
    ::tcgetattr(device, &raw);
    ::cfmakeraw(&raw); // no "\r\n" for "\n"
    ::tcsetattr(device, TCSANOW, &raw);
    {
        LiveCheck cli(device);
        ::close(device);
        cli.type("2\tx^2-9x+7=0\n");
        EXPECT_EQ(ReadUntil(terminal, "\n", std::chrono::seconds(10)), firstAnswer);
        cli.type("0\tx^2-4=0\n");
        EXPECT_EQ(ReadUntil(terminal, "\n", std::chrono::seconds(10)), secondAnswer);
        EXPECT_EQ(cli.finish(), 0);
    }
    ::close(terminal);
}

TEST(CheckOutput, IsWrittenInBlocksToAPipe)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    LiveCheck cli(pipeEnds[1]);
    ::close(pipeEnds[1]);
    cli.type("2\tx^2-9x+7=0\n");
    // Nothing may come before the end of the input, however long we wait.
    EXPECT_EQ(ReadUntil(pipeEnds[0], "\n", std::chrono::milliseconds(300)), "");
    cli.type("0\tx^2-4=0\n");
    // A message to standard error comes after the answers printed before it.
    cli.type("x^2-1=0\n");
    EXPECT_EQ(cli.finish(), 2);
    const std::string output = ReadUntil(pipeEnds[0], "\n", std::chrono::seconds(10));
    EXPECT_TRUE(output.starts_with(
        std::string(firstAnswer) + std::string(secondAnswer) + "quadratic-cli: строка 3: "))
        << output;
    ::close(pipeEnds[0]);
}

} // namespace
