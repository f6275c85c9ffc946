// quadratic-cli is tested through its built binary, as scripts use it.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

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

} // namespace
