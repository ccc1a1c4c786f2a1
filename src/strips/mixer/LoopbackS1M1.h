#pragma once

#include "strips/common/MonoFaderStrip.h"
#include "strips/mixer/LoopbackBase.h"
#include "widgets/gauges/VSliderS1M1.h"

// The loopback strip with one fader for both sides: audio source, gain, MUTE, two
// meters. In floor-gain mode a muted or hidden channel is sent the floor gain.
class LoopbackS1M1 : public MonoFaderStrip<LoopbackS1M1, LoopbackBase, VSliderS1M1>
{
    Q_OBJECT

public:
    explicit LoopbackS1M1(QWidget* parent = nullptr, QString name = QString());
    ~LoopbackS1M1() override;

    LoopbackS1M1* setFloorGain(float gain);
    LoopbackS1M1* setFloorGainOnMute(bool on);
    LoopbackS1M1* setMeterLevelLeft(int level);
    LoopbackS1M1* setMeterLevelRight(int level);

private slots:
    void in_widgetLinkedVSlider_valueChanged(int value) { gainMoved(value); }
    void in_widgetPushButtonGroup1_stateChanged(QString button, QString state) { muteClicked(button, state); }
    void in_widgetToolButton_actionChanged(QString actionName);
    void on_lineEdit_textChanged(QString text) { mPanel->trimName(text); }
    void on_lineEdit_editingFinished() { mPanel->finishName(); }
    void on_pushButtonClose_clicked() { mPanel->close(); }

private:
    int meterGain() const;
};
