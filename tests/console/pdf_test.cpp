// quadratic-cli --pdf, through the built binary, with the PDF read back by pdftotext.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

// A folder of the test's own, removed with it.
class PdfMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path()
            / ("pdf_test_" + std::to_string(::getpid()) + "_"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::permissions(m_dir, fs::perms::owner_all);
        fs::remove_all(m_dir);
    }

    // Runs `command` (shell words) with no display and no session, as on a build machine.
    CliRun run(const std::string& command) const
    {
        const std::string line
            = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR " + command
            + " >'" + (m_dir / "out").string() + "' 2>'" + (m_dir / "err").string() + "'";
        const int status = std::system(line.c_str());
        return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(m_dir / "out"),
            ReadFile(m_dir / "err") };
    }
    CliRun cli(const std::string& arguments) const
    {
        return run("'" QUADRATIC_CLI "' " + arguments);
    }
    // The title in the PDF's properties.
    std::string titleOf(const fs::path& pdf) const
    {
        const CliRun info = run("pdfinfo -enc UTF-8 '" + pdf.string() + "'");
        EXPECT_EQ(info.status, 0) << info.err;
        const std::string field = "Title:";
        const std::size_t at = info.out.find(field);
        if (at == std::string::npos)
            return {};
        const std::size_t start = info.out.find_first_not_of(' ', at + field.size());
        return info.out.substr(start, info.out.find('\n', start) - start);
    }
    // The text of the PDF, its lines joined as pdftotext lays them out without -layout.
    std::string textOf(const fs::path& pdf) const
    {
        const CliRun text = run("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
        EXPECT_EQ(text.status, 0) << text.err;
        return text.out;
    }

    fs::path m_dir;
};

// `text` with its line breaks as spaces and its no-break spaces plain, each run of spaces one:
// how a step line reads wherever the page wrapped it.
std::string Flattened(const std::string& text)
{
    std::string flat;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool noBreak = text.compare(i, 2, "\u00A0") == 0;
        const bool space = noBreak || text[i] == ' ' || text[i] == '\n';
        if (!space)
            flat += text[i];
        else if (!flat.empty() && flat.back() != ' ')
            flat += ' ';
        i += noBreak;
    }
    return flat;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(PdfMode, WritesTheStepLinesAndTheGraphWithoutADisplay)
{
    const struct {
        const char* equation;
        const char* title;
    } cases[] = {
        { "x^2-9x+7=0", "x² − 9x + 7 = 0" },
        { "2x^2+4x=0", "2x² + 4x = 0" },
        { "x^2+4=0", "x² + 4 = 0" },
    };
    for (const auto& [equation, title] : cases) {
        SCOPED_TRACE(equation);
        const fs::path pdf = m_dir / "steps.pdf";
        const CliRun written = cli("-p 2 --pdf '" + pdf.string() + "' '" + equation + "'");
        ASSERT_EQ(written.status, 0) << written.err;
        // Nothing but the result lines: no word from Qt about the missing session.
        EXPECT_EQ(written.err, "");
        const CliRun steps = cli(std::string("-p 2 --steps '") + equation + "'");
        const std::string text = Flattened(textOf(pdf));

        // The title in the document's properties and on the page, every step line, and the
        // graph's caption.
        EXPECT_EQ(titleOf(pdf), title);
        EXPECT_EQ(text.rfind(title, 0), 0u) << text;
        // The steps start with the same equation: the page writes it once.
        EXPECT_EQ(text.find(title, 1), std::string::npos) << text;
        const std::vector<std::string> lines = Lines(steps.out);
        ASSERT_GT(lines.size(), 3u);
        // The result lines of the window come first in --steps; the PDF has the steps alone.
        for (std::size_t i = 3; i < lines.size(); ++i)
            EXPECT_NE(text.find(Flattened(lines[i])), std::string::npos) << lines[i] << "\nin\n"
                                                                         << text;
        EXPECT_NE(text.find("y = "), std::string::npos);
        EXPECT_EQ(ReadFile(pdf).rfind("%PDF-", 0), 0u);
    }
}

TEST_F(PdfMode, WritesTheStepsOfASchoolEquationTheWindowRefuses)
{
    // As with --steps, the status says that the window refuses the notation; the steps of the
    // school equation are written all the same, as the steps window saves them.
    const fs::path pdf = m_dir / "school.pdf";
    const CliRun written = cli("-p 2 --pdf '" + pdf.string() + "' '(x - 3)(x + 3) = 7'");
    EXPECT_EQ(written.status, 1) << written.err;
    ASSERT_TRUE(fs::exists(pdf)) << written.err;
    const std::string text = Flattened(textOf(pdf));
    // The title, as the lines, writes the equation as the notebook does.
    EXPECT_EQ(titleOf(pdf), "(x − 3)(x + 3) = 7");
    for (const char* line : { "(x − 3)(x + 3) = 7", "(x − 3)(x + 3) = x² − 9", "x² − 16 = 0",
             "Ответ: −4; 4.", "y = x² − 16" })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

TEST_F(PdfMode, DrawsEverySignInTheStepsFont)
{
    // Cyrillic, ±, √, ≈, the subscripts and squares, and Vieta's ✓, which a symbol font that a
    // machine picks by itself reads back as "3".
    const fs::path pdf = m_dir / "signs.pdf";
    const CliRun written = cli("-p 2 --pdf '" + pdf.string() + "' 'x^2-9x+7=0'");
    ASSERT_EQ(written.status, 0) << written.err;
    const std::string text = Flattened(textOf(pdf));
    for (const char* sign : { "Ответ", "±", "√53", "≈ 8.14", "x₁", "x₂", "x²", "✓" })
        EXPECT_NE(text.find(sign), std::string::npos) << sign << "\nin\n" << text;

    // Every font of the page is the one the steps name, plain, bold or oblique.
    const CliRun fonts = run("pdffonts '" + pdf.string() + "'");
    ASSERT_EQ(fonts.status, 0) << fonts.err;
    const std::vector<std::string> rows = Lines(fonts.out);
    ASSERT_GT(rows.size(), 2u) << fonts.out;
    for (std::size_t i = 2; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].rfind("DejaVuSans", 0), 0u) << rows[i];
}

TEST_F(PdfMode, CannotWriteTheFileIsARussianErrorWithStatus2)
{
    // A folder that does not exist, a folder in place of the file, and a folder closed for
    // writing, which root may still write into.
    std::vector<fs::path> paths = { m_dir / "missing" / "steps.pdf", m_dir };
    if (::geteuid() != 0) {
        fs::create_directories(m_dir / "closed");
        fs::permissions(m_dir / "closed", fs::perms::owner_read | fs::perms::owner_exec);
        paths.push_back(m_dir / "closed" / "steps.pdf");
    }
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        const CliRun run = cli("--pdf '" + path.string() + "' 'x^2-9x+7=0'");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(
            run.err.find("quadratic-cli: не удалось записать PDF в файл «" + path.string() + "»\n"),
            std::string::npos)
            << run.err;
    }
}

TEST_F(PdfMode, RefusesWhatItCannotDo)
{
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        { "--pdf", "после --pdf нужно имя файла" },
        { "--pdf= 'x^2-1=0'", "после --pdf нужно имя файла" },
        { "--pdf a.pdf 'x^2-1=0' 'x^2-4=0'", "--pdf записывает ход решения одного уравнения" },
        { "--check --pdf a.pdf", "--pdf задаётся только с уравнениями в командной строке" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.arguments);
        const CliRun run = cli(row.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists("a.pdf"));
    }
    // A refused text gets its usual message and no file.
    const CliRun refused = cli("--pdf '" + (m_dir / "r.pdf").string() + "' 'x^2-9x+7='");
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(fs::exists(m_dir / "r.pdf"));
}

} // namespace
