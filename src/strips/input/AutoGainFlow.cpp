#include "strips/input/AutoGainFlow.h"

#include "strips/input/AutoGainS1M1.h"

#include <QPointer>
#include <QWidget>

#include <climits>

float AutoGainFlow::gainForLevel(int tenthsOfDb)
{
    return float(-5 - tenthsOfDb / 10);
}

void AutoGainFlow::onDialogReport(const Strip& strip, const QString& attribute)
{
    if (attribute != QLatin1String("Start"))
        return;
    const float before = strip.dialValue();
    strip.setDialSilently(0.0f);
    strip.runDialHandler();
    strip.storeGain(before);
}

void AutoGainFlow::run(QWidget* host, AutoGainS1M1& dialog, const Strip& strip)
{
    QPointer<QWidget> guard(host);
    const int result = dialog.exec();
    if (!guard)
        return;
    strip.setDialSilently(result == INT_MIN ? strip.storedGain() : gainForLevel(result));
    strip.runDialHandler();
    strip.autoOff();
}
