// quadratic-cli --pdf, through the built binary, with the PDF read back by pdftotext.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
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

// A word of the PDF's text and its box, in points from the page's top left.
struct Word {
    std::string text;
    double left, top, right, bottom;
};

// The words of `pdftotext -bbox` output.
std::vector<Word> Words(const std::string& html)
{
    std::vector<Word> words;
    const auto number = [&](std::size_t from, const std::string& name) {
        const std::size_t at = html.find(name + "=\"", from) + name.size() + 2;
        return std::stod(html.substr(at, html.find('"', at) - at));
    };
    for (std::size_t at = html.find("<word "); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        const std::size_t start = html.find('>', at) + 1;
        const std::size_t end = html.find("</word>", start);
        words.push_back({ html.substr(start, end - start), number(at, "xMin"), number(at, "yMin"),
            number(at, "xMax"), number(at, "yMax") });
    }
    return words;
}

// The box of the last place where the words of `label` stand one after another; the graph's
// labels come after the step lines.
std::optional<Word> LastLabel(const std::vector<Word>& words, const std::string& label)
{
    std::vector<std::string> parts;
    std::istringstream stream(label);
    for (std::string part; stream >> part;)
        parts.push_back(part);
    for (std::size_t i = words.size(); i-- > 0;) {
        if (i + parts.size() > words.size())
            continue;
        bool match = true;
        for (std::size_t k = 0; k < parts.size() && match; ++k)
            match = words[i + k].text == parts[k];
        if (!match)
            continue;
        Word box = words[i];
        box.text = label;
        for (std::size_t k = 1; k < parts.size(); ++k) {
            box.right = std::max(box.right, words[i + k].right);
            box.top = std::min(box.top, words[i + k].top);
            box.bottom = std::max(box.bottom, words[i + k].bottom);
        }
        return box;
    }
    return std::nullopt;
}

// A page as pdftoppm draws it into a PPM.
struct Raster {
    int width = 0, height = 0;
    std::string rgb;
    const unsigned char* at(int x, int y) const
    {
        return reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * (y * width + x);
    }
    bool dark(int x, int y) const
    {
        const unsigned char* p = at(x, y);
        return std::max({ p[0], p[1], p[2] }) < 150;
    }
    // The curve, the rings: anything but the black, greys and white of text, axes and grid.
    bool colourful(int x, int y) const
    {
        const unsigned char* p = at(x, y);
        return std::max({ p[0], p[1], p[2] }) - std::min({ p[0], p[1], p[2] }) > 80;
    }
};

Raster ReadPpm(const fs::path& path)
{
    std::istringstream file(ReadFile(path));
    std::string magic;
    int maximum = 0;
    Raster raster;
    file >> magic >> raster.width >> raster.height >> maximum;
    file.get();
    raster.rgb.resize(static_cast<std::size_t>(3 * raster.width * raster.height));
    file.read(raster.rgb.data(), static_cast<std::streamsize>(raster.rgb.size()));
    return raster;
}

// Pixels per point of the raster.
constexpr int rasterDpi = 144;
constexpr double pixelsPerPoint = rasterDpi / 72.0;

// Whether a line runs through the label's box: a column of it dark above the box, below it
// and along most of it, as no letter is (an axis, an asymptote's dashes); or a row so from its
// left to its right. And whether anything coloured, the curve or a mark, lies inside it.
std::string WhatCrosses(const Raster& page, const Word& label)
{
    const int left = static_cast<int>(label.left * pixelsPerPoint);
    const int right = static_cast<int>(label.right * pixelsPerPoint);
    const int top = static_cast<int>(label.top * pixelsPerPoint);
    const int bottom = static_cast<int>(label.bottom * pixelsPerPoint);
    constexpr int margin = 6;
    const auto anyDark = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (page.dark(x, y))
                    return true;
            }
        }
        return false;
    };
    for (int x = left; x <= right; ++x) {
        int dark = 0;
        for (int y = top; y <= bottom; ++y)
            dark += page.dark(x, y);
        if (dark * 10 >= (bottom - top + 1) * 6 && anyDark(x, x, top - margin, top - 1)
            && anyDark(x, x, bottom + 1, bottom + margin))
            return "a line down through column " + std::to_string(x - left);
    }
    for (int y = top; y <= bottom; ++y) {
        int dark = 0;
        for (int x = left; x <= right; ++x)
            dark += page.dark(x, y);
        if (dark * 10 >= (right - left + 1) * 6 && anyDark(left - margin, left - 1, y, y)
            && anyDark(right + 1, right + margin, y, y))
            return "a line across through row " + std::to_string(y - top);
    }
    for (int y = top + 1; y < bottom; ++y) {
        for (int x = left + 1; x < right; ++x) {
            if (page.colourful(x, y))
                return "the curve or a mark at " + std::to_string(x - left) + ","
                    + std::to_string(y - top);
        }
    }
    return {};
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

// The graph's labels on paper: the vertex exact whatever the precision, a rounded root after
// "≈", a hole by its point, an asymptote by its equation, the caption of a fraction as typed,
// the axis in the unknown's letter; and each label beside its point, with no axis, asymptote,
// curve or mark running through it.
TEST_F(PdfMode, LabelsTheGraphExactlyAndClearOfItsLines)
{
    const struct {
        const char* equation;
        int precision;
        std::vector<std::string> labels; // as the graph writes them, each checked for lines
        std::vector<std::string> texts; // elsewhere in the graph: its caption, its letters
        std::vector<std::string> absent;
    } cases[] = {
        { "(x-3)(x+3)=7", 2, { "(0; −16)", "−4", "4" }, { "y = x² − 16" }, {} },
        { "1000x^2-1=0", 2, { "(0; −1)", "≈ −0.03", "≈ 0.03" }, {}, {} },
        { "x^2-x-1=0", 0, { "(0.5; −1.25)", "≈ −1", "≈ 2" }, {}, { "(1; −1)" } },
        { "x^2-9x+7=0", 0, { "(4.5; −13.25)", "≈ 1", "≈ 8" }, {}, { "(5; −13)" } },
        { "1/x+1/(x+2)=3/4", 2, { "−4/3", "2", "x = −2", "x = 0" }, { "y = 1/x + 1/(x + 2) − 3/4" },
            { "(−3x² + 2x + 8)/(4x(x + 2))" } },
        { "2/(x-2)-1/x=1", 0, { "≈ −1", "≈ 4", "x = 0", "x = 2" }, { "y = 2/(x − 2) − 1/x − 1" },
            {} },
        { "x^2/(x-3)=9/(x-3)", 2, { "(3; 6)", "−3" }, { "y = x²/(x − 3) − 9/(x − 3)" }, {} },
        { "t^2-4=0", 2, { "(0; −4)", "−2", "2" }, { "y = t² − 4", "t" }, { "x" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equation);
        const fs::path pdf = m_dir / "graph.pdf";
        const CliRun written = cli("-p " + std::to_string(c.precision) + " --pdf '" + pdf.string()
            + "' '" + c.equation + "'");
        ASSERT_TRUE(fs::exists(pdf)) << written.err;
        const CliRun boxes = run("pdftotext -bbox -f 1 -l 1 '" + pdf.string() + "' -");
        ASSERT_EQ(boxes.status, 0) << boxes.err;
        const std::vector<Word> words = Words(boxes.out);
        const CliRun raster = run("pdftoppm -r " + std::to_string(rasterDpi)
            + " -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + (m_dir / "page").string() + "'");
        ASSERT_EQ(raster.status, 0) << raster.err;
        const Raster page = ReadPpm(m_dir / "page.ppm");
        ASSERT_GT(page.width, 0);
        for (const std::string& text : c.labels) {
            SCOPED_TRACE(text);
            const std::optional<Word> label = LastLabel(words, text);
            ASSERT_TRUE(label) << boxes.out;
            EXPECT_EQ(WhatCrosses(page, *label), "");
        }
        for (const std::string& text : c.texts)
            EXPECT_TRUE(LastLabel(words, text)) << text;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(LastLabel(words, text)) << text;
    }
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
