// quadratic-cli is tested through its built binary, as scripts use it.

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// Runs the built command-line solver as a child process and pins what a script sees of it: exit
// status, standard output and standard error. RunCli serves the tests that can wait for the child
// to end: input and both outputs go through files in a scratch directory. LiveCheck with ReadUntil
// serves the two tests about when output appears, so it keeps the child alive on a pipe. The
// --json tests lean on --check as their reference, splitting both outputs with Split and comparing
// them case by case. Across the modes, status 2 means bad options or a malformed input line, and 1
// means an equation refused or not fully solved in equation mode.
extern char** environ;

namespace {

struct CliRun {
    // The exit code, or -1 when the wait status is not a normal exit. It comes through a shell,
    // which may itself report a program killed by a signal as 128 plus the signal number.
    int status;
    std::string out;
    std::string err;
};

// Reads the bytes as they are, with no newline translation. A file that cannot be opened gives an
// empty string, because the iterator over its closed buffer is at the end from the start.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

// Runs quadratic-cli with `arguments` (shell words) and `input` on its standard input.
CliRun RunCli(const std::string& arguments, const std::string& input = "",
    const std::string& environment = "")
{
    // The process id keeps test processes running side by side apart, and the test name keeps
    // tests apart. Two suites may share a test name, since tests of one process run in turn and
    // the directory is removed after each run. current_test_info() is null outside a running test,
    // so this helper must be called from within one.
    const auto dir = std::filesystem::temp_directory_path()
        / ("cli_test_" + std::to_string(::getpid()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it for reading.
    std::ofstream(dir / "in", std::ios::binary) << input;
    // `environment` stands before the program as shell assignments, so it reaches this child and
    // not the test process. `arguments` goes in unquoted to give several words, which leaves it to
    // the caller to quote spaces, parentheses and other characters the shell would interpret.
    const std::string command = environment + " '" QUADRATIC_CLI "' " + arguments + " <'"
        + (dir / "in").string() + "' >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string()
        + "'";
    // Waits for the command to end, so both output files are complete when they are read below.
    // They have to be read before the directory is removed.
    const int status = std::system(command.c_str());
    CliRun run { WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out"),
        ReadFile(dir / "err") };
    std::filesystem::remove_all(dir);
    return run;
}

// A line of --check has eight tab-separated fields: the verdict, a, b and c in hexadecimal
// floating point, three result lines with "-" for an absent one, and an error that may be empty.
// For example, -0x1.2p+3 is -1.125·8 = -9 and 0x1.cp+2 is 1.75·4 = 7.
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
    // Some answers here are mixed on purpose. The third is accepted and has x1=0 together with an
    // error; the fourth is refused at 1e400 but still shows a = 1; the fifth keeps the sign of a
    // negative zero.
    EXPECT_EQ(run.out,
        "accepted\t0x1p+0\t-0x1.2p+3\t0x1.cp+2\tПолное квадратное уравнение\tx1=8.14\tx2=0.86\t\n"
        "refused\t0x0p+0\t0x0p+0\t0x0p+0\t-\t-\t-\t\n"
        "accepted\t0x1p+0\t-0x1.158e460913dp+63\t0x0p+0\tНеполное квадратное уравнение\tx1=0\t-\t"
        "Invalid floating point operation\n"
        "refused\t0x1p+0\t0x0p+0\t0x0p+0\t-\t-\t-\tFloating point overflow\n"
        "accepted\t-0x0p+0\t0x0p+0\t0x1p+0\tЗапись уравнения неверна\tСмотри справку\t-\t\n"
        "accepted\t0x0p+0\t0x1.4p+2\t0x1.8p+2\t-\t-\t-\t\n"
        "refused\t0x0p+0\t0x0p+0\t0x0p+0\t-\t-\t-\t\n");
    // The eighth line asks for precision 7, above the greatest accepted value of 6. The seven
    // answers before it stay in the output, and the valid ninth line gets none.
    EXPECT_NE(run.err.find("строка 8"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 2);
}

TEST(CheckMode, RefusesLinesWithoutAPrecision)
{
    // In turn: no tab, an empty precision, a negative one, a letter, and a third field. Each is
    // the first line of its own run, so nothing may have been printed before the message.
    for (const char* line :
        { "x^2-1=0\n", "\tx^2-1=0\n", "-1\tx^2-1=0\n", "a\tx^2-1=0\n", "1\tx^2-1=0\tmore\n" }) {
        const CliRun run = RunCli("--check", line);
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.out, "") << line;
        EXPECT_NE(run.err.find("строка 1"), std::string::npos) << line;
    }
    // Input without any line is valid: there is just nothing to answer.
    EXPECT_EQ(RunCli("--check", "").status, 0);
}

TEST(EquationMode, PrintsTheLinesTheWindowShows)
{
    EXPECT_EQ(RunCli("-p 2 'x^2-9x+7=0'").out, "Полное квадратное уравнение\nx1=8.14\nx2=0.86\n");
    // The value may be joined to -p. With a = -1, b = 3 and D = 9 - 8 = 1, x1 takes the plus sign
    // of the root: (-3 + 1)/(-2) = 1, and x2 = (-3 - 1)/(-2) = 2. So x1 is not necessarily the
    // larger root.
    EXPECT_EQ(RunCli("-p6 '-x^2+3x-2=0'").out, "Полное квадратное уравнение\nx1=1\nx2=2\n");
    // With a = 0 the text is accepted but has no result lines, which matches the three "-" fields
    // of --check.
    EXPECT_EQ(RunCli("0x^2+5x+6=0").out, "");
}

TEST(EquationMode, PrintsSeveralAnswersInBlocksHeadedByTheirEquations)
{
    // The "--" ends the options; without it "-x^2+4=0" would look like one. Headings and the blank
    // lines between blocks appear because there are several equations; a single one prints its
    // result lines alone.
    const CliRun run = RunCli("-p 2 'x^2-9x+7=0' -- -x^2+4=0 0x^2+5x+6=0 'x^2+1=0'");
    EXPECT_EQ(run.out,
        "x^2-9x+7=0\nПолное квадратное уравнение\nx1=8.14\nx2=0.86\n"
        "\n-x^2+4=0\nНеполное квадратное уравнение\nx1=2\nx2=-2\n"
        "\n0x^2+5x+6=0\n"
        "\nx^2+1=0\nНеполное квадратное уравнение\nНет корней\n");
    EXPECT_EQ(run.err, "");
    // An accepted equation without result lines, such as the third, does not count as an error.
    EXPECT_EQ(run.status, 0);
}

TEST(EquationMode, ReportsRefusedTextsAndErrors)
{
    // The refused text keeps its block, with the heading alone, so blocks still match the
    // arguments in number and order. One refusal makes the status 1 though the other equation is
    // solved.
    CliRun run = RunCli("'x^2-9x+7=' 'x^2-1=0'");
    EXPECT_EQ(run.out, "x^2-9x+7=\n\nx^2-1=0\nНеполное квадратное уравнение\nx1=1\nx2=-1\n");
    EXPECT_NE(run.err.find("не принята"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 1);

    run = RunCli("'x^2-10000000000000000000x=0'");
    // Lines found before the failure are still printed; the failure shows in standard error and
    // the status.
    EXPECT_EQ(run.out, "Неполное квадратное уравнение\nx1=0\n");
    EXPECT_NE(run.err.find("Invalid floating point operation."), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 1);
}

TEST(EquationMode, RefusesBadOptions)
{
    // Covers a precision outside 0 to 6, -p without its value, an unknown option, no arguments at
    // all, an equation given to a mode that reads standard input, modes that exclude one another,
    // and --steps without an equation.
    for (const char* arguments : { "-p 7 'x^2-1=0'", "-p -1 'x^2-1=0'", "-p", "--frobnicate", "",
             "--check 'x^2-1=0'", "--json 'x^2-1=0'", "--json --check", "--steps --check",
             "--steps --json", "--steps" }) {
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
    // The locale is built for the tests and may be absent. LOCPATH points the C library at its
    // directory, so the system need not have a Russian locale installed.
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
        // Close-on-exec matters for the write end: if the child inherited it, its own standard
        // input would stay open and finish() would wait for an end of input that never comes. The
        // copies made by dup2 below do not carry the flag, so descriptors 0, 1 and 2 survive in
        // the child. The checks are EXPECT because fatal assertions cannot be used in a
        // constructor.
        EXPECT_EQ(::pipe2(input, O_CLOEXEC), 0);
        m_input = input[1];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
        // Writable arrays, because the argument vector takes char* and not const char*.
        char program[] = QUADRATIC_CLI;
        char check[] = "--check";
        char* arguments[] = { program, check, nullptr };
        // Returns while the child runs, which std::system would not, so the test can write and
        // read by turns. The program is given as a path; PATH is not searched.
        EXPECT_EQ(posix_spawn(&m_pid, program, &actions, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
    }
    // A copy would hold the same descriptor and process id, and both objects would close the one
    // and wait for the other.
    LiveCheck(const LiveCheck&) = delete;
    LiveCheck& operator=(const LiveCheck&) = delete;
    // Reaps the child even when a test leaves early. After an explicit finish() this call does
    // nothing more.
    ~LiveCheck() { finish(); }

    // Writes straight to the descriptor, so no buffer on the test's side can delay a line. A
    // partial write fails the expectation and is not continued; the lines used here are short.
    void type(std::string_view line)
    {
        EXPECT_EQ(::write(m_input, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }

    // Ends the input and returns the exit status.
    int finish()
    {
        // Closing comes first: the child reads until the end of its input, so waiting for it with
        // the pipe still open would block both sides. The wait itself has no time limit.
        if (m_input >= 0)
            ::close(m_input);
        m_input = -1;
        int status = 0;
        if (m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid)
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Clearing the id makes a second call skip the wait and return the saved status.
        m_pid = 0;
        return m_status;
    }

private:
    pid_t m_pid = 0;
    int m_input = -1;
    // Stays -1 until the child has been waited for, and also if it did not exit normally.
    int m_status = -1;
};

// What arrives on `fd` until `text` ends in `until` or `timeout` has passed.
std::string ReadUntil(int fd, std::string_view until, std::chrono::milliseconds timeout)
{
    std::string text;
    // One deadline for the whole call, on a clock that cannot be set back. Output arriving in
    // small pieces therefore does not extend the timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!text.ends_with(until)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The test for time left has to precede poll, to which a negative timeout would mean
        // waiting without limit.
        pollfd ready { fd, POLLIN, 0 };
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        // Zero is the end of a pipe. A terminal whose other side is closed may give an error
        // instead, and both end the loop.
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    // After a timeout or the end of the stream this is whatever had arrived, perhaps nothing. The
    // function reports no failure, so callers have to check the text.
    return text;
}

// The answer to x^2-9x+7=0 at precision 2: D = 81 - 28 = 53, √53 ≈ 7.28, and (9 ± 7.28)/2 gives
// 8.14 and 0.86.
constexpr std::string_view firstAnswer
    = "accepted\t0x1p+0\t-0x1.2p+3\t0x1.cp+2\tПолное квадратное уравнение\tx1=8.14\tx2=0.86\t\n";
constexpr std::string_view secondAnswer
    = "accepted\t0x1p+0\t0x0p+0\t-0x1p+2\tНеполное квадратное уравнение\tx1=2\tx2=-2\t\n";

TEST(CheckOutput, ShowsEachAnswerAtOnceOnATerminal)
{
    // Someone typing cases by hand sees each answer before typing the next one.
    int terminal = -1;
    int device = -1;
    // Opens a pair of linked descriptors: the child writes to `device` as to a real terminal, and
    // the test reads the same bytes from `terminal`.
    ASSERT_EQ(::openpty(&terminal, &device, nullptr, nullptr, nullptr), 0);
    ::fcntl(terminal, F_SETFD, FD_CLOEXEC);
    ::fcntl(device, F_SETFD, FD_CLOEXEC);
    termios raw {};
    ::tcgetattr(device, &raw);
    ::cfmakeraw(&raw); // no "\r\n" for "\n"
    ::tcsetattr(device, TCSANOW, &raw);
    {
        // The inner scope ends the child before the reading side of the terminal is closed.
        LiveCheck cli(device);
        ::close(device);
        cli.type("2\tx^2-9x+7=0\n");
        // Ten seconds is only the limit for a slow machine; the read returns as soon as the line
        // is complete. Since the second case is not typed until this answer has come, output held
        // back until the end of the input would fail here.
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
    // Once the child has its copies, the test drops its own write end, so the pipe ends when the
    // child does.
    LiveCheck cli(pipeEnds[1]);
    ::close(pipeEnds[1]);
    cli.type("2\tx^2-9x+7=0\n");
    // Nothing may come before the end of the input, however long we wait.
    EXPECT_EQ(ReadUntil(pipeEnds[0], "\n", std::chrono::milliseconds(300)), "");
    cli.type("0\tx^2-4=0\n");
    // A message to standard error comes after the answers printed before it.
    cli.type("x^2-1=0\n");
    // The third line has no precision, hence status 2. Waiting before reading works because this
    // small output fits in the pipe; a child with more to write than the pipe holds would block.
    EXPECT_EQ(cli.finish(), 2);
    const std::string output = ReadUntil(pipeEnds[0], "\n", std::chrono::seconds(10));
    // Both streams share one pipe, so their order can be seen: the buffered answers must be
    // flushed before the message is written. The wording after the line number is left open.
    EXPECT_TRUE(output.starts_with(
        std::string(firstAnswer) + std::string(secondAnswer) + "quadratic-cli: строка 3: "))
        << output;
    ::close(pipeEnds[0]);
}

// Heads the steps of an equation that the window's reader refuses and the school reader takes. It
// has no newline at its end, so it can be compared with a split line as well as with raw output.
constexpr std::string_view kSchoolSteps
    = "Ход решения, как в тетради (главное окно такую запись не принимает: в нём набирают, "
      "например, 2x^2-7x+9=0):";

TEST(StepsMode, PrintsTheStepsAfterTheResultLines)
{
    // Here √72 = √(36·2) = 6√2 ≈ 8.485, so 8.49. The result lines write a plain hyphen, the steps
    // a true minus sign. The answer lists the roots in rising order, though x₁ is the larger.
    const CliRun run = RunCli("--steps -p 2 'x^2-72=0'");
    EXPECT_EQ(run.out,
        "Неполное квадратное уравнение\nx1=8.49\nx2=-8.49\n"
        "x² − 72 = 0\n"
        "Неполное квадратное уравнение: b = 0\n"
        "a = 1, b = 0, c = −72\n"
        "x² = 72\n"
        "x = ±√72 = ±6√2\n"
        "x₁ = 6√2 ≈ 8.49, x₂ = −6√2 ≈ −8.49\n"
        "Проверка по теореме Виета:\n"
        "x₁ + x₂ = 6√2 + (−6√2) = 0 = −b/a ✓\n"
        "x₁·x₂ = −(6√2)² = −72 = c/a ✓\n"
        "x² − 72 = (x − 6√2)(x + 6√2)\n"
        "Вершина параболы: x₀ = −b/(2a) = 0; y₀ = 0² − 72 = −72\n"
        "Ответ: −6√2 ≈ −8.49; 6√2 ≈ 8.49.\n");
    EXPECT_EQ(run.status, 0);
}

// The window's lines keep their rounding; the steps give every "≈" at the chosen digits, and
// more digits only in the note on the window's zero.
TEST(StepsMode, GivesEachApproximationAtTheChosenDigits)
{
    // D = 16 + 12 = 28, so the roots are (−2 ± √7)/3, about 0.215 and −1.549. At precision 0 they
    // become 0 and −2, and the first looks like an exact zero, which is what the note is about.
    const CliRun run = RunCli("--steps -p 0 '3x^2+4x-1=0'");
    EXPECT_TRUE(run.out.starts_with("Полное квадратное уравнение\nx1=0\nx2=-2\n")) << run.out;
    EXPECT_NE(run.out.find("\nx₁ = (−2 + √7)/3 ≈ 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nС точностью до целых окно показывает x1=0, хотя корень не равен "
                           "нулю: x₁ ≈ 0.215.\n"),
        std::string::npos)
        << run.out;
    EXPECT_TRUE(run.out.ends_with("\nОтвет: (−2 − √7)/3 ≈ −2; (−2 + √7)/3 ≈ 0.\n")) << run.out;
    EXPECT_EQ(run.status, 0);
}

TEST(StepsMode, GivesEachAcceptedEquationItsStepsInItsBlock)
{
    const CliRun run
        = RunCli("--steps 'x^2-9x+7=' 'x^2+0,2x+0,01=0' 'x^2-10000000000000000000x=0'");
    std::istringstream lines(run.out);
    // Starts with one empty block to receive the first lines, and each blank line opens another.
    // This works as long as no blank line occurs within a block.
    std::vector<std::string> blocks(1);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            blocks.emplace_back();
        else
            blocks.back() += line + "\n";
    }
    ASSERT_EQ(blocks.size(), 3u) << run.out;
    // A refused text has no steps of the window; its block says why the school reader refuses
    // it too, and promises no steps.
    EXPECT_EQ(blocks[0], "x^2-9x+7=\nЗапись не принята: справа от «=» ничего нет.\n");
    // The double root is -0.1. Without -p it is written with no decimals, which gives 0.
    EXPECT_TRUE(blocks[1].starts_with("x^2+0,2x+0,01=0\nПолное квадратное уравнение\nx1=0\nx2=0\n"
                                      "x² + 0.2x + 0.01 = 0\n"))
        << blocks[1];
    // In exact arithmetic D = 0.2² − 4·0.01 = 0, one double root. The window calculates in doubles
    // and shows two roots, so the steps have to name the difference.
    EXPECT_NE(
        blocks[1].find("при точном счёте было бы «Полное квадратное уравнение; Два одинаковых "
                       "корня; x=0»"),
        std::string::npos)
        << blocks[1];
    // The steps come even where the window's Solve fails, and say so.
    EXPECT_TRUE(blocks[2].starts_with("x^2-10000000000000000000x=0\nНеполное квадратное "
                                      "уравнение\nx1=0\nx² − 10000000000000000000x = 0\n"))
        << blocks[2];
    EXPECT_NE(blocks[2].find("окно сообщает об ошибке «Invalid floating point operation».\n"),
        std::string::npos)
        << blocks[2];
    // The steps do not stop where the window does: x(x − 10¹⁹) = 0 gives both roots exactly. The
    // status is still 1, for the refused first text and the failure here.
    EXPECT_TRUE(blocks[2].ends_with("\nОтвет: 0; 10000000000000000000.\n")) << blocks[2];
    EXPECT_EQ(run.status, 1);
}

// The window refuses the notation, which the first line says once; the steps start from the
// equation as printed, and a text whose steps are written is no error.
TEST(StepsMode, SolvesASchoolEquationFromItsPrintedForm)
{
    const CliRun run = RunCli("--steps -p 2 '(x − 3)(x + 3) = 7'");
    EXPECT_TRUE(run.out.starts_with(std::string(kSchoolSteps)
        + "\nРаскроем скобки по формуле разности квадратов: (x − 3)(x + 3) = x² − 9\n"
          "x² − 9 = 7\n"
          "Перенесём все члены в левую часть, меняя их знаки: x² − 9 − 7 = 0\n"
          "Приведём подобные слагаемые: x² − 16 = 0\n"
          "В главном окне это уравнение набирается так: x^2-16=0\n"
          "Неполное квадратное уравнение: b = 0\n"))
        << run.out;
    EXPECT_TRUE(run.out.ends_with("\nОтвет: −4; 4.\n")) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);

    // Without --steps nothing changes: no lines, the window's message and status.
    const CliRun plain = RunCli("-p 2 '(x − 3)(x + 3) = 7'");
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.err,
        "quadratic-cli: запись уравнения не принята: «(x − 3)(x + 3) = 7» (справка: quadratic-cli "
        "--help)\n");
    EXPECT_EQ(plain.status, 1);

    // What the school reader refuses gets its message, and the status of a refused text.
    const CliRun refused = RunCli("--steps 'x^2+#=0'");
    // Characters are counted from 1: x, ^, 2, + and then #. With --steps this explanation goes to
    // standard output, in the place where the steps would be.
    EXPECT_EQ(refused.out, "Запись не принята: непонятный знак «#» (5-й символ).\n");
    EXPECT_EQ(refused.status, 1);

    // In blocks, each equation as the window or the school reader takes it.
    const CliRun blocks = RunCli("--steps 'x^2-4=0' 'x² + 2x = x² + 4'");
    EXPECT_NE(blocks.out.find("\nОтвет: −2; 2.\n\nx² + 2x = x² + 4\n" + std::string(kSchoolSteps)
                  + "\nПеренесём все члены в левую часть, меняя их знаки: x² + 2x − x² − 4 = 0\n"),
        std::string::npos)
        << blocks.out;
    // The squares cancel, so x² + 2x = x² + 4 comes down to the linear 2x = 4.
    EXPECT_TRUE(blocks.out.ends_with("\n2x = 4\nx = 2\nОтвет: 2.\n")) << blocks.out;
    EXPECT_EQ(blocks.status, 0);
}

TEST(StepsMode, WritesTheLocalesDecimalSeparator)
{
    if (!std::filesystem::exists(TEST_LOCALE_DIR "/ru_RU.UTF-8"))
        GTEST_SKIP() << "no Russian locale could be built";
    const CliRun run = RunCli(
        "--steps -p 2 'x^2-2,5x+1=0'", "", "LOCPATH='" TEST_LOCALE_DIR "' LC_ALL=ru_RU.UTF-8");
    EXPECT_NE(run.out.find("\nx² − 2,5x + 1 = 0\n"), std::string::npos) << run.out;
    // Doubling removes the decimal: 2x² − 5x + 2 = 0 with D = 25 − 16 = 9, so x₂ = (5 − 3)/4. The
    // fraction comes before its decimal form, which takes the comma.
    EXPECT_NE(run.out.find("\nx₂ = (5 − 3)/4 = 1/2 = 0,5\n"), std::string::npos) << run.out;
    // A school equation the window refuses is written with the same comma.
    const CliRun school
        = RunCli("--steps 'x = 0,5'", "", "LOCPATH='" TEST_LOCALE_DIR "' LC_ALL=ru_RU.UTF-8");
    EXPECT_TRUE(school.out.ends_with("\nx = 0,5\nОтвет: 0,5.\n")) << school.out;
}

// Keeps empty parts. Text that ends in the separator gives one empty part at the end, so n
// complete lines give n + 1 parts, and the sizes checked below count it.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

TEST(JsonMode, AnswersEachCaseAsCheckDoesWithTheStepsBeside)
{
    const std::string input = "2\tx^2-9x+7=0\n"
                              "0\tx^2-9x+7=\n"
                              "0\tx^2-10000000000000000000x=0\n"
                              "0\tx^2-1e400x+1=0\n"
                              "3\t-0x^2+1=0\n"
                              "6\t0,1x^2-0,0000000000000000000000000000000000000000000001x=0\n"
                              "1\t4,9E-324x^2+1,7976931348623157E308x-0,1=0\n"
                              "0\tх^2-1=0\n"; // a Cyrillic "х"
    const CliRun json = RunCli("--json", input);
    const CliRun check = RunCli("--check", input);
    ASSERT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> cases = Split(input, '\n');
    const std::vector<std::string> objects = Split(json.out, '\n');
    const std::vector<std::string> checked = Split(check.out, '\n');
    ASSERT_EQ(objects.size(), cases.size()) << json.out;
    // Stops one short of the size to leave out the empty part after the last newline.
    for (std::size_t i = 0; i + 1 < cases.size(); ++i) {
        SCOPED_TRACE(cases[i]);
        const nlohmann::json object = nlohmann::json::parse(objects[i]);
        EXPECT_EQ(object.size(), 9u);
        const std::vector<std::string> fields = Split(checked[i], '\t');
        ASSERT_EQ(fields.size(), 8u);
        EXPECT_EQ(object.at("text"), Split(cases[i], '\t')[1]);
        // std::stoi stops at the tab, so it reads just the precision before it.
        EXPECT_EQ(object.at("precision"), std::stoi(cases[i]));
        EXPECT_EQ(object.at("accepted"), fields[0] == "accepted");
        // The coefficients read back to the very doubles that --check writes in hex.
        for (std::size_t k = 0; k < 3; ++k) {
            const double expected = std::strtod(fields[1 + k].c_str(), nullptr);
            const double actual = object.at(std::string(1, "abc"[k])).get<double>();
            // Compares bits because == holds for 0 and -0, and the fifth case stores a negative
            // zero. The seventh case brings values near both ends of the range of a double, where
            // a decimal with too few digits would not read back the same.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
                << "abc"[k] << " " << fields[1 + k];
        }
        ASSERT_TRUE(object.at("lines").is_array());
        ASSERT_EQ(object.at("lines").size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            if (fields[4 + k] == "-")
                EXPECT_TRUE(object.at("lines")[k].is_null());
            else
                EXPECT_EQ(object.at("lines")[k], fields[4 + k]);
        }
        if (fields[7].empty())
            EXPECT_TRUE(object.at("error").is_null());
        else
            EXPECT_EQ(object.at("error"), fields[7]);

        // A refused text has steps only when it is a school equation, and then its reduction.
        const nlohmann::json& steps = object.at("steps");
        const bool accepted = fields[0] == "accepted";
        // An accepted text must have steps, so null goes on to fail the next check. For a refused
        // one null is allowed.
        if (!accepted && steps.is_null())
            continue;
        ASSERT_TRUE(steps.is_object());
        for (const char* key : { "case", "exact", "discriminant", "roots", "complex_roots", "text",
                 "differs", "excluded", "methods" })
            EXPECT_TRUE(steps.contains(key)) << key;
        EXPECT_EQ(steps.contains("reduction"), !accepted);
        // The tenth key is the reduction, present just for a refused text that has steps.
        EXPECT_EQ(steps.size(), accepted ? 9u : 10u);
        ASSERT_TRUE(steps.at("methods").is_array());
        EXPECT_FALSE(steps.at("methods").empty());
        EXPECT_EQ(steps.at("excluded"), nlohmann::json::array());
        EXPECT_TRUE(steps.at("case").is_string());
        EXPECT_EQ(steps.at("exact").size(), 3u);
        // Exact values travel as strings, since a JSON number could hold neither a fraction such
        // as 1/10 nor a root such as (9+sqrt(53))/2 exactly.
        for (const char* key : { "a", "b", "c" })
            EXPECT_TRUE(steps.at("exact").at(key).is_string()) << key;
        EXPECT_TRUE(steps.at("discriminant").is_string() || steps.at("discriminant").is_null());
        for (const char* key : { "roots", "complex_roots", "text" }) {
            ASSERT_TRUE(steps.at(key).is_array()) << key;
            for (const auto& item : steps.at(key))
                EXPECT_TRUE(item.is_string()) << key;
        }
        EXPECT_TRUE(steps.at("differs").is_boolean());
    }

    const nlohmann::json full = nlohmann::json::parse(objects[0]);
    EXPECT_EQ(full.at("steps").at("case"), "full");
    EXPECT_EQ(full.at("steps").at("exact"), nlohmann::json::parse(R"({"a":"1","b":"-9","c":"7"})"));
    EXPECT_EQ(full.at("steps").at("discriminant"), "53");
    EXPECT_EQ(full.at("steps").at("roots"),
        nlohmann::json::parse(R"(["(9+sqrt(53))/2","(9-sqrt(53))/2"])"));
    EXPECT_EQ(full.at("steps").at("complex_roots"), nlohmann::json::array());
    EXPECT_EQ(full.at("steps").at("text")[6], "x₁ = (9 + √53)/2 ≈ 8.14");
    EXPECT_EQ(full.at("steps").at("differs"), false);
    // The typed decimals, not the stored doubles.
    const nlohmann::json tenth = nlohmann::json::parse(objects[5]);
    EXPECT_EQ(tenth.at("steps").at("exact").at("a"), "1/10");
    EXPECT_EQ(tenth.at("steps").at("case"), "incomplete-c0");
    EXPECT_TRUE(nlohmann::json::parse(objects[1]).at("steps").is_null());
    // The window takes no Cyrillic "х"; a school equation may have it.
    const nlohmann::json cyrillic = nlohmann::json::parse(objects[7]);
    EXPECT_EQ(cyrillic.at("accepted"), false);
    EXPECT_EQ(cyrillic.at("steps").at("reduction").at("c"), "-1");
}

// A school equation the window refuses: its --check line stays as it was, and --json gives it
// steps with the reduction, the standard form's exact coefficients beside its lines.
TEST(JsonMode, GivesASchoolEquationItsStepsWithTheReduction)
{
    const std::string input = "2\t(x − 3)(x + 3) = 7\n"
                              "2\tx²/2 − x/3 = 1/6\n"
                              "0\t(x + 1)² = x² + 2x + 1\n"
                              "0\tx^2+#=0\n";
    const CliRun json = RunCli("--json", input);
    const CliRun check = RunCli("--check", input);
    ASSERT_EQ(json.status, 0) << json.err;
    // The three school equations look alike in --check, which has no field for steps. The fourth
    // line is not part of the prefix compared below.
    const std::string refusedLine = "refused\t0x0p+0\t0x0p+0\t0x0p+0\t-\t-\t-\t\n";
    EXPECT_TRUE(check.out.starts_with(refusedLine + refusedLine + refusedLine)) << check.out;
    const std::vector<std::string> objects = Split(json.out, '\n');
    ASSERT_EQ(objects.size(), 5u) << json.out;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(objects[i]);
        const nlohmann::json object = nlohmann::json::parse(objects[i]);
        EXPECT_EQ(object.at("accepted"), false);
        // The object's own a, b and c stay zero for a refused text. The coefficients of the
        // standard form are found under the steps, in "reduction" and "exact".
        for (const char* key : { "a", "b", "c" })
            EXPECT_EQ(object.at(key), 0.0);
        EXPECT_EQ(object.at("lines"), nlohmann::json::parse("[null,null,null]"));
        EXPECT_TRUE(object.at("error").is_null());
    }

    const nlohmann::json squares = nlohmann::json::parse(objects[0]).at("steps");
    EXPECT_EQ(squares.size(), 10u);
    EXPECT_EQ(squares.at("reduction"), nlohmann::json::parse(R"({"a":"1","b":"0","c":"-16",
        "lines":["Раскроем скобки по формуле разности квадратов: (x − 3)(x + 3) = x² − 9",
            "x² − 9 = 7", "Перенесём все члены в левую часть, меняя их знаки: x² − 9 − 7 = 0",
            "Приведём подобные слагаемые: x² − 16 = 0"]})"));
    EXPECT_EQ(squares.at("case"), "incomplete-b0");
    EXPECT_EQ(squares.at("exact"), nlohmann::json::parse(R"({"a":"1","b":"0","c":"-16"})"));
    EXPECT_EQ(squares.at("roots"), nlohmann::json::parse(R"(["4","-4"])"));
    // The text of the steps begins with the lines of the reduction, so a reader of "text" alone
    // gets the whole solution.
    EXPECT_EQ(squares.at("text")[0], squares.at("reduction").at("lines")[0]);
    EXPECT_EQ(squares.at("text").back(), "Ответ: −4; 4.");
    EXPECT_EQ(squares.at("differs"), false);

    // Multiplying by 6 gives 3x² − 2x − 1 = 0 with D = 4 + 12 = 16, and (2 ± 4)/6 gives 1 and
    // −1/3.
    const nlohmann::json fractions = nlohmann::json::parse(objects[1]).at("steps");
    EXPECT_EQ(fractions.at("reduction").at("a"), "3");
    EXPECT_EQ(fractions.at("reduction").at("b"), "-2");
    EXPECT_EQ(fractions.at("reduction").at("c"), "-1");
    EXPECT_EQ(fractions.at("discriminant"), "16");
    EXPECT_EQ(fractions.at("roots"), nlohmann::json::parse(R"(["1","-1/3"])"));

    // Every number is a root: no roots to list, and the answer says so.
    const nlohmann::json identity = nlohmann::json::parse(objects[2]).at("steps");
    EXPECT_EQ(identity.at("reduction").at("a"), "0");
    EXPECT_EQ(identity.at("roots"), nlohmann::json::array());
    EXPECT_EQ(identity.at("text").back(), "Ответ: x — любое число.");

    EXPECT_TRUE(nlohmann::json::parse(objects[3]).at("steps").is_null());
}

// Equations that come down to quadratic ones: their kind, the roots of the answer and the roots
// dropped on the way with the reason; no single a, b, c and so no reduction to them.
TEST(JsonMode, NamesTheKindAndTheDroppedRootsOfEquationsThatComeDownToQuadratic)
{
    const CliRun json = RunCli("--json",
        "2\tx^2/(x-3)=9/(x-3)\n"
        "2\tx^4+3x^2-4=0\n"
        "2\tx^3-4x=0\n"
        "2\t(x − 1)(x − 2)(x − 3) = 0\n"
        "2\tx^3+x+1=0\n");
    ASSERT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> objects = Split(json.out, '\n');
    ASSERT_EQ(objects.size(), 6u) << json.out;
    // One row for each of the first four inputs, in their order. The first comes down to x² = 9,
    // and 3 is dropped because it makes the denominator zero. The second, with t = x², has D = 9 +
    // 16 = 25 and t = 1 or −4; the dropped value is that t, not an x.
    const struct {
        std::string kind;
        std::string roots;
        std::string excluded;
        std::string answer;
        std::string methods;
    } cases[] = {
        { "rational", R"(["-3"])", R"([{"value":"3","reason":"domain"}])", "Ответ: −3.",
            R"(["multiply-by-denominator","incomplete-b0","domain-check"])" },
        { "biquadratic", R"(["-1","1"])", R"([{"value":"-4","reason":"negative-t"}])",
            "Ответ: −1; 1.", R"(["biquadratic","discriminant","nonnegative-t"])" },
        { "factor-x", R"(["-2","0","2"])", "[]", "Ответ: −2; 0; 2.",
            R"(["common-factor","zero-product","incomplete-b0"])" },
        { "whole", R"(["1","2","3"])", "[]", "Ответ: 1; 2; 3.", R"(["zero-product","linear"])" },
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(objects[i]);
        const nlohmann::json object = nlohmann::json::parse(objects[i]);
        EXPECT_EQ(object.at("accepted"), false);
        const nlohmann::json& steps = object.at("steps");
        // Ten keys although the reduction is null: the key itself is present for every refused
        // text that has steps, so a script can look it up without testing for it first.
        EXPECT_EQ(steps.size(), 10u);
        EXPECT_EQ(steps.at("case"), cases[i].kind);
        EXPECT_EQ(steps.at("methods"), nlohmann::json::parse(cases[i].methods));
        EXPECT_EQ(steps.at("roots"), nlohmann::json::parse(cases[i].roots));
        EXPECT_EQ(steps.at("excluded"), nlohmann::json::parse(cases[i].excluded));
        EXPECT_EQ(steps.at("text").back(), cases[i].answer);
        for (const char* key : { "exact", "discriminant", "reduction" })
            EXPECT_TRUE(steps.at(key).is_null()) << key;
        EXPECT_EQ(steps.at("complex_roots"), nlohmann::json::array());
        EXPECT_EQ(steps.at("differs"), false);
    }
    // A cubic equation no method here solves is refused, as any text the reader refuses.
    EXPECT_TRUE(nlohmann::json::parse(objects[4]).at("steps").is_null());
}

// --steps shows these equations as the steps window does, after the line on the window.
TEST(StepsMode, SolvesAFractionalEquationDroppingTheRootOutsideTheDomain)
{
    const CliRun run = RunCli("--steps -p 2 'x^2/(x-3)=9/(x-3)'");
    const std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_GE(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], kSchoolSteps);
    EXPECT_EQ(lines[1], "ОДЗ: x − 3 ≠ 0, x ≠ 3");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                  "x = 3 не удовлетворяет ОДЗ: знаменатель x − 3 обращается в нуль"),
        lines.end())
        << run.out;
    // The last part is the empty one after the final newline, so the answer is the one before it.
    // The size check above keeps this index in range.
    EXPECT_EQ(lines[lines.size() - 2], "Ответ: −3.");
}

// The manual page promises "." in every line of --json, whatever the locale: a script reads them.
TEST(JsonMode, WritesThePointWhateverTheLocale)
{
    if (!std::filesystem::exists(TEST_LOCALE_DIR "/ru_RU.UTF-8"))
        GTEST_SKIP() << "no Russian locale could be built";
    const CliRun run = RunCli("--json", "2\tx^2-2,5x+1=0\n0\tx = 0,5\n",
        "LOCPATH='" TEST_LOCALE_DIR "' LC_ALL=ru_RU.UTF-8");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> objects = Split(run.out, '\n');
    ASSERT_EQ(objects.size(), 3u) << run.out;
    const nlohmann::json accepted = nlohmann::json::parse(objects[0]).at("steps").at("text");
    EXPECT_EQ(accepted[0], "x² − 2.5x + 1 = 0");
    // A school equation the window refuses: its steps too.
    const nlohmann::json school = nlohmann::json::parse(objects[1]).at("steps").at("text");
    EXPECT_NE(std::find(school.begin(), school.end(), "x = 0.5"), school.end()) << school;
    EXPECT_EQ(school.back(), "Ответ: 0.5.");
    // Finds a comma between two digits, as in "2,5"; a comma followed by a space, as in a list,
    // does not count. The bounds keep both neighbours inside the line, so fewer than three bytes
    // give false. The cast is needed because bytes of UTF-8 text can be negative as char, which
    // std::isdigit does not allow.
    const auto decimalComma = [](const std::string& line) {
        for (std::size_t at = 1; at + 1 < line.size(); ++at) {
            if (line[at] == ',' && std::isdigit(static_cast<unsigned char>(line[at - 1]))
                && std::isdigit(static_cast<unsigned char>(line[at + 1])))
                return true;
        }
        return false;
    };
    for (const nlohmann::json* text : { &accepted, &school })
        for (const auto& line : *text)
            EXPECT_FALSE(decimalComma(line.get<std::string>())) << line;
}

TEST(JsonMode, RefusesAMalformedLineAsCheckDoes)
{
    const CliRun run = RunCli("--json", "2\tx^2-9x+7=0\nx^2-1=0\n0\tx^2-1=0\n");
    EXPECT_EQ(run.status, 2);
    // Two parts are one object and the empty rest: the case before the malformed line is answered,
    // the one after it is not.
    EXPECT_EQ(Split(run.out, '\n').size(), 2u) << run.out;
    EXPECT_NE(run.err.find("строка 2"), std::string::npos) << run.err;
}

TEST(JsonMode, WritesValidJsonForTextThatIsNoUtf8)
{
    // The bytes 0xFF and 0xFE cannot occur in UTF-8, and 0xC3 starts a sequence that the line's
    // end cuts off. The parser used here rejects invalid UTF-8, so a raw copy of these bytes would
    // make parsing fail. The status is 0 because a refused equation is an ordinary answer in this
    // mode.
    const CliRun run = RunCli("--json", "0\t\xff\xfex^2-1=0\n0\tx^2-1=0\xc3\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> objects = Split(run.out, '\n');
    ASSERT_EQ(objects.size(), 3u) << run.out;
    // Each bad byte becomes its own U+FFFD, so two stand before the equation and the readable part
    // is kept.
    EXPECT_EQ(nlohmann::json::parse(objects[0]).at("text"), "\uFFFD\uFFFDx^2-1=0");
    EXPECT_EQ(nlohmann::json::parse(objects[1]).at("accepted"), false);
}

} // namespace
