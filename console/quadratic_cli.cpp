// quadratic-cli: the window's equation logic on the command line, for scripts and for
// checking the logic against other implementations.

#include "buffered_io.h"
#include "equation_reader.h"
#include "extended.h"
#include "root_finder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <iterator>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace quadratic;

constexpr std::string_view program = "quadratic-cli";

constexpr std::string_view usage = R"(Использование:
  quadratic-cli [-p N] УРАВНЕНИЕ...
  quadratic-cli --check
  quadratic-cli --help

Решает квадратные уравнения a·x²+b·x+c=0, записанные так же, как в окне
программы «Квадратное уравнение»: по убыванию степени x, квадрат как x^2,
в конце =0, например 2x^2-7x+9=0. Для каждого уравнения печатает строки
результата так, как их показывает окно, по одной в строке; пустые строки
не печатаются. Десятичный разделитель берётся из региональных настроек.

Параметры:
  -p N      число знаков после запятой, от 0 до 6 (по умолчанию 0)
  --check   читать случаи со стандартного ввода, по одному в строке:
            P<TAB>УРАВНЕНИЕ, где P — число знаков от 0 до 6; на каждый
            случай напечатать одну строку из 8 полей через табуляцию:
            вердикт, a, b, c (как %a), строки 1–3 («-» — не задана), ошибка
  --help    показать эту справку
  --        дальше только уравнения (для уравнений, начинающихся с «-»)

Примеры:
  quadratic-cli 'x^2-9x+7=0'
  quadratic-cli -p 2 'x^2-9x+7=0' '2x^2-8=0'
  quadratic-cli -p 3 -- -x^2+4=0
  printf '2\tx^2-9x+7=0\n' | quadratic-cli --check

Коды выхода: 0 — все уравнения решены; 1 — запись не принята или ошибка
вычислений; 2 — неверные параметры, строка ввода или ошибка ввода-вывода.
)";

// The reader counts characters, one byte each; every character outside ASCII
// becomes one byte above 127, which can never be part of an accepted number. Text in
// ASCII, the usual case, is read as it stands; other text is rewritten into `buffer`.
std::string_view EquationTextFromUtf8(std::string_view utf8, std::string& buffer)
{
    const auto outsideAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    if (std::none_of(utf8.begin(), utf8.end(), outsideAscii))
        return utf8;
    buffer.clear();
    bool inSequence = false;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            buffer += c;
            inSequence = false;
        } else if (byte >= 0xC0 || !inSequence) {
            buffer += '\x80';
            inSequence = byte >= 0xC0;
        }
    }
    return buffer;
}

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

int RunCheck(Output& out)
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
        Solve(line->substr(tab + 1), *precision, ".", outcome);
        WriteCheckLine(out, outcome);
    }
    if (input.failed()) {
        Complain(out) << "не удалось прочитать стандартный ввод\n";
        return 2;
    }
    return 0;
}

int RunEquations(Output& out, const std::vector<std::string_view>& equations, int precision)
{
    const std::string separator = LocaleSeparator();
    Outcome outcome;
    int status = 0;
    for (const std::string_view equation : equations) {
        Solve(equation, precision, separator, outcome);
        for (const auto& text : outcome.lines) {
            if (text) {
                out << *text;
                out.endLine();
            }
        }
        if (!outcome.error.empty()) {
            Complain(out) << "«" << equation << "»: ошибка вычислений: " << outcome.error << ".\n";
            status = 1;
        } else if (!outcome.accepted) {
            Complain(out) << "запись уравнения не принята: «" << equation
                          << "» (справка: quadratic-cli --help)\n";
            status = 1;
        }
    }
    return status;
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
    if (check) {
        if (!equations.empty())
            return UsageError(out, "--check читает уравнения только со стандартного ввода");
        return RunCheck(out);
    }
    if (equations.empty())
        return UsageError(out, "не задано ни одного уравнения");
    return RunEquations(out, equations, precision);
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
