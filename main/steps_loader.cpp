#include "steps_loader.h"

#include "steps_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <stdexcept>

namespace quadratic {

using namespace Qt::StringLiterals;

QString StepsModulePath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/'
        + QStringLiteral(QUADRATIC_STEPS_MODULE_FROM_PROGRAM));
}

TStepsModule& LoadStepsModule(const QString& path)
{
    const QString failure = u"Не удалось открыть «Ход решения»: "_s;
    if (!QFileInfo(path).isFile())
        throw std::runtime_error((failure + u"нет файла "_s + path).toStdString());
    // The loader itself may go: what it loaded stays loaded.
    QPluginLoader loader(path);
    auto* module = qobject_cast<TStepsModule*>(loader.instance());
    if (!module) {
        // Why, in the loader's words, for whoever runs the program from a terminal.
        qWarning("%s: %s", qUtf8Printable(path), qUtf8Printable(loader.errorString()));
        throw std::runtime_error(
            (failure + u"файл "_s + path + u" повреждён или от другой версии программы"_s)
                .toStdString());
    }
    return *module;
}

} // namespace quadratic
