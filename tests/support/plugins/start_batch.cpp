#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QTimer>

namespace velmora::test {

/// A user's hand inside the finished program. Qt loads it where QT_QPA_GENERIC_PLUGINS names "start-batch"; it then
/// opens the queue from the main window and starts or resumes the batch, once, by the real buttons.
class StartBatch : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "start_batch.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* timer = new QTimer;
        connect(timer, &QTimer::timeout, timer, [timer] {
            if (press("Start batch") || press("Resume batch"))
                timer->stop();
            else
                press("open-queue");
        });
        timer->start(20);
        return timer;
    }

private:
    /// `name` is a button's text or identifier.
    static bool press(const QString& name) {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (button && button->isVisible() && button->isEnabled() &&
                (button->text() == name || button->objectName() == name)) {
                button->click();
                return true;
            }
        }
        return false;
    }
};

} // namespace velmora::test

#include "start_batch.moc"
