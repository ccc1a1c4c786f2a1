#pragma once

#include "strips/origin/OriginGainStrip.h"

class DialS1M6;
class VolumeMeterS1M2;

// The Mobile page's dial strip of a stereo source (AUX, BT, OTG IN, Playback 1/2): a
// zone-stepped gain dial sent as "GAIN", MUTE, a stereo meter, the name field and an
// overlay over the name band while the channel is not available.
class OriginS1M12 : public OriginGainStrip
{
    Q_OBJECT

public:
    explicit OriginS1M12(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M12() override;

    ORIGIN_GAIN_SETTERS(OriginS1M12)

    OriginS1M12* setName(QString name);
    OriginS1M12* setFont(QFont font);
    // The dial's range min..max with its steps changing at the two scale points.
    OriginS1M12* setGainRange(int max, int scalePoint1, int scalePoint2, int min);
    // The value a double click restores (inside the range) and the first-load "GAIN".
    OriginS1M12* setGainDefault(float value);

    // Level reports in tenths of a dB (1 means clip).
    OriginS1M12* setMeterLevelLeft(int level);
    OriginS1M12* setMeterLevelRight(int level);

protected:
    float gainValue() const override;
    void showGain(float dB) override;
    float gainDefault() const override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetDial_valueChanged(float value);
    void in_widgetPushButtonGroup2_stateChanged(QString button, QString state);

private:
    void relayout();

    VolumeMeterS1M2* widgetVolumeMeter;
    DialS1M6* widgetDial;
};
