#pragma once

#include "strips/mixer/StereoMixerStrip.h"
#include "widgets/controls/PushButtonS1M2.h"
#include "widgets/controls/PushButtonS1M6.h"

class DialS1M3;
class VolumeMeterS1M3;
class VolumeMeterS1M4;
class VolumeMeterS1M5;

// A stereo mixer strip with SOLO/MUTE button rows instead of ANTI groups: the linked row
// for both channels, the unlinked row with SOLO and MUTE per side. No page places it;
// it is registered as a meta-type and works as a full strip once a section binds it.
class MixerS1M1 : public StereoMixerStrip
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit MixerS1M1(QWidget* parent = nullptr, QString name = QString());
    ~MixerS1M1() override;

    void setSoloState(bool on) override;
    void setSoloLeftState(bool on) override;
    void setSoloRightState(bool on) override;
    void setMuteState(bool on) override;
    void setMuteLeftState(bool on) override;
    void setMuteRightState(bool on) override;
    void setSoloAndEmit(bool on) override;
    void setSoloLeftAndEmit(bool on) override;
    void setSoloRightAndEmit(bool on) override;
    void setMuteAndEmit(bool on) override;
    void setMuteLeftAndEmit(bool on) override;
    void setMuteRightAndEmit(bool on) override;
    bool isSolo() override;
    bool isSoloLeft() override;
    bool isSoloRight() override;
    bool isMute() override;
    bool isMuteLeft() override;
    bool isMuteRight() override;

protected:
    QList<QWidget*> linkedSet() const override;
    QList<QWidget*> unlinkedSet() const override;
    void setDials(float defaultLeft, float left, float defaultRight, float right) override;
    float dialLeft() const override;
    float dialRight() const override;
    void relayout() override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M2::ButtonID button, bool state);
    void in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M6::ButtonID button, bool state);

private:
    DialS1M3* widgetDialLeft = nullptr;
    DialS1M3* widgetDialRight = nullptr;
    VolumeMeterS1M4* widgetLinkedMeterLeft = nullptr;
    VolumeMeterS1M5* widgetLinkedMeterRight = nullptr;
    PushButtonS1M2* widgetPushButtonGroup1 = nullptr;
    VolumeMeterS1M3* widgetUnlinkMeter = nullptr;
    PushButtonS1M6* widgetPushButtonGroup2 = nullptr;
};

