#include "step_line_breaks.h"

#include <QTextBoundaryFinder>
#include <vector>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    constexpr QChar noBreakSpace = QChar::Nbsp;
    constexpr QChar wordJoiner(0x2060);
    constexpr QChar zeroWidthSpace(0x200B);

    // The signs a formula is made of: a space beside one of them lies inside a formula.
    bool IsFormulaSign(QChar character) { return u"=≈≠<>≤≥+−±·×/→✓"_s.contains(character); }

    bool IsRelationSign(QChar character) { return u"=≈≠<>≤≥"_s.contains(character); }

    // The places, as indexes of the character that would start the next line, where `line`
    // may wrap: after a space with no formula sign on either side.
    std::vector<bool> PartBreaks(const QString& line)
    {
        std::vector<bool> breaks(line.size() + 1, false);
        for (qsizetype i = 1; i < line.size(); ++i) {
            if (line[i - 1] != u' ' || line[i] == u' ')
                continue;
            qsizetype before = i - 1;
            while (before > 0 && line[before] == u' ')
                --before;
            breaks[i] = !IsFormulaSign(line[before]) && !IsFormulaSign(line[i]);
        }
        return breaks;
    }

    // Before each relation sign of a part that does not fit, after the space in front of it.
    void BreakWideParts(const QString& line, const std::function<bool(QStringView)>& fits,
        std::vector<bool>& breaks)
    {
        qsizetype start = 0;
        for (qsizetype end = 1; end <= line.size(); ++end) {
            if (!breaks[end] && end < line.size())
                continue;
            if (!fits(QStringView(line).sliced(start, end - start))) {
                for (qsizetype i = start + 1; i < end; ++i)
                    breaks[i] = breaks[i] || (line[i - 1] == u' ' && IsRelationSign(line[i]));
            }
            start = end;
        }
    }

} // namespace

QString WithFormulasWhole(const QString& line, const std::function<bool(QStringView)>& fits)
{
    std::vector<bool> breaks = PartBreaks(line);
    if (fits)
        BreakWideParts(line, fits, breaks);
    QString held = line;
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (held[i] == u' ' && !breaks[i + 1])
            held[i] = noBreakSpace;
    }
    // Qt's own line breaking finds the rest: each place it would break at, other than the
    // parts' breaks, gets a joiner. A joiner may also keep Qt from breaking after a space a
    // little further on, so the space before each wanted break gets a zero-width space in
    // front, after which a line may always break, past the spaces that follow it.
    std::vector<bool> qtBreaks(held.size() + 1, false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, held);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < held.size();
         at = finder.toNextBoundary())
        qtBreaks[at] = true;
    QString shown;
    shown.reserve(held.size() + held.size() / 4);
    for (qsizetype i = 0; i < held.size(); ++i) {
        // Every wanted break follows a space; the line breaks after it, never before it.
        if (breaks[i + 1])
            shown += zeroWidthSpace;
        else if (qtBreaks[i] && !breaks[i])
            shown += wordJoiner;
        shown += held[i];
    }
    return shown;
}

QString AsWritten(QString shown)
{
    shown.remove(wordJoiner);
    shown.remove(zeroWidthSpace);
    shown.replace(noBreakSpace, u' ');
    return shown;
}

} // namespace quadratic
