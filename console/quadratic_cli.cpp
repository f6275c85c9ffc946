// quadratic-cli: the window's equation logic on the command line, for scripts and for
// checking the logic against other implementations.

#include "equation_reader.h"
#include "extended.h"
#include "root_finder.h"

#include <cstdio>
#include <iostream>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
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
вычислений; 2 — неверные параметры или строка ввода.
)";

// The reader counts characters, one byte each; every character outside ASCII
// becomes one byte above 127, which can never be part of an accepted number.
std::string EquationTextFromUtf8(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size());
    bool inSequence = false;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
            inSequence = false;
        } else if (byte >= 0xC0 || !inSequence) {
            text += '\x80';
            inSequence = byte >= 0xC0;
        }
    }
    return text;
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
    const int value = std::stoi(std::string(text));
    if (value > 6)
        return std::nullopt;
    return value;
}

struct Outcome {
    bool accepted = false;
    Coefficients coefficients;
    ResultLines lines;
    std::string error;
};

Outcome Solve(std::string_view utf8, int precision, std::string_view separator)
{
    Outcome outcome;
    const std::string text = EquationTextFromUtf8(utf8);
    try {
        outcome.accepted = ReadEquation(text, outcome.coefficients);
    } catch (const FloatingPointError& error) {
        outcome.error = error.what();
        return outcome;
    }
    if (outcome.accepted) {
        try {
            SolveEquation(outcome.coefficients, precision, separator, outcome.lines);
        } catch (const FloatingPointError& error) {
            outcome.error = error.what();
        }
    }
    return outcome;
}

std::string HexFloat(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

int RunCheck()
{
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        const std::size_t tab = line.find('\t');
        const std::optional<int> precision
            = tab == line.npos ? std::nullopt : ParsePrecision(line.substr(0, tab));
        if (!precision || line.find('\t', tab + 1) != line.npos) {
            std::cout.flush();
            std::cerr << program << ": строка " << number
                      << ": ожидается «P<TAB>уравнение», где P — число от 0 до 6\n";
            return 2;
        }
        const Outcome outcome = Solve(std::string_view(line).substr(tab + 1), *precision, ".");
        std::cout << (outcome.accepted ? "accepted" : "refused") << '\t'
                  << HexFloat(outcome.coefficients.a) << '\t' << HexFloat(outcome.coefficients.b)
                  << '\t' << HexFloat(outcome.coefficients.c);
        for (const auto& text : outcome.lines)
            std::cout << '\t' << text.value_or("-");
        std::cout << '\t' << outcome.error << '\n';
    }
    return 0;
}

int RunEquations(const std::vector<std::string_view>& equations, int precision)
{
    const std::string separator = LocaleSeparator();
    int status = 0;
    for (const std::string_view equation : equations) {
        const Outcome outcome = Solve(equation, precision, separator);
        for (const auto& text : outcome.lines)
            if (text)
                std::cout << *text << '\n';
        std::cout.flush();
        if (!outcome.error.empty()) {
            std::cerr << program << ": «" << equation << "»: ошибка вычислений: " << outcome.error
                      << ".\n";
            status = 1;
        } else if (!outcome.accepted) {
            std::cerr << program << ": запись уравнения не принята: «" << equation
                      << "» (справка: quadratic-cli --help)\n";
            status = 1;
        }
    }
    return status;
}

int UsageError(const std::string& message)
{
    std::cerr << program << ": " << message << "; справка: quadratic-cli --help\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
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
            std::cout << usage;
            return 0;
        } else if (argument == "--check") {
            check = true;
        } else if (argument.starts_with("-p")) {
            std::string_view value = argument.substr(2);
            if (value.empty()) {
                if (i + 1 == arguments.size())
                    return UsageError("после -p нужно число знаков после запятой, от 0 до 6");
                value = arguments[++i];
            }
            const std::optional<int> parsed = ParsePrecision(value);
            if (!parsed)
                return UsageError("число знаков после запятой должно быть от 0 до 6, а не «"
                    + std::string(value) + "»");
            precision = *parsed;
        } else if (argument.starts_with("--")) {
            return UsageError("неизвестный параметр «" + std::string(argument) + "»");
        } else {
            // An equation may start with "-" ("-x^2+4=0"), so only the options above are
            // taken as options.
            equations.push_back(argument);
        }
    }
    if (check) {
        if (!equations.empty())
            return UsageError("--check читает уравнения только со стандартного ввода");
        return RunCheck();
    }
    if (equations.empty())
        return UsageError("не задано ни одного уравнения");
    return RunEquations(equations, precision);
}
