#include "appearance.h"
#include "application.h"
#include "graph_layout.h"
#include "parabola_graph.h"
#include "parabola_painter.h"
#include "parabola_view.h"
#include "school_steps.h"
#include "solution_steps.h"
#include "step_line_breaks.h"
#include "steps_text.h"
#include "steps_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(quadratic::Parabola)

using namespace Qt::StringLiterals;
using quadratic::AsWritten;
using quadratic::GraphDescription;
using quadratic::GraphLayout;
using quadratic::GraphMarkPlace;
using quadratic::Parabola;
using quadratic::ParabolaView;
using quadratic::SolutionSteps;
using quadratic::TApplication;
using quadratic::TickLabel;
using quadratic::TParabolaGraph;
using quadratic::TStepsText;
using quadratic::TStepsWindow;
using quadratic::WithFormulasWhole;

namespace {

constexpr long double largest = std::numeric_limits<long double>::max();
constexpr long double smallest = std::numeric_limits<long double>::denorm_min();

// The graph's values for a·x² + b·x + c as the steps give them: the real roots ascending and
// the vertex.
Parabola ParabolaOf(long double a, long double b, long double c)
{
    Parabola parabola { a, b, c, {}, std::nullopt, std::nullopt, {}, {} };
    if (a == 0) {
        if (b != 0)
            parabola.roots = { -c / b };
        return parabola;
    }
    parabola.vertexX = -b / (2 * a);
    parabola.vertexY = c - b * b / (4 * a);
    const long double discriminant = b * b - 4 * a * c;
    if (discriminant == 0) {
        parabola.roots = { *parabola.vertexX };
    } else if (discriminant > 0) {
        // The root away from zero first, the other from the product of the roots, so that
        // neither loses its digits to a cancellation.
        const long double q = -(b + std::copysign(std::sqrt(discriminant), b)) / 2;
        parabola.roots = { q / a, c / q };
        std::sort(parabola.roots.begin(), parabola.roots.end());
    }
    return parabola;
}

QImage Render(const Parabola& parabola, QSize size, qreal ratio)
{
    TParabolaGraph graph;
    graph.resize(size);
    graph.setParabola(parabola, u"y = x²"_s, u","_s);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    graph.render(&image);
    return image;
}

bool Near(QRgb pixel, QRgb color, int tolerance = 40)
{
    return std::abs(qRed(pixel) - qRed(color)) <= tolerance
        && std::abs(qGreen(pixel) - qGreen(color)) <= tolerance
        && std::abs(qBlue(pixel) - qBlue(color)) <= tolerance;
}

// The centres of the separate patches of `color` in the picture, in its pixels.
std::vector<QPointF> Patches(const QImage& image, QRgb color)
{
    std::vector<QPointF> centres;
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[y * image.width() + x] || !Near(image.pixel(x, y), color))
                continue;
            QPointF sum;
            int count = 0;
            std::vector<QPoint> todo = { { x, y } };
            seen[y * image.width() + x] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                sum += p;
                ++count;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (!image.rect().contains(q) || seen[q.y() * image.width() + q.x()]
                            || !Near(image.pixel(q), color))
                            continue;
                        seen[q.y() * image.width() + q.x()] = true;
                        todo.push_back(q);
                    }
                }
            }
            centres.push_back(sum / count);
        }
    }
    return centres;
}

// The row of the x axis: the one with the most pixels in the axes' colour.
int AxisRow(const QImage& image)
{
    int best = 0, bestCount = -1;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += Near(image.pixel(x, y), quadratic::graphAxisColor, 30);
        if (count > bestCount) {
            best = y;
            bestCount = count;
        }
    }
    return best;
}

std::vector<QPoint> CurvePixels(const QImage& image)
{
    std::vector<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Near(image.pixel(x, y), quadratic::graphCurveColor))
                pixels.emplace_back(x, y);
        }
    }
    return pixels;
}

bool CurveWithin(const std::vector<QPoint>& curve, QPointF centre, qreal radius)
{
    return std::any_of(curve.begin(), curve.end(),
        [&](QPoint p) { return std::hypot(p.x() - centre.x(), p.y() - centre.y()) <= radius; });
}

// The steps of x² − 9x + 7 = 0 as a hand-made value: two of its lines, its graph and labels.
SolutionSteps X2Minus9XPlus7()
{
    SolutionSteps steps;
    steps.lines = { "D = b² − 4ac = (−9)² − 4·1·7 = 81 − 28 = 53", "D > 0: два корня" };
    steps.parabola = ParabolaOf(1, -9, 7);
    steps.parabola.rootLabels = { "≈ 0,86", "≈ 8,14" };
    steps.parabola.vertexLabel = "(4,5; −13,25)";
    steps.caption = "y = x² − 9x + 7";
    return steps;
}

// Clicks «Сохранить в PDF…» of `window` as the user whose home folder is `home`, with no
// folders of their own named elsewhere, and gives the dialog it opens.
QFileDialog* OpenSaveDialog(TStepsWindow& window, const QTemporaryDir& home)
{
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(u".config"_s).toLocal8Bit());
    QTest::mouseClick(window.findChild<QPushButton*>(u"savePdfButton"_s), Qt::LeftButton);
    qputenv("HOME", homeBefore);
    if (configBefore.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configBefore);
    return window.findChild<QFileDialog*>(u"savePdfDialog"_s);
}

// The graph of a school equation as the window shows it, 480 by 320 at `ratio`, or as the PDF
// draws it, at the width of the page's text with the page's font; with where everything went.
struct Picture {
    QImage image;
    GraphLayout layout;
    qreal ratio;
};

Picture PictureOf(const char* equation, int precision, bool page, qreal ratio)
{
    const quadratic::SchoolSteps school = quadratic::SolveSchoolSteps(equation, precision, ",");
    const QString caption = QString::fromStdString(school.steps.caption);
    const QSize size = page ? QSize(642, 428) : QSize(480, 320);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    if (page) {
        QPainter painter(&image);
        const GraphLayout layout = quadratic::PaintParabola(painter, QRectF(QPointF(), size),
            school.steps.parabola, caption, u","_s,
            { quadratic::ControlFont(12), Qt::black, QColor(0xd8, 0xd8, 0xd8) });
        return { image, layout, ratio };
    }
    TParabolaGraph graph;
    graph.resize(size);
    graph.setParabola(school.steps.parabola, caption, u","_s);
    graph.render(&image);
    return { image, graph.paintedLayout(), ratio };
}

// Whether the segment from `a` to `b` comes within `reach` of `rect`.
bool Touches(const QRectF& rect, QPointF a, QPointF b, qreal reach = 1)
{
    const QRectF near = rect.adjusted(-reach, -reach, reach, reach);
    for (int i = 0; i <= 200; ++i) {
        if (near.contains(a + (b - a) * (i / 200.0)))
            return true;
    }
    return false;
}

// The pixels of `rect` (in the picture's units) of the image.
template <typename Check> int CountPixels(const Picture& picture, const QRectF& rect, Check check)
{
    const QRect pixels = QRectF(rect.topLeft() * picture.ratio, rect.size() * picture.ratio)
                             .toAlignedRect()
                             .intersected(picture.image.rect());
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += check(picture.image.pixel(x, y));
    }
    return count;
}

bool Colourful(QRgb pixel)
{
    const int high = std::max({ qRed(pixel), qGreen(pixel), qBlue(pixel) });
    const int low = std::min({ qRed(pixel), qGreen(pixel), qBlue(pixel) });
    return high - low > 80;
}

bool MarkOnTheAxis(const GraphLayout& layout, const GraphMarkPlace& mark)
{
    return std::abs(mark.point.y() - layout.origin.y()) <= 1;
}

// Graphs whose marks sit on an axis, crowd each other or an asymptote, or are labelled at a
// precision that would round them, each in the window at 1× and 2× and on the page.
void AddGraphRows()
{
    QTest::addColumn<QByteArray>("equation");
    QTest::addColumn<int>("precision");
    QTest::addColumn<bool>("page");
    QTest::addColumn<qreal>("ratio");
    const struct {
        const char* equation;
        int precision;
    } rows[] = {
        { "(x-3)(x+3)=7", 2 }, // the y axis through the minus of (0; −16)
        { "1000x^2-1=0", 0 },
        { "x^2-x-1=0", 0 }, // (0,5; −1,25), ≈ 2 beside its point, not the tick 1,5
        { "x^2-9x+7=0", 0 },
        { "-x^2+4=0", 2 },
        { "x^2-2x+1=0", 2 },
        { "2x^2+4x=0", 2 },
        { "t^2-4=0", 2 },
        { "1/x+1/(x+2)=3/4", 2 },
        { "2/(x-2)-1/x=1", 0 },
        { "x^2/(x-3)=9/(x-3)", 2 }, // the hole (3; 6)
        { "x^3/(x^2-2)=2x/(x^2-2)", 2 }, // holes (±√2; ±√2)
        { "(x+3)/(x-1)+2/(x+1)=4/(x^2-1)", 0 }, // a root crowded between an axis and a pole
        { "x^3-4x=0", 2 },
        { "x^4-5x^2+4=0", 2 },
    };
    for (const auto& row : rows) {
        for (const qreal ratio : { 1.0, 2.0 }) {
            QTest::addRow("%s at %d, window %g×", row.equation, row.precision, ratio)
                << QByteArray(row.equation) << row.precision << false << ratio;
        }
        QTest::addRow("%s at %d, page", row.equation, row.precision)
            << QByteArray(row.equation) << row.precision << true << 2.0;
    }
}

} // namespace

class StepsWindowTests : public QObject {
    Q_OBJECT

private slots:
    void keepsTheHeaderExamplesTrue();

    void curvePassesThroughItsMarks_data();
    void curvePassesThroughItsMarks();
    void functionCurvesKeepTheirRootsHolesAndPoles_data();
    void functionCurvesKeepTheirRootsHolesAndPoles();
    void withoutRealRootsCurveStaysOnOneSide_data();
    void withoutRealRootsCurveStaysOnOneSide();
    void tickLabelsStayClearOfTheMarks_data();
    void tickLabelsStayClearOfTheMarks();
    void pointLabelsStayBesideTheirPointsOnTheFreeSide_data();
    void pointLabelsStayBesideTheirPointsOnTheFreeSide();
    void everyTickIsLabelledAndNoneStandsUnderAMark_data();
    void everyTickIsLabelledAndNoneStandsUnderAMark();
    void everyBranchOfAFractionShowsAPart_data();
    void everyBranchOfAFractionShowsAPart();
    void axesAreNamedInTheEquationsLetters();
    void extremeValuesGiveAFiniteView_data();
    void extremeValuesGiveAFiniteView();

    void startsWithTheHint();
    void showsTheStepsAndTheirGraph();
    void textCanBeSelectedAndCopied();
    void escapeCloses();
    void graphFollowsTheWindowSize();
    void opensWhereItCoversNoControl();
    void rowsStandOneUnderAnotherWhenNarrow();
    void wrapsOnlyBetweenTheParts();
    void showsNoCaret();
    void savesAPdfAndPrintsThroughTheirDialogs();
    void solvesTheEquationTypedIntoItsLine();
    void typedStepsOutliveTheMainWindowsHint();
    void savesTheTypedEquationsStepsAsShown();
    void solvesEquationsThatComeDownToQuadratic();
    void answerIsInViewWithoutScrolling_data();
    void answerIsInViewWithoutScrolling();
    void writesEverySignInTheStepsFont();
    void labelsTheVertexExactlyAtAnyPrecision();
};

void StepsWindowTests::keepsTheHeaderExamplesTrue()
{
    QCOMPARE(TickLabel(25, -1, u","_s), u"2,5"_s);
    QCOMPARE(TickLabel(-5, 0, u","_s), u"−5"_s);
    QCOMPARE(TickLabel(20, 5, u","_s), u"2000000"_s);
    QCOMPARE(TickLabel(15, -6, u"?"_s), u"0?000015"_s);
    QCOMPARE(TickLabel(123, 300, u","_s), u"1,23·10³⁰²"_s);
    QCOMPARE(TickLabel(0, 12, u","_s), u"0"_s);

    QCOMPARE(GraphDescription({ 1, -9, 7, { 0.86L, 8.14L }, 4.5L, -13.25L, { "≈ 0,86", "≈ 8,14" },
                 "(4,5; −13,25)" }),
        u"Парабола с вершиной (4,5; −13,25), корни ≈ 0,86 и ≈ 8,14"_s);
    QCOMPARE(GraphDescription({ 1, 0, 1, {}, 0.0L, 1.0L, {}, "(0; 1)" }),
        u"Парабола с вершиной (0; 1), действительных корней нет"_s);
    QCOMPARE(
        GraphDescription({ 0, 2, 3, { -1.5L }, {}, {}, { "−1.5" }, "" }), u"Прямая, корень −1.5"_s);
    Parabola fraction;
    fraction.numerator = { 3, 1 };
    fraction.denominator = { 1 };
    fraction.roots = { -3 };
    fraction.rootLabels = { "−3" };
    fraction.holes = { { 3, 6, "(3; 6)" } };
    QCOMPARE(GraphDescription(fraction), u"График функции, корень −3, выколотая точка (3; 6)"_s);

    // The header writes the word joiner as "⁀", the no-break space as "_" and the zero-width
    // space as "|".
    const auto marked = [](QString shown) {
        return shown.replace(QChar(0x2060), u'⁀')
            .replace(QChar::Nbsp, u'_')
            .replace(QChar(0x200B), u'|');
    };
    QCOMPARE(marked(WithFormulasWhole(u"x = 0 или x + 2 = 0"_s)), u"x_=_0| или| x_+_2_=_0"_s);
    QCOMPARE(marked(WithFormulasWhole(u"k = b/2 = −2, D₁ = 72"_s)), u"k_=_b/⁀2_=_−2,| D₁_=_72"_s);
    QCOMPARE(marked(WithFormulasWhole(u"D = 81 − 28 = 53"_s, [](QStringView) { return false; })),
        u"D| =_81_−_28| =_53"_s);
    QCOMPARE(AsWritten(WithFormulasWhole(u"k = b/2 = −2, D₁ = 72"_s)), u"k = b/2 = −2, D₁ = 72"_s);

    // The vertex (0; −16) on the y axis: not below it, where the axis runs, but below and to
    // the right, clear of the axis and its ticks.
    quadratic::LabelObstacles obstacles;
    obstacles.bounds = QRectF(0, 0, 400, 300);
    obstacles.lines = { QLineF(200, 0, 200, 300) };
    const QPointF vertex(200, 200);
    const QRectF label = quadratic::PlaceLabel(QSizeF(50, 14), vertex, 8,
        { Qt::AlignBottom, Qt::AlignBottom | Qt::AlignRight, Qt::AlignBottom | Qt::AlignLeft },
        obstacles);
    QVERIFY(label.left() > vertex.x() + 4);
    QVERIFY(label.top() > vertex.y());
    QCOMPARE(quadratic::Collisions(label, obstacles), 0);
    QCOMPARE(quadratic::LabelBeside(QSizeF(50, 14), vertex, 8, 2, Qt::AlignBottom),
        QRectF(175, 210, 50, 14));
    QCOMPARE(quadratic::Collisions(QRectF(175, 210, 50, 14), obstacles), 1);
}

void StepsWindowTests::curvePassesThroughItsMarks_data()
{
    QTest::addColumn<Parabola>("parabola");
    QTest::addColumn<int>("roots");
    QTest::addColumn<qreal>("ratio");
    const struct {
        const char* name;
        Parabola parabola;
        int roots;
    } cases[] = {
        { "x^2-9x+7=0", ParabolaOf(1, -9, 7), 2 },
        { "-x^2+4=0, opening downwards", ParabolaOf(-1, 0, 4), 2 },
        { "x^2-2x+1=0, a double root", ParabolaOf(1, -2, 1), 1 },
        { "x^2+5x=0, a root at the origin", ParabolaOf(1, 5, 0), 2 },
        { "roots 1000000 and 1000001, far from zero", ParabolaOf(1, -2000001, 1000001000000), 2 },
        { "1E-300x^2-1E-300=0", ParabolaOf(1E-300L, 0, -1E-300L), 2 },
        // y = 1E-4000·x² − 1E4000 reaches 1E12000 at the edges, far beyond the long double.
        { "roots ±1E4000", { 1E-4000L, 0, -1E4000L, { -1E4000L, 1E4000L }, 0.0L, -1E4000L, {}, {} },
            2 },
        { "0x^2+2x+3=0, a line", ParabolaOf(0, 2, 3), 1 },
    };
    for (const auto& row : cases) {
        for (const qreal ratio : { 1.0, 2.0 })
            QTest::addRow("%s at %g×", row.name, ratio) << row.parabola << row.roots << ratio;
    }
}

void StepsWindowTests::curvePassesThroughItsMarks()
{
    QFETCH(Parabola, parabola);
    QFETCH(int, roots);
    QFETCH(qreal, ratio);
    const QImage image = Render(parabola, QSize(480, 320), ratio);
    const std::vector<QPoint> curve = CurvePixels(image);
    const int axis = AxisRow(image);
    const qreal within = 1.5 * ratio;

    const std::vector<QPointF> rootMarks = Patches(image, quadratic::graphRootColor);
    QCOMPARE(static_cast<int>(rootMarks.size()), roots);
    for (const QPointF& mark : rootMarks) {
        QVERIFY2(std::abs(mark.y() - axis) <= within, "a root mark off the x axis");
        QVERIFY2(CurveWithin(curve, mark, within), "the curve misses a root mark");
    }
    const std::vector<QPointF> vertexMarks = Patches(image, quadratic::graphVertexColor);
    QCOMPARE(vertexMarks.size(), std::size_t(parabola.a != 0 ? 1 : 0));
    for (const QPointF& mark : vertexMarks)
        QVERIFY2(CurveWithin(curve, mark, within), "the curve misses the vertex mark");

    // Antialiased: the curve's edges blend into the background.
    int edges = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            edges += qBlue(pixel) > qRed(pixel) + 30 && !Near(pixel, quadratic::graphCurveColor);
        }
    }
    QVERIFY(edges > 0);
}

void StepsWindowTests::functionCurvesKeepTheirRootsHolesAndPoles_data()
{
    QTest::addColumn<Parabola>("graph");
    QTest::addColumn<qreal>("ratio");
    for (const char* text : { "x^2/(x-3)=9/(x-3)", "1/x+1/(x+2)=3/4", "x^4-5x^2+4=0", "x^3-4x=0",
             "(x+3)/(x-1)+2/(x+1)=4/(x^2-1)" }) {
        const quadratic::SchoolSteps school = quadratic::SolveSchoolSteps(text, 2, ",");
        QVERIFY(school.graph);
        for (const qreal ratio : { 1.0, 2.0 })
            QTest::addRow("%s at %g×", text, ratio) << school.steps.parabola << ratio;
    }
}

// The curve passes through every root mark on the axis; each point left out of the domain is
// an open circle, on the curve where it has a hole, on the axis where the curve runs off; and
// no piece of the curve is drawn across such a pole.
void StepsWindowTests::functionCurvesKeepTheirRootsHolesAndPoles()
{
    QFETCH(Parabola, graph);
    QFETCH(qreal, ratio);
    const QImage image = Render(graph, QSize(480, 320), ratio);
    const std::vector<QPoint> curve = CurvePixels(image);
    const int axis = AxisRow(image);
    const qreal within = 1.5 * ratio;

    const std::vector<QPointF> rootMarks = Patches(image, quadratic::graphRootColor);
    QCOMPARE(rootMarks.size(), graph.roots.size());
    for (const QPointF& mark : rootMarks) {
        QVERIFY2(std::abs(mark.y() - axis) <= within, "a root mark off the x axis");
        QVERIFY2(CurveWithin(curve, mark, within), "the curve misses a root mark");
    }
    QVERIFY(Patches(image, quadratic::graphVertexColor).empty());

    std::vector<QPointF> holeMarks = Patches(image, quadratic::graphHoleColor);
    QCOMPARE(holeMarks.size(), graph.holes.size());
    std::sort(holeMarks.begin(), holeMarks.end(),
        [](const QPointF& left, const QPointF& right) { return left.x() < right.x(); });
    for (std::size_t i = 0; i < holeMarks.size(); ++i) {
        const QPointF& mark = holeMarks[i];
        QVERIFY2(Near(image.pixel(mark.toPoint()), qRgb(255, 255, 255), 20), "a filled hole");
        if (graph.holes[i].y) {
            QVERIFY2(CurveWithin(curve, mark, 8 * ratio), "a hole away from the curve");
            continue;
        }
        QVERIFY2(std::abs(mark.y() - axis) <= within, "a pole's circle off the x axis");
        // A line joining the two sides of a pole would cross the rows near the axis right at it.
        const bool crossed = std::any_of(curve.begin(), curve.end(), [&](QPoint p) {
            const qreal height = std::abs(p.y() - axis);
            return std::abs(p.x() - mark.x()) <= 2 * ratio && height >= 10 * ratio
                && height <= 80 * ratio;
        });
        QVERIFY2(!crossed, "the curve is drawn across a pole");
    }
}

void StepsWindowTests::withoutRealRootsCurveStaysOnOneSide_data()
{
    QTest::addColumn<Parabola>("parabola");
    QTest::newRow("x^2+1=0, above") << ParabolaOf(1, 0, 1);
    QTest::newRow("-2x^2+x-3=0, below") << ParabolaOf(-2, 1, -3);
    QTest::newRow("x^2-2000000x+1000000000001=0, far to the right")
        << ParabolaOf(1, -2000000, 1000000000001);
}

void StepsWindowTests::withoutRealRootsCurveStaysOnOneSide()
{
    QFETCH(Parabola, parabola);
    const QImage image = Render(parabola, QSize(480, 320), 1);
    const std::vector<QPoint> curve = CurvePixels(image);
    const int axis = AxisRow(image);
    QVERIFY(!curve.empty());
    QVERIFY(Patches(image, quadratic::graphRootColor).empty());
    const bool above = parabola.a > 0;
    for (const QPoint& p : curve)
        QVERIFY2(above ? p.y() < axis - 2 : p.y() > axis + 2, "the curve reaches the x axis");

    // The vertex is the curve's extreme: nothing of the curve lies beyond its mark.
    const std::vector<QPointF> vertex = Patches(image, quadratic::graphVertexColor);
    QCOMPARE(vertex.size(), std::size_t(1));
    for (const QPoint& p : curve)
        QVERIFY(above ? p.y() <= vertex.front().y() + 2 : p.y() >= vertex.front().y() - 2);
}

void StepsWindowTests::tickLabelsStayClearOfTheMarks_data()
{
    QTest::addColumn<Parabola>("parabola");
    // The labels 1 and 8 would start a few pixels beside the rings.
    Parabola near = ParabolaOf(1, -9, 6.1875L);
    near.rootLabels = { "0,75", "8,25" };
    near.vertexLabel = "(4,5; −14,06)";
    QTest::newRow("x^2-9x+6,1875=0, roots a quarter from the ticks 1 and 8") << near;
    Parabola on = ParabolaOf(2, 4, 0);
    on.rootLabels = { "−2", "0" };
    on.vertexLabel = "(−1; −2)";
    QTest::newRow("2x^2+4x=0, roots on the ticks −2 and 0") << on;
}

void StepsWindowTests::tickLabelsStayClearOfTheMarks()
{
    QFETCH(Parabola, parabola);
    const QImage image = Render(parabola, QSize(480, 320), 1);
    const int axis = AxisRow(image);
    const std::vector<QPointF> marks = Patches(image, quadratic::graphRootColor);
    QCOMPARE(marks.size(), std::size_t(2));
    // Under each root mark, where the tick labels run, no text: no black pixel (the axes are dark
    // grey, the curve blue).
    for (const QPointF& mark : marks) {
        for (int y = axis + 5; y < axis + 24; ++y) {
            for (int x = int(mark.x()) - 8; x <= int(mark.x()) + 8; ++x) {
                const QRgb pixel = image.pixel(x, y);
                QVERIFY2(qRed(pixel) > 40 || qGreen(pixel) > 40 || qBlue(pixel) > 40,
                    qPrintable(
                        u"text at %1,%2 under the mark at %3"_s.arg(x).arg(y).arg(mark.x())));
            }
        }
    }
}

void StepsWindowTests::pointLabelsStayBesideTheirPointsOnTheFreeSide_data() { AddGraphRows(); }

// Every label of a point stands beside it, where no axis, asymptote, curve, other mark or other
// label runs: in the layout, and in the picture no pixel of the curve or of a mark inside it.
void StepsWindowTests::pointLabelsStayBesideTheirPointsOnTheFreeSide()
{
    QFETCH(QByteArray, equation);
    QFETCH(int, precision);
    QFETCH(bool, page);
    QFETCH(qreal, ratio);
    const Picture picture = PictureOf(equation.constData(), precision, page, ratio);
    const GraphLayout& layout = picture.layout;
    QVERIFY(!layout.marks.empty());
    // The marks are where the picture has them.
    for (const GraphMarkPlace& mark : layout.marks) {
        const QPoint ring = ((mark.point + QPointF(mark.radius, 0)) * ratio).toPoint();
        QVERIFY2(CountPixels(picture, QRectF(ring / ratio - QPointF(1, 1), QSizeF(2, 2)),
                     [&](QRgb pixel) { return Near(pixel, mark.color, 60); })
                > 0,
            "the layout is not the picture's");
    }
    std::vector<QLineF> lines
        = { QLineF(QPointF(layout.plot.left(), layout.origin.y()), layout.xTip),
              QLineF(QPointF(layout.origin.x(), layout.plot.bottom()), layout.yTip) };
    for (const qreal pole : layout.poles)
        lines.emplace_back(pole, layout.plot.top(), pole, layout.plot.bottom());
    int labelled = 0;
    for (const GraphMarkPlace& mark : layout.marks) {
        const QRectF& label = mark.label.rect;
        if (mark.label.text.isEmpty())
            continue;
        ++labelled;
        const QByteArray name = mark.label.text.toUtf8();
        QVERIFY2(layout.labels.adjusted(-0.5, -0.5, 0.5, 0.5).contains(label), name);
        for (const QLineF& line : lines)
            QVERIFY2(!Touches(label, line.p1(), line.p2()), "an axis or asymptote: " + name);
        for (const QPolygonF& piece : layout.curve) {
            for (qsizetype i = 0; i + 1 < piece.size(); ++i) {
                if (layout.plot.contains(piece[i]) || layout.plot.contains(piece[i + 1]))
                    QVERIFY2(!Touches(label, piece[i], piece[i + 1]), "the curve: " + name);
            }
        }
        for (const GraphMarkPlace& other : layout.marks) {
            const qreal dx
                = other.point.x() - std::clamp(other.point.x(), label.left(), label.right());
            const qreal dy
                = other.point.y() - std::clamp(other.point.y(), label.top(), label.bottom());
            QVERIFY2(std::hypot(dx, dy) > other.radius, "a mark: " + name);
            if (&other != &mark && !other.label.text.isEmpty())
                QVERIFY2(!label.intersects(other.label.rect), "another label: " + name);
        }
        QVERIFY2(!label.intersects(layout.xLetter.rect) && !label.intersects(layout.yLetter.rect)
                && !label.intersects(layout.caption.rect),
            "a letter or the caption: " + name);
        // Beside its point, or joined to it where a crowd of lines left it no room there.
        const qreal dx = mark.point.x() - std::clamp(mark.point.x(), label.left(), label.right());
        const qreal dy = mark.point.y() - std::clamp(mark.point.y(), label.top(), label.bottom());
        QVERIFY2(std::hypot(dx, dy) <= mark.radius + 20 || !mark.leader.isNull(), name);
        // Nothing coloured inside it: no curve, no ring, in the picture.
        QCOMPARE(CountPixels(picture, label, Colourful), 0);
        // And its text is there.
        QVERIFY2(
            CountPixels(picture, label, [](QRgb pixel) { return qGray(pixel) < 100; }) > 0, name);
    }
    QVERIFY(labelled > 0);
}

void StepsWindowTests::everyTickIsLabelledAndNoneStandsUnderAMark_data() { AddGraphRows(); }

// A tick stands only with its label, never under a root's, a vertex's or a pole's ring, and no
// tick label runs into a mark, its label, an axis, an asymptote or the curve.
void StepsWindowTests::everyTickIsLabelledAndNoneStandsUnderAMark()
{
    QFETCH(QByteArray, equation);
    QFETCH(int, precision);
    QFETCH(bool, page);
    QFETCH(qreal, ratio);
    const Picture picture = PictureOf(equation.constData(), precision, page, ratio);
    const GraphLayout& layout = picture.layout;
    QVERIFY(layout.xTicks.size() >= 2);
    QVERIFY(!layout.yTicks.empty());
    for (const auto* ticks : { &layout.xTicks, &layout.yTicks }) {
        for (const quadratic::GraphTickPlace& tick : *ticks) {
            const QByteArray name = tick.label.text.toUtf8();
            QVERIFY2(!tick.label.text.isEmpty(), "a tick without its label");
            QVERIFY2(
                CountPixels(picture, tick.label.rect, [](QRgb pixel) { return qGray(pixel) < 100; })
                    > 0,
                "a label not drawn: " + name);
            QCOMPARE(CountPixels(picture, tick.label.rect, Colourful), 0);
            for (const GraphMarkPlace& mark : layout.marks) {
                QVERIFY2(QLineF(tick.point, mark.point).length() > mark.radius + 2,
                    "a tick under a mark: " + name);
                if (!mark.label.text.isEmpty())
                    QVERIFY2(!tick.label.rect.intersects(mark.label.rect), name);
            }
        }
    }
    // In the picture, the ticks of the x axis stand out across it: each is one of the layout's,
    // and none is inside a ring on the axis.
    const qreal axis = layout.origin.y() * ratio;
    const auto axisColoured = [&](int x, qreal offset) {
        const int y = static_cast<int>(std::floor(axis + offset * ratio));
        return Near(picture.image.pixel(x, y), quadratic::graphAxisColor, 30);
    };
    std::vector<qreal> found;
    for (int x = 0; x < picture.image.width(); ++x) {
        const qreal at = x / ratio;
        // Not the arrow, which stands out across the axis as well.
        if (at > layout.plot.right() + 1)
            break;
        const bool onALine = std::abs(at - layout.origin.x()) < 2
            || std::any_of(layout.poles.begin(), layout.poles.end(),
                [&](qreal pole) { return std::abs(at - pole) < 2; });
        if (onALine || !axisColoured(x, -2) || !axisColoured(x, 2))
            continue;
        if (found.empty() || at - found.back() > 2)
            found.push_back(at);
    }
    QVERIFY(found.size() >= 2);
    for (const qreal x : found) {
        QVERIFY2(std::any_of(layout.xTicks.begin(), layout.xTicks.end(),
                     [&](const quadratic::GraphTickPlace& tick) {
                         return std::abs(tick.point.x() - x) <= 2;
                     }),
            qPrintable(u"a tick without a label at %1"_s.arg(x)));
        for (const GraphMarkPlace& mark : layout.marks) {
            if (MarkOnTheAxis(layout, mark))
                QVERIFY2(std::abs(mark.point.x() - x) > mark.radius, "a tick under a ring");
        }
    }
}

void StepsWindowTests::everyBranchOfAFractionShowsAPart_data()
{
    QTest::addColumn<QByteArray>("equation");
    QTest::addColumn<bool>("page");
    for (const char* equation : { "1/x+1/(x+2)=3/4", "2/(x-2)-1/x=1",
             "(x+3)/(x-1)+2/(x+1)=4/(x^2-1)", "1/x=x-1", "x/(x-3)+1/x=2" }) {
        QTest::addRow("%s, window", equation) << QByteArray(equation) << false;
        QTest::addRow("%s, page", equation) << QByteArray(equation) << true;
    }
}

// Between each two poles and beyond the outer ones, the picture shows a piece of the curve:
// a fifth of the plot's height of it, or half the width there is for it; and beyond the outer
// poles there is room for a piece, a sixth of the plot's width or more.
void StepsWindowTests::everyBranchOfAFractionShowsAPart()
{
    QFETCH(QByteArray, equation);
    QFETCH(bool, page);
    const Picture picture = PictureOf(equation.constData(), 2, page, 1);
    const GraphLayout& layout = picture.layout;
    QVERIFY(!layout.poles.empty());
    std::vector<qreal> ends = { layout.plot.left() };
    ends.insert(ends.end(), layout.poles.begin(), layout.poles.end());
    ends.push_back(layout.plot.right());
    std::sort(ends.begin(), ends.end());
    const std::vector<QPoint> curve = CurvePixels(picture.image);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const QString name = u"the branch from %1 to %2"_s.arg(ends[i]).arg(ends[i + 1]);
        const bool outer = i == 0 || i + 2 == ends.size();
        if (outer) {
            QVERIFY2(ends[i + 1] - ends[i] >= layout.plot.width() / 6, qPrintable(name));
        }
        int left = picture.image.width(), right = -1, top = picture.image.height(), bottom = -1;
        for (const QPoint& p : curve) {
            if (p.x() <= ends[i] + 3 || p.x() >= ends[i + 1] - 3 || !layout.plot.contains(p))
                continue;
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        QVERIFY2(right >= 0, qPrintable(name + u": nothing of it"_s));
        const bool tall = bottom - top >= layout.plot.height() / 5;
        const bool wide = right - left >= (ends[i + 1] - ends[i] - 6) / 2;
        QVERIFY2(
            tall || wide, qPrintable(name + u": %1 by %2"_s.arg(right - left).arg(bottom - top)));
    }
}

// The x axis takes the unknown's letter and the caption is written in it; with y the unknown,
// the other axis is its function's, f(y).
void StepsWindowTests::axesAreNamedInTheEquationsLetters()
{
    const struct {
        const char* equation;
        QString letter, valueName, caption;
    } cases[] = {
        { "t^2-4=0", u"t"_s, u"y"_s, u"y = t² − 4"_s },
        { "y^2=9", u"y"_s, u"f(y)"_s, u"f(y) = y² − 9"_s },
        { "1/a+1/(a+2)=3/4", u"a"_s, u"y"_s, u"y = 1/a + 1/(a + 2) − 3/4"_s },
        { "x^2-9x+7=0", u"x"_s, u"y"_s, u"y = x² − 9x + 7"_s },
    };
    for (const auto& c : cases) {
        for (const bool page : { false, true }) {
            const Picture picture = PictureOf(c.equation, 2, page, 1);
            // An asymptote is named in the letter too: a = −2, a = 0.
            for (const GraphMarkPlace& mark : picture.layout.marks) {
                if (mark.label.text.contains(u" = "_s))
                    QVERIFY2(mark.label.text.startsWith(c.letter + u" = "_s),
                        qPrintable(mark.label.text));
            }
            QCOMPARE(picture.layout.xLetter.text, c.letter);
            QCOMPARE(picture.layout.yLetter.text, c.valueName);
            QCOMPARE(picture.layout.caption.text, c.caption);
            for (const auto* text :
                { &picture.layout.xLetter, &picture.layout.yLetter, &picture.layout.caption }) {
                QVERIFY2(
                    CountPixels(picture, text->rect, [](QRgb pixel) { return qGray(pixel) < 100; })
                        > 0,
                    c.equation);
            }
        }
    }
}

void StepsWindowTests::extremeValuesGiveAFiniteView_data()
{
    QTest::addColumn<Parabola>("parabola");
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    QTest::newRow("largest a and c, no roots") << ParabolaOf(largest, 0, largest);
    QTest::newRow("smallest a, roots at the largest")
        << Parabola { smallest, 0, -largest, { -largest, largest }, 0.0L, -largest, {}, {} };
    QTest::newRow("a line with the smallest slope")
        << Parabola { 0, smallest, largest, { -largest }, std::nullopt, std::nullopt, {}, {} };
    QTest::newRow("a root 1E-4900 and one saturated")
        << Parabola { 1E-4900L, 1E4900L, 1, { -largest, -1E-4900L }, -largest, -largest, {}, {} };
    QTest::newRow("roots that differ in the last bit")
        << Parabola { 1, 0, 0, { 1E300L, std::nextafter(1E300L, largest) }, 1E300L, 0.0L, {}, {} };
    QTest::newRow("a double root at 1E300") << ParabolaOf(1, -2E300L, 1E600L);
    QTest::newRow("roots one subnormal step apart")
        << Parabola { 1, 0, 0, { 0, smallest }, 0.0L, 0.0L, {}, {} };
    QTest::newRow("no vertex given, its x beyond the range")
        << Parabola { 1E-4000L, 1E4000L, 1E4000L, {}, std::nullopt, std::nullopt, {}, {} };
    QTest::newRow("a saturated to zero with two roots")
        << Parabola { 0, 1, -1, { 1, largest }, std::nullopt, std::nullopt, {}, {} };
    QTest::newRow("a constant") << ParabolaOf(0, 0, 5);
    QTest::newRow("all zero") << ParabolaOf(0, 0, 0);
    QTest::newRow("inf and nan, never given but never drawn")
        << Parabola { inf, nan, -inf, { nan, inf }, nan, inf, {}, {} };
}

void StepsWindowTests::extremeValuesGiveAFiniteView()
{
    QFETCH(Parabola, parabola);
    const ParabolaView view(parabola, u","_s, 5, 5);
    const auto inside = [](double v) { return std::isfinite(v) && v >= 0 && v <= 1; };
    for (const auto* ticks : { &view.xTicks(), &view.yTicks() }) {
        QVERIFY(ticks->size() >= 2);
        for (std::size_t i = 0; i < ticks->size(); ++i) {
            const auto& tick = (*ticks)[i];
            QVERIFY2(inside(tick.position), qPrintable(tick.label));
            QVERIFY2(!tick.label.contains(u"inf"_s, Qt::CaseInsensitive)
                    && !tick.label.contains(u"nan"_s, Qt::CaseInsensitive),
                qPrintable(tick.label));
            if (i > 0) {
                QVERIFY(tick.position > (*ticks)[i - 1].position);
                QVERIFY(tick.label != (*ticks)[i - 1].label);
            }
        }
    }
    QVERIFY(inside(view.xAxis()));
    for (int i = 0; i <= 100; ++i)
        QVERIFY(std::isfinite(view.curveAt(i / 100.0)));
    for (const auto& mark : view.roots())
        QVERIFY2(inside(mark.x) && inside(mark.y), qPrintable(mark.label));
    if (view.vertex())
        QVERIFY(inside(view.vertex()->x) && inside(view.vertex()->y));

    const QImage image = Render(parabola, QSize(480, 320), 1);
    QVERIFY(CurvePixels(image).size() > 100);
    const QString description = GraphDescription(parabola);
    QVERIFY2(!description.contains(u"inf"_s, Qt::CaseInsensitive)
            && !description.contains(u"nan"_s, Qt::CaseInsensitive),
        qPrintable(description));
}

void StepsWindowTests::startsWithTheHint()
{
    TStepsWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), u"Ход решения"_s);
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(&window), u"Ход решения"_s);
    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    QCOMPARE(name(text), u"Шаги решения"_s);
    QCOMPARE(text->text(),
        u"Нажмите «Решить» в главном окне или наберите уравнение в строке «Уравнение», например "
        u"(x − 3)(x + 3) = 7, и нажмите Enter."_s);
    QVERIFY(!window.findChild<TParabolaGraph*>(u"StepsGraph"_s)->isVisible());
    // Nothing to print yet.
    QVERIFY(!window.findChild<QPushButton*>(u"printButton"_s)->isEnabled());
    QVERIFY(!window.findChild<QPushButton*>(u"savePdfButton"_s)->isEnabled());
}

void StepsWindowTests::showsTheStepsAndTheirGraph()
{
    TStepsWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showSteps(u"x^2-9x+7=0"_s, X2Minus9XPlus7(), u";"_s);

    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    QCOMPARE(text->text(), u"D = b² − 4ac = (−9)² − 4·1·7 = 81 − 28 = 53\nD > 0: два корня"_s);
    auto* graph = window.findChild<TParabolaGraph*>(u"StepsGraph"_s);
    QVERIFY(graph->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Description),
        u"Парабола с вершиной (4,5; −13,25), корни ≈ 0,86 и ≈ 8,14"_s);
    QVERIFY(window.findChild<QPushButton*>(u"printButton"_s)->isEnabled());
    QVERIFY(window.findChild<QPushButton*>(u"savePdfButton"_s)->isEnabled());

    window.showHint();
    QVERIFY(!graph->isVisible());
    QCOMPARE(
        QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Description), QString());
    QVERIFY(!text->text().contains(u'\n'));
    QVERIFY(!window.findChild<QPushButton*>(u"printButton"_s)->isEnabled());
}

void StepsWindowTests::textCanBeSelectedAndCopied()
{
    TStepsWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    SolutionSteps steps;
    steps.lines = { "x₁ = (9 + √53)/2 ≈ 8,14", "x₂ = (9 − √53)/2 ≈ 0,86" };
    steps.parabola = ParabolaOf(1, -9, 7);
    window.showSteps(u"x^2-9x+7=0"_s, steps, u","_s);

    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
        u"x₁ = (9 + √53)/2 ≈ 8,14\nx₂ = (9 − √53)/2 ≈ 0,86"_s);
    // Read-only: typing changes nothing.
    QTest::keyClicks(text, u"abc"_s);
    QCOMPARE(text->text(), u"x₁ = (9 + √53)/2 ≈ 8,14\nx₂ = (9 − √53)/2 ≈ 0,86"_s);
}

void StepsWindowTests::escapeCloses()
{
    TStepsWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(window.isVisible());
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void StepsWindowTests::graphFollowsTheWindowSize()
{
    TStepsWindow window;
    SolutionSteps steps;
    steps.parabola = ParabolaOf(1, -9, 7);
    window.showSteps(u"x^2-9x+7=0"_s, steps, u","_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* graph = window.findChild<TParabolaGraph*>(u"StepsGraph"_s);
    for (const QSize size : { QSize(400, 500), QSize(900, 800) }) {
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        QVERIFY(graph->width() > size.width() - 40);
        // The curve spans the plot from edge to edge, whatever its width.
        const QImage image = graph->grab().toImage();
        int left = image.width(), right = 0;
        for (const QPoint& p : CurvePixels(image)) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
        }
        QVERIFY2(right - left > image.width() * 0.9, qPrintable(QString::number(right - left)));
    }
}

void StepsWindowTests::opensWhereItCoversNoControl()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QRect main;
        const char* side;
    } cases[] = {
        { "room on the right", { screen.left() + 20, screen.top() + 40, 300, 200 }, "right" },
        { "against the right edge", { screen.right() - 320, screen.top() + 50, 300, 200 }, "left" },
        { "as wide as the screen, at its top", { screen.left(), screen.top(), screen.width(), 200 },
            "below" },
        // As at 200 % on a small screen: the rows stand one under another, to fit beside it.
        { "leaving a narrow strip on the left",
            { screen.left() + 192, screen.top() + 114, 537, screen.height() - 200 }, "left" },
        // Room only for a strip lower than the window can be: on the screen all the same.
        { "leaving a strip at the bottom",
            { screen.left(), screen.top(), screen.width(), screen.height() - 80 }, "" },
    };
    for (const auto& row : cases) {
        QWidget main;
        main.setGeometry(row.main);
        TStepsWindow window(&main);
        window.resize(300, 300);
        window.placeBeside(main);
        const QRect steps = window.frameGeometry();
        const QRect frame = main.frameGeometry();
        QVERIFY2(screen.contains(steps), row.name);
        const QString side = QString::fromLatin1(row.side);
        if (side.isEmpty())
            continue;
        QVERIFY2(!steps.intersects(frame), row.name);
        if (side == u"right"_s)
            QVERIFY2(steps.left() > frame.right() && steps.top() == frame.top(), row.name);
        else if (side == u"left"_s)
            QVERIFY2(steps.right() < frame.left() && steps.top() == frame.top(), row.name);
        else
            QVERIFY2(steps.top() > frame.bottom() && steps.left() == frame.left(), row.name);
    }

    // Larger than the screen, as at a high scale on a small one, it shrinks to fit.
    QWidget main;
    main.setGeometry(screen.right() - 320, screen.top() + 50, 300, 200);
    TStepsWindow window(&main);
    window.resize(screen.size() * 2);
    window.placeBeside(main);
    QVERIFY(screen.contains(window.geometry()));
    QVERIFY(!window.frameGeometry().intersects(main.frameGeometry()));
}

// Side by side at the size it opens with; one under another at its narrowest, where every
// control is still whole and none lies over another.
void StepsWindowTests::rowsStandOneUnderAnotherWhenNarrow()
{
    TStepsWindow window;
    window.showSteps(u"x^2-9x+7=0"_s, X2Minus9XPlus7(), u","_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<QWidget*> controls { window.findChild<QLineEdit*>(u"schoolEquation"_s) };
    for (const char* name :
        { "schoolSolveButton", "toMainWindowButton", "printButton", "savePdfButton" })
        controls << window.findChild<QPushButton*>(QLatin1StringView(name));
    const auto sideBySide = [&](int i, int j) {
        const QRect a = controls[i]->geometry(), b = controls[j]->geometry();
        return a.top() <= b.bottom() && b.top() <= a.bottom() && a.right() < b.left();
    };
    const auto under = [&](int i, int j) {
        return controls[j]->geometry().top() > controls[i]->geometry().bottom();
    };

    QTRY_VERIFY(sideBySide(0, 1));
    QVERIFY(sideBySide(2, 3) && sideBySide(3, 4));

    window.resize(window.minimumSize());
    QTRY_VERIFY(under(0, 1));
    QVERIFY(under(2, 3) && under(3, 4));
    for (int i = 0; i < controls.size(); ++i) {
        const QRect shown = controls[i]->geometry();
        QVERIFY2(window.rect().contains(shown), qPrintable(controls[i]->objectName()));
        QVERIFY2(shown.width() >= controls[i]->minimumSizeHint().width(),
            qPrintable(controls[i]->objectName()));
        for (int j = 0; j < i; ++j)
            QVERIFY(!shown.intersects(controls[j]->geometry()));
    }
}

void StepsWindowTests::wrapsOnlyBetweenTheParts()
{
    TStepsWindow window;
    SolutionSteps steps = X2Minus9XPlus7();
    steps.lines = { "x₁,₂ = (6 ± 2√6)/6 = (3 ± √6)/3",
        "k = b/2 = −2, D₁ = k² − ac = 4 + 68 = 72, x = (2 ± √72)/1 = 2 ± 6√2",
        "2x(x + 2) = 0, x = 0 или x + 2 = 0, x₁ = 0, x₂ = −2",
        "В окне x2=2: окно округляет половину к чётной цифре",
        "x₁ + x₂ = (9 + √53)/2 + (9 − √53)/2 = 9 = −b/a ✓" };
    window.showSteps(u"x^2-4x-68=0"_s, steps, u","_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    int wrapped = 0, chained = 0;
    for (const int width : { 340, 400, 480 }) {
        window.resize(width, 700);
        QTRY_COMPARE(window.width(), width);
        QCoreApplication::processEvents();
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            const QString shown = block.text();
            QTextLayout* layout = block.layout();
            for (int i = 1; i < layout->lineCount(); ++i) {
                const int start = layout->lineAt(i).textStart();
                ++wrapped;
                // After a plain space: between two parts, or in a formula wider than the pane,
                // before its sign of relation, never in the middle of a term.
                QVERIFY2(shown[start - 1] == u' ' && shown[start - 2] == QChar(0x200B),
                    qPrintable(
                        u"%1: «%2» | «%3»"_s.arg(width).arg(shown.left(start), shown.mid(start))));
                chained += u"=≈"_s.contains(shown[start]);
            }
        }
    }
    QVERIFY(wrapped > 0);
    // The last line is one formula wider than the narrowest pane.
    QVERIFY(chained > 0);
    QCOMPARE(text->text(),
        QString::fromStdString(steps.lines[0] + "\n" + steps.lines[1] + "\n" + steps.lines[2] + "\n"
            + steps.lines[3] + "\n" + steps.lines[4]));
}

void StepsWindowTests::showsNoCaret()
{
    TStepsWindow window;
    window.showSteps(u"x^2-9x+7=0"_s, X2Minus9XPlus7(), u","_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    text->clearFocus();
    const QImage unfocused = text->viewport()->grab().toImage();
    // A click puts the text cursor at the start of the first line, where a caret would blink.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(2, 4));
    QVERIFY(text->hasFocus());
    QCOMPARE(text->viewport()->grab().toImage(), unfocused);
}

void StepsWindowTests::savesAPdfAndPrintsThroughTheirDialogs()
{
    QList<QString> errors;
    TApplication::instance()->setErrorBoxHook(
        [&](const QString&, const QString& message) { errors << message; });
    TStepsWindow window;
    window.showSteps(u"x^2-9x+7=0"_s, X2Minus9XPlus7(), u","_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // «Сохранить в PDF…» asks for the file's name, offering one in the user's documents, and
    // writes the steps there.
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkdir(u"Documents"_s));
    QFileDialog* files = OpenSaveDialog(window, home);
    QVERIFY(files);
    QTRY_VERIFY(files->isVisible());
    QCOMPARE(files->directory().absolutePath(), QDir(home.filePath(u"Documents"_s)).absolutePath());
    auto* buttons = files->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    // The dialog speaks Russian as the rest of the program does, its buttons and the columns of
    // its list of files.
    QTRY_COMPARE(buttons->button(QDialogButtonBox::Save)->text(), u"&Сохранить"_s);
    auto* list = files->findChild<QTreeView*>(u"treeView"_s);
    QVERIFY(list);
    QStringList columns;
    for (int i = 0; i < list->header()->count(); ++i)
        columns << list->model()->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(columns, QStringList({ u"Имя"_s, u"Размер"_s, u"Тип"_s, u"Дата изменения"_s }));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    const QString path = home.filePath(u"Documents/Ход решения.pdf"_s);
    QTRY_VERIFY(QFileInfo::exists(path));
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, { u"-enc"_s, u"UTF-8"_s, path, u"-"_s });
    QVERIFY(pdftotext.waitForFinished());
    const QString pdfText
        = QString::fromUtf8(pdftotext.readAllStandardOutput()).replace(QChar::Nbsp, u' ');
    // The title writes the equation as the lines do.
    QVERIFY2(pdfText.startsWith(u"x² − 9x + 7 = 0\n"_s), qPrintable(pdfText));
    QVERIFY2(
        pdfText.contains(u"D = b² − 4ac = (−9)² − 4·1·7 = 81 − 28 = 53"_s), qPrintable(pdfText));
    QVERIFY2(pdfText.contains(u"y = x² − 9x + 7"_s), qPrintable(pdfText));

    // Without a documents folder, the home folder.
    QTRY_VERIFY(!window.findChild<QFileDialog*>(u"savePdfDialog"_s));
    QTemporaryDir bare;
    QFileDialog* inHome = OpenSaveDialog(window, bare);
    QVERIFY(inHome);
    QCOMPARE(inHome->directory().absolutePath(), QDir(bare.path()).absolutePath());
    inHome->reject();
    QTRY_VERIFY(!window.findChild<QFileDialog*>(u"savePdfDialog"_s));

    // A file that cannot be written is a Russian message in the error box.
    QTest::mouseClick(window.findChild<QPushButton*>(u"savePdfButton"_s), Qt::LeftButton);
    auto* again = window.findChild<QFileDialog*>(u"savePdfDialog"_s);
    QVERIFY(again);
    const QString unwritable = home.filePath(u"missing/steps.pdf"_s);
    emit again->fileSelected(unwritable);
    QCOMPARE(
        errors, QList<QString>({ u"Не удалось записать PDF в файл «"_s + unwritable + u"»."_s }));
    again->reject();

    // «Печать…» opens the print dialog; cancelled, it prints nothing and leaves the window.
    QTest::mouseClick(window.findChild<QPushButton*>(u"printButton"_s), Qt::LeftButton);
    auto* print = window.findChild<QPrintDialog*>(u"printDialog"_s);
    QVERIFY(print);
    QTRY_VERIFY(print->isVisible());
    QTest::keyClick(print, Qt::Key_Escape);
    QTRY_VERIFY(!window.findChild<QPrintDialog*>(u"printDialog"_s));
    QVERIFY(window.isVisible());
    TApplication::instance()->setErrorBoxHook({});
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    StepsWindowTests tests;
    return QTest::qExec(&tests, argc, argv);
}

namespace {

QString SchoolText(const char* text, int precision)
{
    QStringList lines;
    for (const std::string& line : quadratic::SolveSchoolSteps(text, precision, ",").steps.lines)
        lines << QString::fromStdString(line);
    return lines.join(u'\n');
}

// Shows `window` as the main window leaves it, at 2 digits with the decimal comma, and gives
// its equation line; nothing when it is not active.
QLineEdit* ShowForTyping(TStepsWindow& window)
{
    window.setFormat(2, ",");
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return nullptr;
    return window.findChild<QLineEdit*>(u"schoolEquation"_s);
}

// Types `text` over whatever the equation line holds, as a user does after a click into it.
void TypeOver(QLineEdit* line, const QString& text)
{
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, text);
}

// Whether the answer of the steps (the last line that starts with «Ответ», or the last line)
// reads without scrolling: pinned whole under the pane, or in the pane's view from its start to
// its end.
bool AnswerInView(const TStepsText& text)
{
    const QStringList lines = text.text().split(u'\n');
    const auto answer = std::find_if(lines.rbegin(), lines.rend(),
        [](const QString& line) { return line.startsWith(u"Ответ"_s); });
    const qsizetype number
        = answer == lines.rend() ? lines.size() - 1 : std::distance(answer, lines.rend()) - 1;
    const auto* pinned = text.findChild<QLabel*>(u"StepsAnswer"_s);
    if (pinned->isVisible()) {
        return AsWritten(pinned->text()) == lines[number]
            && text.rect().contains(pinned->geometry())
            && pinned->height() >= pinned->heightForWidth(pinned->width());
    }
    const QTextBlock block = text.document()->findBlockByNumber(static_cast<int>(number));
    QTextCursor start(block);
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect view = text.viewport()->rect();
    return view.contains(text.cursorRect(start)) && view.contains(text.cursorRect(end));
}

// Saves what `window` shows through «Сохранить в PDF…» into `directory` and reads the text back.
QString SavedPdfText(TStepsWindow& window, const QTemporaryDir& directory, const QString& name)
{
    QFileDialog* files = OpenSaveDialog(window, directory);
    if (!files)
        return {};
    const QString path = directory.filePath(name);
    emit files->fileSelected(path);
    files->reject();
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, { u"-enc"_s, u"UTF-8"_s, path, u"-"_s });
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).replace(QChar::Nbsp, u' ');
}

} // namespace

void StepsWindowTests::solvesTheEquationTypedIntoItsLine()
{
    TStepsWindow window;
    QLineEdit* line = ShowForTyping(window);
    QVERIFY(line);
    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    auto* graph = window.findChild<TParabolaGraph*>(u"StepsGraph"_s);
    auto* toMainWindow = window.findChild<QPushButton*>(u"toMainWindowButton"_s);
    QSignalSpy handed(&window, &TStepsWindow::toMainWindow);
    QVERIFY(!toMainWindow->isEnabled());

    // Enter in the line.
    TypeOver(line, u"(x-3)(x+3)=7"_s);
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(text->text(), SchoolText("(x-3)(x+3)=7", 2));
    QVERIFY(graph->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Description),
        u"Парабола с вершиной (0; −16), корни −4 и 4"_s);
    QVERIFY(window.findChild<QPushButton*>(u"printButton"_s)->isEnabled());
    QVERIFY(toMainWindow->isEnabled());
    QTest::mouseClick(toMainWindow, Qt::LeftButton);
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.at(0).at(0).toString(), u"x^2-16=0"_s);

    // A refused text, through the button «Решить»: the reader's message, no graph, nothing
    // for the main window.
    TypeOver(line, u"x^2+#=0"_s);
    QTest::mouseClick(window.findChild<QPushButton*>(u"schoolSolveButton"_s), Qt::LeftButton);
    QCOMPARE(text->text(), u"Запись не принята: непонятный знак «#» (5-й символ)."_s);
    QVERIFY(!graph->isVisible());
    QVERIFY(!toMainWindow->isEnabled());

    // 0 = 0 has no graph worth drawing; a linear equation its line, and no text for the main
    // window.
    TypeOver(line, u"(x+1)^2=x^2+2x+1"_s);
    QTest::keyClick(line, Qt::Key_Enter);
    QVERIFY(text->text().endsWith(u"Ответ: x — любое число."_s));
    QVERIFY(!graph->isVisible());
    TypeOver(line, u"x^2+2x=x^2+4"_s);
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(graph->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Description),
        u"Прямая, корень 2"_s);
    QVERIFY(!toMainWindow->isEnabled());
    QCOMPARE(handed.size(), 1);

    // Escape in the line still closes the window.
    QTest::keyClick(line, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void StepsWindowTests::typedStepsOutliveTheMainWindowsHint()
{
    TStepsWindow window;
    QLineEdit* line = ShowForTyping(window);
    QVERIFY(line);
    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    TypeOver(line, u"(2x+1)^2-3=4x"_s);
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(text->text(), SchoolText("(2x+1)^2-3=4x", 2));

    // The main window's results went away: the typed steps are not theirs and stay.
    window.showHint();
    QCOMPARE(text->text(), SchoolText("(2x+1)^2-3=4x", 2));
    QCOMPARE(line->text(), u"(2x+1)^2-3=4x"_s);
    // Another precision in the main window writes them again with it.
    window.setFormat(0, ",");
    QCOMPARE(text->text(), SchoolText("(2x+1)^2-3=4x", 0));

    // A Solve of the main window puts its equation into the line; its hint then clears both.
    window.showSteps(u"x^2-9x+7=0"_s, X2Minus9XPlus7(), u","_s);
    QCOMPARE(line->text(), u"x^2-9x+7=0"_s);
    QVERIFY(!window.findChild<QPushButton*>(u"toMainWindowButton"_s)->isEnabled());
    window.showHint();
    QCOMPARE(line->text(), QString());
    QVERIFY(text->text().startsWith(u"Нажмите «Решить»"_s));
}

void StepsWindowTests::savesTheTypedEquationsStepsAsShown()
{
    TStepsWindow window;
    QLineEdit* line = ShowForTyping(window);
    QVERIFY(line);
    QTemporaryDir directory;

    TypeOver(line, u"(x-3)(x+3)=7"_s);
    QTest::keyClick(line, Qt::Key_Return);
    const QString squares = SavedPdfText(window, directory, u"squares.pdf"_s);
    QVERIFY2(squares.startsWith(u"(x − 3)(x + 3) = 7\n"_s), qPrintable(squares));
    QVERIFY2(squares.contains(u"разности квадратов"_s), qPrintable(squares));
    QVERIFY2(squares.contains(u"y = x² − 16"_s), qPrintable(squares));

    // What has no graph on the screen has none on paper.
    TypeOver(line, u"x=x"_s);
    QTest::keyClick(line, Qt::Key_Return);
    const QString identity = SavedPdfText(window, directory, u"identity.pdf"_s);
    QVERIFY2(identity.contains(u"Ответ: x — любое число."_s), qPrintable(identity));
    QVERIFY2(!identity.contains(u"y ="_s), qPrintable(identity));
}

// A fractional and a biquadratic equation: their steps to the answer, and no graph, since a
// parabola would not be theirs; nothing for the main window, which solves neither.
void StepsWindowTests::solvesEquationsThatComeDownToQuadratic()
{
    TStepsWindow window;
    QLineEdit* line = ShowForTyping(window);
    QVERIFY(line);
    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    auto* graph = window.findChild<TParabolaGraph*>(u"StepsGraph"_s);
    auto* toMainWindow = window.findChild<QPushButton*>(u"toMainWindowButton"_s);
    for (const char* equation : { "x^2/(x-3)=9/(x-3)", "x^4-5x^2+4=0" }) {
        TypeOver(line, QString::fromUtf8(equation));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(text->text(), SchoolText(equation, 2));
        QVERIFY(graph->isVisible());
        QVERIFY(graph->accessibleDescription().startsWith(u"График функции, "_s));
        QVERIFY(!toMainWindow->isEnabled());
        QVERIFY(window.findChild<QPushButton*>(u"printButton"_s)->isEnabled());
    }
    QVERIFY(text->text().endsWith(u"Ответ: −2; −1; 1; 2."_s));
}

void StepsWindowTests::answerIsInViewWithoutScrolling_data()
{
    QTest::addColumn<QString>("equation");
    // One of every kind the steps come to, the longest among them twenty lines and more.
    for (const char* equation :
        { "x^2-9x+7=0", "x^2+0,2x+0,01=0", "x^2+4=0", "x^2-4x=0", "(x-3)(x+3)=7", "x^2+2x=x^2+4",
            "(x+1)^2=x^2+2x+1", "x^2=x^2+1", "1/x+1/(x+2)=3/4", "(x+3)/(x-1)+2/(x+1)=4/(x^2-1)",
            "x^4-5x^2+4=0", "x^3-4x=0", "x^3-6x^2+11x-6=0", "x^2+#=0" })
        QTest::newRow(equation) << QString::fromUtf8(equation);
}

// At the size the window opens with, and at its narrowest, the answer is read without scrolling,
// wherever the lines are scrolled to. At the opening size, scrolled down to it, the pane shows it
// in its place, and scrolled back up, it is pinned again.
void StepsWindowTests::answerIsInViewWithoutScrolling()
{
    QFETCH(QString, equation);
    TStepsWindow window;
    QLineEdit* line = ShowForTyping(window);
    QVERIFY(line);
    const QSize opening = window.size();
    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    auto* pinned = text->findChild<QLabel*>(u"StepsAnswer"_s);
    QScrollBar* scroll = text->verticalScrollBar();
    // After the steps of another equation with their graph, and after a refusal without one.
    for (const QString& before : { u"x^2-1=0"_s, u"x^2+#=0"_s }) {
        TypeOver(line, before);
        QTest::keyClick(line, Qt::Key_Return);
        TypeOver(line, equation);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(text->text(), SchoolText(equation.toUtf8().constData(), 2));
        QVERIFY(AnswerInView(*text));
    }

    for (const QSize size : { window.minimumSize(), opening }) {
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        for (const int scrolled : { 0, scroll->maximum() / 2, scroll->maximum(), 0 }) {
            scroll->setValue(scrolled);
            QVERIFY2(AnswerInView(*text), qPrintable(u"%1 lines down"_s.arg(scrolled)));
        }
    }
    if (scroll->maximum() == 0)
        return;
    QVERIFY(pinned->isVisible());
    scroll->setValue(scroll->maximum());
    QVERIFY(!pinned->isVisible());
    scroll->setValue(0);
    QVERIFY(pinned->isVisible());
}

// The window names its font, which has every sign of the steps itself, so that no machine draws
// one from a font of its own choice.
void StepsWindowTests::writesEverySignInTheStepsFont()
{
    TStepsWindow window;
    QLineEdit* line = ShowForTyping(window);
    QVERIFY(line);
    auto* text = window.findChild<TStepsText*>(u"StepsText"_s);
    for (QWidget* widget : { static_cast<QWidget*>(text), static_cast<QWidget*>(line),
             static_cast<QWidget*>(window.findChild<TParabolaGraph*>(u"StepsGraph"_s)) })
        QCOMPARE(QFontInfo(widget->font()).family(), u"DejaVu Sans"_s);
    const QFontMetrics metrics(text->font());
    for (const char* equation : { "x^2-9x+7=0", "x^2-9x+21=0", "(x-3)(x+3)=7", "x^4-5x^2+4=0",
             "x^2/2-x/3=1/6", "1/x+1/(x+2)=3/4" }) {
        TypeOver(line, QString::fromUtf8(equation));
        QTest::keyClick(line, Qt::Key_Return);
        for (const char32_t sign : text->text().toUcs4()) {
            if (sign != U'\n')
                QVERIFY2(metrics.inFontUcs4(sign),
                    qPrintable(u"%1 in %2"_s.arg(QString::fromUcs4(&sign, 1), equation)));
        }
    }
    QVERIFY(text->text().contains(u"✓"_s));
}

// With the window at 0 digits the vertex is still (4,5; −13,25), the roots rounded after «≈»;
// the hole of a fraction is labelled by its point.
void StepsWindowTests::labelsTheVertexExactlyAtAnyPrecision()
{
    TStepsWindow window;
    QLineEdit* line = ShowForTyping(window);
    QVERIFY(line);
    window.setFormat(0, ",");
    auto* graph = window.findChild<TParabolaGraph*>(u"StepsGraph"_s);
    const struct {
        const char* equation;
        QString description;
    } cases[] = {
        { "x^2-9x+7=0", u"Парабола с вершиной (4,5; −13,25), корни ≈ 1 и ≈ 8"_s },
        { "x^2-x-1=0", u"Парабола с вершиной (0,5; −1,25), корни ≈ −1 и ≈ 2"_s },
        { "3x^2-2x-1=0", u"Парабола с вершиной (1/3; −4/3), корни −1/3 и 1"_s },
        { "x^2/(x-3)=9/(x-3)", u"График функции, корень −3, выколотая точка (3; 6)"_s },
    };
    for (const auto& c : cases) {
        TypeOver(line, QString::fromUtf8(c.equation));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(graph->accessibleDescription(), c.description);
        // The picture says what the description does.
        graph->repaint();
        QStringList labels;
        for (const GraphMarkPlace& mark : graph->paintedLayout().marks) {
            if (!mark.label.text.isEmpty())
                labels << mark.label.text;
        }
        for (const QString& label : labels)
            QVERIFY2(c.description.contains(label), qPrintable(label));
    }
}

#include "steps_window_tests.moc"
