#include "widgets/PendingLayouts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

constexpr int kMostGenerations = 32;

// Counts the layout requests delivered while it is installed.
class LayoutRequestCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void PendingLayouts::runNow()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // One call delivers the requests waiting when it starts; those they post wait for the
    // next call, so the calls go on until one delivers none.
    LayoutRequestCounter counter;
    app->installEventFilter(&counter);
    for (int generation = 0; generation < kMostGenerations; ++generation) {
        counter.count = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (counter.count == 0)
            break;
    }
    app->removeEventFilter(&counter);
}
