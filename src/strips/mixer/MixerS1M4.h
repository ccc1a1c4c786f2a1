#pragma once

#include "strips/mixer/StereoMixerStrip.h"

class DialS1M5;
class PushButtonGroupS1M3;
class PushButtonGroupS1M7;
class VolumeMeterS1M3;
class VolumeMeterS1M4;
class VolumeMeterS1M5;

// The stereo mixer strip of the Pro page and of the second model: per bus either a
// linked view (one fader and one ANTI/SOLO/MUTE group for both channels, two meters)
// or an unlinked view (a fader and a group per channel around a stereo meter), and a
// pan dial per channel; each view keeps its own pair of pans per bus.
class MixerS1M4 : public StereoMixerStrip
{
    Q_OBJECT

public:
    explicit MixerS1M4(QWidget* parent = nullptr, QString name = QString());
    ~MixerS1M4() override;

    MixerS1M4* setName(QString name);
    MixerS1M4* setFont(QFont font);
    // The "_Link" a new workspace gets for every bus.
    MixerS1M4* setLinkDefault(bool linked);
    // The source's left and right levels (tenths of a dB, raised to -900).
    MixerS1M4* setMeterLevelLeft(int level);
    MixerS1M4* setMeterLevelRight(int level);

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
    bool antiOn(Side side) override;
    void setAntiState(Side side, bool on) override;
    void relayout() override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetPushButtonGroup1_stateChanged(QString button, QString state);
    void in_widgetPushButtonGroup2_stateChanged(QString button, QString state);
    void in_widgetPushButtonGroup3_stateChanged(QString button, QString state);

private:
    QString groupState(Side side, const QString& button) const;
    void setGroupState(Side side, const QString& button, bool on, bool emitSignal);
    void groupChanged(Side side, const QString& button, const QString& state);
    void updateMeters();

    DialS1M5* widgetDialLeft = nullptr;
    DialS1M5* widgetDialRight = nullptr;
    VolumeMeterS1M4* widgetLinkedMeterLeft = nullptr;
    VolumeMeterS1M5* widgetLinkedMeterRight = nullptr;
    PushButtonGroupS1M3* widgetPushButtonGroup1 = nullptr;
    VolumeMeterS1M3* widgetUnlinkMeter = nullptr;
    PushButtonGroupS1M7* widgetPushButtonGroup2 = nullptr;
    PushButtonGroupS1M7* widgetPushButtonGroup3 = nullptr;
    int mLevelLeft = -900;
    int mLevelRight = -900;
};
