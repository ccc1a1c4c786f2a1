#pragma once

#include "strips/input/MicChannel.h"
#include "strips/origin/OriginGainStrip.h"

#include <QHash>

// The Mobile page's microphone input strip (IN 1 with its Mic1/Mic35/MicHP selector, IN 2
// without): level meter, gain dial, 48V, AUTO with the auto-gain dialog, EQ and DUCKING
// (reported as "Show"/"On"/"Off", not stored), MUTE. The first load of a workspace
// reports "EQ" "Off". OriginS1M10 and OriginS1M11 are this body with and without the
// selector.
class MobileInputStrip : public OriginGainStrip
{
    Q_OBJECT

public:
    ~MobileInputStrip() override;

    ORIGIN_GAIN_SETTERS(MobileInputStrip)

    MobileInputStrip* setName(QString name);
    MobileInputStrip* setFont(QFont font);
    // Ignored when min is above max.
    MobileInputStrip* setGainRange(float min, float max);
    MobileInputStrip* setGainDefault(float value);
    MobileInputStrip* setAutoGainChannelName(QHash<QString, QString> names);

    // Device reports (nothing is sent back).
    MobileInputStrip* set48V(bool on);
    MobileInputStrip* setEq(bool on);
    MobileInputStrip* setDucking(bool on);
    // A level report in tenths of a dB (1 means clip); also a sample for a running
    // auto-gain measurement.
    MobileInputStrip* setMeterLevel(int tenthsOfDb);

    // The strip's auto-gain dialog.
    AutoGainS1M1& autoGain() { return mChannel.autoGain; }

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    MobileInputStrip(QWidget* parent, bool micSelector);

    // The selector's device report (IN 1 only makes it public).
    MobileInputStrip* setMicReport(const QString& name);

    float gainValue() const override;
    void showGain(float dB) override;
    float gainDefault() const override;
    QList<StripKey> extraKeys() const override;
    void resetExtras() override;
    void applyExtras() override;
    void pushExtras() override;
    void afterFirstLoad(bool firstLoad) override;
    void resizeEvent(QResizeEvent* event) override;
    // Hidden with its page (another page shown, the window closed): an auto-gain run under
    // way ends as cancelled.
    void hideEvent(QHideEvent* event) override;

private slots:
    void in_widgetPushButtonGroup1_stateChanged(QString button, QString state);
    void in_widgetPushButtonGroup2_stateChanged(QString button, QString state);
    void in_widgetPushButtonGroup3_stateChanged(QString button, QString state);
    void in_widgetDial_valueChanged(float value);
    void in_mAutoGain_attributeChanged(QString attribute, QString value);

private:
    AutoGainFlow::Strip flowStrip();
    void relayout();

    MicChannel mChannel;
};
