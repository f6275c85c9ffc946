#pragma once

// How the window's texts look, shared with the start-up benchmark's bare window so that both
// ask for the same fonts and lay out the same help text.

#include <QFont>
#include <QString>
#include <QStringList>

namespace quadratic {

// The typeface the window was laid out for, which Linux desktops lack, then the sans-serif
// one the program's set-up installs, then any sans-serif at all.
inline QFont ControlFont(int pixelSize)
{
    QFont font;
    font.setFamilies({ QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans") });
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// The typeface of the steps, on the screen and on paper. The program's set-up installs it, and it
// has every sign the notebook writes: Cyrillic, √, ±, ≈, ✓, x₁, x². Named, it is the one every
// machine draws, and a PDF's text reads back as written: a symbol font that a machine picks by
// itself for ✓ may map it to the code of "3".
inline QFont StepsFont(int pixelSize)
{
    QFont font = ControlFont(pixelSize);
    font.setFamilies({ QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans") });
    return font;
}

// The help text. The "х" of "степени х", the first one of the fourth line and the one of
// "2х^2" are the Cyrillic letter, the others the Latin "x".
inline QString HelpText()
{
    return QStringList {
        QStringLiteral("Программа позволяет решать полные и неполные квадратные "),
        QStringLiteral("уравнения. Записывать уравнение нужно так, как это принято в "),
        QStringLiteral("математике. То есть по убыванию степени \u0445. "),
        QStringLiteral("\u0445 в квадрате записывается так - x^2. Пример записи уравнения : "),
        QStringLiteral("2\u0445^2-7x+9=0.Число знаков после запятой определяет точность "),
        QStringLiteral("вычислений."),
    }
        .join(QLatin1Char('\n'));
}

} // namespace quadratic
