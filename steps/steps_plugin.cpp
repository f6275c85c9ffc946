// The module's entry point, which the program finds by the interface's name.

#include "steps_module.h"
#include "steps_window.h"

#include <QObject>

namespace quadratic {

class TStepsPlugin : public QObject, public TStepsModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuadraticStepsModule_iid)
    Q_INTERFACES(quadratic::TStepsModule)

public:
    TStepsView* createStepsWindow(QWidget* parent) override { return new TStepsWindow(parent); }
};

} // namespace quadratic

#include "steps_plugin.moc"
