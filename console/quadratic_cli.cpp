// quadratic-cli: the window's equation logic on the command line, for scripts and for
// checking the logic against other implementations.

#include "buffered_io.h"
#include "equation_reader.h"
#include "extended.h"
#include "root_finder.h"
#include "school_steps.h"
#include "solution_steps.h"
#include "steps_document.h"
#include "writing/algebra_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <iterator>
#include <langinfo.h>
#include <locale.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace quadratic;

constexpr std::string_view program = "quadratic-cli";

constexpr std::string_view usage = R"(Использование:
  quadratic-cli [-p N] [--steps] УРАВНЕНИЕ...
  quadratic-cli [-p N] [--steps] --pdf ФАЙЛ УРАВНЕНИЕ
  quadratic-cli --check
  quadratic-cli --json
  quadratic-cli --help

Решает квадратные уравнения a·x²+b·x+c=0, записанные так же, как в окне
программы «Квадратное уравнение»: по убыванию степени x, квадрат как x^2,
в конце =0, например 2x^2-7x+9=0. Для каждого уравнения печатает строки
результата так, как их показывает окно, по одной в строке; пустые строки
не печатаются. Десятичный разделитель берётся из региональных настроек.
Если уравнений несколько, ответ на каждое — отдельный блок, который
начинается с самого уравнения; блоки разделены пустой строкой.

Параметры:
  -p N      число знаков после запятой, от 0 до 6 (по умолчанию 0)
  --steps   после строк результата напечатать ход решения, как его
            пишут в тетради: преобразования к целым коэффициентам
            и a > 0, дискриминант (и D₁ при чётном b), корни точно
            (5/2 = 2,5; (9 ± √53)/2) и приближённо с выбранным числом
            знаков, проверку найденными корнями, разложение на
            множители, вершину параболы, строки о том, где окно
            показывает другое, и в конце «Ответ: …»; запись, которую окно
            не принимает, решается как школьное уравнение, например
            (x − 3)(x + 3) = 7: сначала приведение к виду ax²+bx+c=0;
            и уравнения выше второй степени, которые школьные способы
            сводят к линейным и квадратным: (x − 1)(x − 2)(x − 3) = 0,
            x³ + 4x² − 4x − 16 = 0, (x² + x)² − 8(x² + x) + 12 = 0;
            неизвестное — любая одна буква
  --pdf ФАЙЛ  записать ход решения с графиком в ФАЙЛ PDF (A4), как его
            сохраняет окно «Ход решения», и для школьного уравнения;
            окно при этом не нужно
  --check   читать случаи со стандартного ввода, по одному в строке:
            P<TAB>УРАВНЕНИЕ, где P — число знаков от 0 до 6; на каждый
            случай напечатать одну строку из 8 полей через табуляцию:
            вердикт, a, b, c (как %a), строки 1–3 («-» — не задана), ошибка
  --json    читать случаи так же, как --check, и на каждый напечатать
            строку с объектом JSON: text, precision, accepted, a, b, c,
            lines, error и steps (ход решения с точными значениями,
            в steps.methods — применённые способы по порядку; для
            школьного уравнения ещё и reduction)
  --help    показать эту справку
  --        дальше только уравнения (для уравнений, начинающихся с «-»)

Примеры:
  quadratic-cli 'x^2-9x+7=0'
  quadratic-cli -p 2 'x^2-9x+7=0' '2x^2-8=0'
  quadratic-cli -p 3 -- -x^2+4=0
  quadratic-cli --steps -p 2 'x^2-9x+7=0'
  quadratic-cli -p 2 --pdf решение.pdf 'x^2-9x+7=0'
  printf '2\tx^2-9x+7=0\n' | quadratic-cli --check
  printf '2\tx^2-9x+7=0\n' | quadratic-cli --json

Коды выхода: 0 — все уравнения решены (с --steps — и те, ход решения которых
напечатан как школьного уравнения); 1 — запись не принята или ошибка
вычислений; 2 — неверные параметры, строка ввода или ошибка ввода-вывода.
)";

// Said before the steps of an equation that only the school's way takes; a text that neither
// reads has its reason alone.
constexpr std::string_view schoolStepsLine
    = "Ход решения, как в тетради (главное окно такую запись не принимает: в нём набирают, "
      "например, 2x^2-7x+9=0):";

// The user's decimal separator: the locale's when it is a single character, else ".".
std::string LocaleSeparator()
{
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return ".";
    const std::string radix = nl_langinfo_l(RADIXCHAR, locale);
    freelocale(locale);
    std::size_t characters = 0;
    for (const char c : radix)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters == 1 ? radix : ".";
}

std::optional<int> ParsePrecision(std::string_view text)
{
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    if (value > 6)
        return std::nullopt;
    return value;
}

// What the logic makes of one equation. One Outcome serves a whole batch, so that the
// error and the rewritten text keep their storage from line to line.
struct Outcome {
    bool accepted = false;
    Coefficients coefficients;
    ResultLines lines;
    std::string error;
    std::string text;
};

void Solve(std::string_view utf8, int precision, std::string_view separator, Outcome& outcome)
{
    outcome.accepted = false;
    outcome.coefficients = {};
    outcome.lines = {};
    outcome.error.clear();
    try {
        outcome.accepted
            = ReadEquation(EquationTextFromUtf8(utf8, outcome.text), outcome.coefficients);
        if (outcome.accepted)
            SolveEquation(outcome.coefficients, precision, separator, outcome.lines);
    } catch (const FloatingPointError& error) {
        outcome.error = error.what();
    }
}

// A coefficient as printf("%a") writes it: "0x1.2p+3", "-0x0p+0".
void WriteHexFloat(Output& out, double value)
{
    char buffer[32];
    char* end = buffer;
    if (std::signbit(value))
        *end++ = '-';
    *end++ = '0';
    *end++ = 'x';
    end = std::to_chars(end, std::end(buffer), std::fabs(value), std::chars_format::hex).ptr;
    out << std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

// Messages go to standard error after everything printed before them.
std::ostream& Complain(Output& out)
{
    out.flush();
    return std::cerr << program << ": ";
}

// One line of --check: the verdict, a, b and c, the three result lines ("-" when not
// set) and the error message, separated by tabs.
void WriteCheckLine(Output& out, const Outcome& outcome)
{
    out << (outcome.accepted ? "accepted" : "refused");
    for (const double coefficient :
        { outcome.coefficients.a, outcome.coefficients.b, outcome.coefficients.c }) {
        out << '\t';
        WriteHexFloat(out, coefficient);
    }
    for (const auto& text : outcome.lines)
        out << '\t' << (text ? std::string_view(*text) : "-");
    out << '\t' << outcome.error;
    out.endLine();
}

// The steps of an accepted equation, at the precision and with the separator of its lines.
SolutionSteps StepsOf(
    std::string_view utf8, const Outcome& outcome, int precision, std::string_view separator)
{
    std::string buffer;
    return SolveSteps(
        EquationTextFromUtf8(utf8, buffer), outcome.coefficients, precision, separator);
}

nlohmann::ordered_json JsonStrings(const std::vector<std::string>& strings)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const std::string& text : strings)
        array.push_back(text);
    return array;
}

// The exact steps as --json writes them; `excluded` the roots found on the way and dropped.
nlohmann::ordered_json StepsJson(
    const SolutionSteps& solution, const nlohmann::ordered_json& excluded = {})
{
    return {
        { "case", SolutionCaseName(solution.solutionCase) },
        { "exact", { { "a", solution.a }, { "b", solution.b }, { "c", solution.c } } },
        { "discriminant",
            solution.discriminant ? nlohmann::ordered_json(*solution.discriminant)
                                  : nlohmann::ordered_json() },
        { "roots", JsonStrings(solution.roots) },
        { "complex_roots", JsonStrings(solution.complexRoots) },
        { "text", JsonStrings(solution.lines) },
        { "differs", solution.differs },
        { "excluded", excluded.is_null() ? nlohmann::ordered_json::array() : excluded },
        { "methods", solution.methods },
    };
}

// An equation that comes down to a quadratic one has no single a, b, c: its roots, its lines
// and the roots it dropped, each with the reason.
nlohmann::ordered_json ReducibleStepsJson(const SchoolSteps& school, std::string_view kind)
{
    nlohmann::ordered_json excluded = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < school.excludedRoots.size(); ++i)
        excluded.push_back(
            { { "value", school.excludedRoots[i] }, { "reason", school.excludedReasons[i] } });
    nlohmann::ordered_json steps = StepsJson(school.steps, excluded);
    steps["case"] = kind;
    steps["exact"] = nullptr;
    steps["reduction"] = nullptr;
    return steps;
}

// The steps of a text the window refuses that is a school equation, with its reduction; null
// for any other.
nlohmann::ordered_json SchoolStepsJson(std::string_view text, int precision)
{
    const SchoolSteps school = SolveSchoolSteps(text, precision, ".");
    if (const std::optional<std::string_view> kind = ReducibleCaseName(school.kind))
        return ReducibleStepsJson(school, *kind);
    if (!school.reduction)
        return {};
    nlohmann::ordered_json steps = StepsJson(school.steps);
    steps["reduction"] = {
        { "a", AlgebraText(school.reduction->a) },
        { "b", AlgebraText(school.reduction->b) },
        { "c", AlgebraText(school.reduction->c) },
        { "lines", JsonStrings(school.reduction->lines) },
    };
    return steps;
}

// One line of --json: what --check writes, and the exact steps, as one JSON object. A text
// that is no UTF-8 still gets its line, with U+FFFD for the bad bytes.
void WriteJsonLine(Output& out, std::string_view text, int precision, const Outcome& outcome)
{
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const auto& line : outcome.lines)
        lines.push_back(line ? nlohmann::ordered_json(*line) : nlohmann::ordered_json());
    nlohmann::ordered_json steps;
    if (outcome.accepted)
        steps = StepsJson(StepsOf(text, outcome, precision, "."));
    else if (outcome.error.empty())
        steps = SchoolStepsJson(text, precision);
    const nlohmann::ordered_json object = {
        { "text", text },
        { "precision", precision },
        { "accepted", outcome.accepted },
        { "a", outcome.coefficients.a },
        { "b", outcome.coefficients.b },
        { "c", outcome.coefficients.c },
        { "lines", lines },
        { "error",
            outcome.error.empty() ? nlohmann::ordered_json()
                                  : nlohmann::ordered_json(outcome.error) },
        { "steps", steps },
    };
    out << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    out.endLine();
}

// Reads P<TAB>TEXT cases from standard input and answers each with
// write(text, precision, outcome): --check and --json.
template <typename Write> int RunCases(Output& out, Write write)
{
    LineReader input(STDIN_FILENO);
    Outcome outcome;
    long number = 1;
    for (std::optional<std::string_view> line; (line = input.next()); ++number) {
        const std::size_t tab = line->find('\t');
        const std::optional<int> precision
            = tab == line->npos ? std::nullopt : ParsePrecision(line->substr(0, tab));
        if (!precision || line->find('\t', tab + 1) != line->npos) {
            Complain(out) << "строка " << number
                          << ": ожидается «P<TAB>уравнение», где P — число от 0 до 6\n";
            return 2;
        }
        const std::string_view text = line->substr(tab + 1);
        Solve(text, *precision, ".", outcome);
        write(text, *precision, outcome);
    }
    if (input.failed()) {
        Complain(out) << "не удалось прочитать стандартный ввод\n";
        return 2;
    }
    return 0;
}

void WriteLines(Output& out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        out << line;
        out.endLine();
    }
}

// The steps of a text the window refuses, read as a school equation: a first line that says
// so, then the reduction and the steps, or the school reader's message; whether the steps
// were written.
bool WriteSchoolSteps(
    Output& out, std::string_view equation, int precision, std::string_view separator)
{
    const SchoolSteps school = SolveSchoolSteps(equation, precision, separator);
    if (school.kind != SchoolKind::Refused) {
        out << schoolStepsLine;
        out.endLine();
    }
    WriteLines(out, school.steps.lines);
    return school.kind != SchoolKind::Refused;
}

// With several equations each answer is a block that starts with the equation, the blocks
// separated by an empty line; one equation prints its lines alone.
int RunEquations(
    Output& out, const std::vector<std::string_view>& equations, int precision, bool withSteps)
{
    const std::string separator = LocaleSeparator();
    const bool blocks = equations.size() > 1;
    Outcome outcome;
    int status = 0;
    for (std::size_t i = 0; i < equations.size(); ++i) {
        const std::string_view equation = equations[i];
        if (blocks) {
            if (i > 0)
                out.endLine();
            out << equation;
            out.endLine();
        }
        Solve(equation, precision, separator, outcome);
        bool stepsWritten = false;
        for (const auto& text : outcome.lines) {
            if (text) {
                out << *text;
                out.endLine();
            }
        }
        if (withSteps && outcome.accepted)
            WriteLines(out, StepsOf(equation, outcome, precision, separator).lines);
        else if (withSteps && outcome.error.empty())
            stepsWritten = WriteSchoolSteps(out, equation, precision, separator);
        if (!outcome.error.empty()) {
            Complain(out) << "«" << equation << "»: ошибка вычислений: " << outcome.error << ".\n";
            status = 1;
        } else if (!outcome.accepted && !stepsWritten) {
            Complain(out) << "запись уравнения не принята: «" << equation
                          << "» (справка: quadratic-cli --help)\n";
            status = 1;
        }
    }
    return status;
}

// The steps of `equation` with their graph as a PDF file at `path`, as the steps window saves
// them: for a text the window accepts, or for any school equation the steps solve; 2 when the
// file cannot be written.
int WritePdf(Output& out, std::string_view equation, int precision, std::string_view path)
{
    const std::string separator = LocaleSeparator();
    const QString typed = QString::fromUtf8(equation);
    const QString documentSeparator = QString::fromStdString(separator);
    Outcome outcome;
    Solve(equation, precision, separator, outcome);
    StepsDocument document;
    if (outcome.accepted) {
        document = DocumentOf(
            typed, StepsOf(equation, outcome, precision, separator), documentSeparator);
    } else {
        const SchoolSteps school = SolveSchoolSteps(equation, precision, separator);
        if (school.kind == SchoolKind::Refused)
            return 0;
        document = DocumentOf(typed, school, documentSeparator);
    }
    if (const auto failure = WriteStepsPdf(QString::fromUtf8(path), document)) {
        Complain(out) << failure->toStdString() << "\n";
        return 2;
    }
    return 0;
}

int UsageError(Output& out, const std::string& message)
{
    Complain(out) << message << "; справка: quadratic-cli --help\n";
    return 2;
}

int Run(Output& out, const std::vector<std::string_view>& arguments)
{
    std::vector<std::string_view> equations;
    int precision = 0;
    bool check = false;
    bool json = false;
    bool withSteps = false;
    std::optional<std::string_view> pdf;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnd) {
            equations.push_back(argument);
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "--help" || argument == "-h") {
            out << usage;
            return 0;
        } else if (argument == "--check") {
            check = true;
        } else if (argument == "--json") {
            json = true;
        } else if (argument == "--steps") {
            withSteps = true;
        } else if (argument == "--pdf" || argument.starts_with("--pdf=")) {
            if (argument == "--pdf" && i + 1 == arguments.size())
                return UsageError(out, "после --pdf нужно имя файла");
            pdf = argument == "--pdf" ? arguments[++i] : argument.substr(6);
            if (pdf->empty())
                return UsageError(out, "после --pdf нужно имя файла");
        } else if (argument.starts_with("-p")) {
            std::string_view value = argument.substr(2);
            if (value.empty()) {
                if (i + 1 == arguments.size())
                    return UsageError(out, "после -p нужно число знаков после запятой, от 0 до 6");
                value = arguments[++i];
            }
            const std::optional<int> parsed = ParsePrecision(value);
            if (!parsed)
                return UsageError(out,
                    "число знаков после запятой должно быть от 0 до 6, а не «" + std::string(value)
                        + "»");
            precision = *parsed;
        } else if (argument.starts_with("--")) {
            return UsageError(out, "неизвестный параметр «" + std::string(argument) + "»");
        } else {
            // An equation may start with "-" ("-x^2+4=0"), so only the options above are
            // taken as options.
            equations.push_back(argument);
        }
    }
    if (check || json) {
        const std::string mode = check ? "--check" : "--json";
        if (check && json)
            return UsageError(out, "--check и --json не задаются вместе");
        if (withSteps || pdf)
            return UsageError(out,
                std::string(withSteps ? "--steps" : "--pdf")
                    + " задаётся только с уравнениями в командной строке");
        if (!equations.empty())
            return UsageError(out, mode + " читает уравнения только со стандартного ввода");
        if (json)
            return RunCases(
                out, [&out](std::string_view text, int precision, const Outcome& outcome) {
                    WriteJsonLine(out, text, precision, outcome);
                });
        return RunCases(out, [&out](std::string_view, int, const Outcome& outcome) {
            WriteCheckLine(out, outcome);
        });
    }
    if (equations.empty())
        return UsageError(out, "не задано ни одного уравнения");
    if (pdf && equations.size() > 1)
        return UsageError(out, "--pdf записывает ход решения одного уравнения");
    const int status = RunEquations(out, equations, precision, withSteps);
    if (pdf)
        return std::max(status, WritePdf(out, equations.front(), precision, *pdf));
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    Output out(STDOUT_FILENO);
    const int status = Run(out, std::vector<std::string_view>(argv + 1, argv + argc));
    if (!out.flush()) {
        std::cerr << program << ": не удалось записать результат\n";
        return 2;
    }
    return status;
}
