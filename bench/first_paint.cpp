// Linked into a window program, ends it right after its window has been painted for the first
// time, so that timing the whole process measures its start-up: building the window, showing
// it and painting it, then the same exit for every program measured. The program's own main()
// stays as it is: the watch is set up from within the application object's constructor.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace {

class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;

protected:
    // Sees every event before its receiver does. The repaint that answers the first exposure of
    // a window paints the window and then all its children and puts the result on the screen in
    // one go; the exit is queued behind that repaint, so it runs once the whole window is drawn.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            m_painted = true;
            QMetaObject::invokeMethod(
                this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_painted = false;
};

void watchFirstPaint()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintWatch(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
