#include "steps_document.h"

#include "appearance.h"
#include "parabola_painter.h"
#include "step_line_breaks.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <algorithm>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    // The page is laid out in units of 1/96 inch, the screen's pixel, so that the graph is
    // drawn with the same sizes as in the window; the painter scales them to the device.
    constexpr qreal unitsPerInch = 96;
    constexpr int titleSize = 22;
    constexpr int lineSize = 14;
    constexpr int graphFontSize = 12;
    constexpr qreal lineGap = 4;
    constexpr qreal sectionGap = 18;
    // The graph is two thirds as high as the page is wide.
    constexpr qreal graphAspect = 2.0 / 3.0;

    // One page after another, with a pen that moves down each page.
    class PageWriter {
    public:
        PageWriter(QPagedPaintDevice& device, QPainter& painter)
            : m_device(device)
            , m_painter(painter)
        {
            const qreal scale = device.logicalDpiX() / unitsPerInch;
            painter.scale(scale, scale);
            m_size = QSizeF(device.width() / scale, device.height() / scale);
        }

        qreal width() const { return m_size.width(); }

        // The top of a block of `height`, on a new page when this one has no room left.
        qreal place(qreal height)
        {
            if (m_top > 0 && m_top + height > m_size.height()) {
                m_device.newPage();
                m_top = 0;
            }
            const qreal top = m_top;
            m_top += height;
            return top;
        }

        void skip(qreal gap) { m_top += gap; }

        // `text` wrapped to the page's width only between the parts of its formulas.
        void write(const QString& text, const QFont& font)
        {
            const QFontMetricsF metrics(font, m_painter.device());
            const auto fits = [&](QStringView part) {
                return metrics.horizontalAdvance(part.toString()) <= width();
            };
            QTextLayout layout(WithFormulasWhole(text, fits), font, m_painter.device());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            qreal height = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width());
                line.setPosition(QPointF(0, height));
                height += line.height();
            }
            layout.endLayout();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                const qreal top = place(line.height());
                line.draw(&m_painter, QPointF(0, top - line.y()));
            }
            skip(lineGap);
        }

    private:
        QPagedPaintDevice& m_device;
        QPainter& m_painter;
        QSizeF m_size;
        qreal m_top = 0;
    };

    // Qt looks into the session's runtime folder for the marks of a sandbox as it starts an
    // application and, where the session names none (a build machine, a service, sudo), warns
    // on stderr and makes one under /tmp. A folder of this run's own, gone with it, keeps the
    // console quiet; a folder the session names is left as it is.
    class PrivateRuntimeFolder {
    public:
        PrivateRuntimeFolder()
        {
            if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
                return;
            m_folder.emplace();
            if (m_folder->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder->path()));
        }
        ~PrivateRuntimeFolder()
        {
            if (m_folder)
                qunsetenv("XDG_RUNTIME_DIR");
        }
        PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
        PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    private:
        std::optional<QTemporaryDir> m_folder;
    };

} // namespace

StepsDocument DocumentOf(
    const QString& equation, const SolutionSteps& steps, const QString& separator)
{
    const std::optional<std::string> written
        = NotebookEquation(equation.toStdString(), separator.toStdString());
    StepsDocument document { written ? QString::fromStdString(*written) : equation, {},
        steps.parabola, QString::fromStdString(steps.caption), separator };
    for (const std::string& line : steps.lines)
        document.lines << QString::fromStdString(line);
    return document;
}

StepsDocument DocumentOf(
    const QString& equation, const SchoolSteps& school, const QString& separator)
{
    StepsDocument document = DocumentOf(equation, school.steps, separator);
    if (!school.graph) {
        document.parabola.reset();
        document.caption.clear();
    }
    return document;
}

bool PaintDocument(QPagedPaintDevice& device, const StepsDocument& document)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setPen(Qt::black);
    PageWriter page(device, painter);

    QFont titleFont = StepsFont(titleSize);
    titleFont.setBold(true);
    page.write(document.title, titleFont);
    page.skip(sectionGap - lineGap);
    // The title is the equation as the notebook writes it: where the steps start with that
    // very line, the page shows it once.
    const bool startsWithTheTitle
        = !document.lines.isEmpty() && document.lines.front() == document.title;
    for (qsizetype i = startsWithTheTitle ? 1 : 0; i < document.lines.size(); ++i)
        page.write(document.lines[i], StepsFont(lineSize));

    if (document.parabola) {
        page.skip(sectionGap);
        const qreal height = page.width() * graphAspect;
        const QRectF graph(0, page.place(height), page.width(), height);
        PaintParabola(painter, graph, *document.parabola, document.caption, document.separator,
            { StepsFont(graphFontSize), Qt::black, QColor(0xd8, 0xd8, 0xd8) });
    }
    return painter.end();
}

std::optional<QString> WriteStepsPdf(const QString& path, const StepsDocument& document)
{
    std::optional<PrivateRuntimeFolder> runtime;
    std::optional<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        runtime.emplace();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quadratic";
        static char* argv[] = { name, nullptr };
        application.emplace(argc, argv);
    }
    const QString failure = u"не удалось записать PDF в файл «"_s + path + u"»"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failure;
    {
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(u"Квадратное уравнение"_s);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        if (!PaintDocument(writer, document))
            return failure;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failure;
    return std::nullopt;
}

} // namespace quadratic
