/*
 * Carries a modal level measurement over to a strip's gain through the strip's callbacks, keeping
 * no state itself. While run blocks in the dialog, onDialogReport saves the old gain, which run
 * reads back on a cancel.
 */
#include "strips/input/AutoGainFlow.h"

#include "strips/input/AutoGainS1M1.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VolumeMeterS1M1.h"

#include <QPointer>
#include <QWidget>

#include <climits>

void AutoGainFlow::setUp(AutoGainS1M1& dialog, VolumeMeterS1M1* meter, DialS1M5* dial)
{
    meter->setWidthRatio(23, 30, 6, 35);
    meter->setHeightRatio(8, 3, 2, 2, 85, 0);
    meter->setScaleTicksHidden(true);
    dial->showArc(false).showPlusSign(true);
    dialog.setModal(true);
    dialog.setMovable(false);
    dialog.setResizable(false);
}

float AutoGainFlow::gainForLevel(int tenthsOfDb)
{
    // Integer division drops the tenths: -183 gives -5 + 18 = 13.
    return float(-5 - tenthsOfDb / 10);
}

void AutoGainFlow::onDialogReport(const Strip& strip, const QString& attribute)
{
    if (attribute != QLatin1String("Start"))
        return;
    const float before = strip.dialValue();
    strip.setDialSilently(0.0f);
    strip.runDialHandler();
    // This must follow the dial handler, which has just stored the 0.
    strip.storeGain(before);
}

void AutoGainFlow::endWithPage(AutoGainS1M1& dialog)
{
    if (dialog.isVisible())
        dialog.done(INT_MIN);
}

void AutoGainFlow::run(QWidget* host, AutoGainS1M1& dialog, const Strip& strip)
{
    QPointer<QWidget> guard(host);
    const int result = dialog.exec();
    if (!guard)
        return;
    // A strip without this callback counts as kept.
    if (strip.kept && !strip.kept()) {
        strip.autoOff();
        return;
    }
    // INT_MIN is a marker, not a level, so it must not reach gainForLevel.
    strip.setDialSilently(result == INT_MIN ? strip.storedGain() : gainForLevel(result));
    strip.runDialHandler();
    strip.autoOff();
}
