#include "application.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QThreadPool>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace quadratic {

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_title(TitleFromExecutable(applicationFilePath()))
{
    // Every text of the program is Russian under every locale, so Qt's are too.
    if (m_qtTranslator.load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslator);
    // Qt's painting fills large areas on threads of its global pool, which it lets go only as the
    // application object goes. A thread still ending then overlaps the end of the program, and
    // what it frees last counts as lost. Ended as the event loop ends, the threads are gone while
    // the windows are taken down.
    connect(this, &QCoreApplication::aboutToQuit, this,
        [] { QThreadPool::globalInstance()->waitForDone(); });
}

TApplication* TApplication::instance()
{
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

QString TApplication::TitleFromExecutable(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString TApplication::ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString TApplication::ErrorBoxMessage(const std::exception& error)
{
    // The standard containers report a size beyond what can ever be allocated as a length error.
    if (dynamic_cast<const std::bad_alloc*>(&error)
        || dynamic_cast<const std::length_error*>(&error))
        return u"Out of memory"_s;
    if (dynamic_cast<const std::runtime_error*>(&error))
        return QString::fromUtf8(error.what());
    return u"Внутренняя ошибка программы"_s;
}

QString TApplication::title() const { return m_title; }

void TApplication::ShowException(const std::exception& error)
{
    const QString text = ErrorBoxText(ErrorBoxMessage(error));
    if (m_errorBoxHook) {
        m_errorBoxHook(m_title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, m_title, text, QMessageBox::Ok, activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void TApplication::setErrorBoxHook(ErrorBoxHook hook) { m_errorBoxHook = std::move(hook); }

} // namespace quadratic
