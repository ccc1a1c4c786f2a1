#pragma once

#include "strips/common/AudioSourceControl.h"
#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/NamedObservers.h"
#include "strips/mixer/LoopbackBase.h"

#include <QColor>
#include <QFont>
#include <QStringList>

class PushButtonGroupS1M4;
class QFrame;
class QLineEdit;
class QPushButton;
class StripNamePanel;
class ToolButtonS1M1;
class VSliderS1M1;
class VolumeMeterS1M4;
class VolumeMeterS1M5;

// The loopback strip with one fader for both sides: audio source, gain, MUTE, two
// meters. In floor-gain mode a muted or hidden channel is sent the floor gain.
class LoopbackS1M1 : public LoopbackBase, public NamedObservers
{
    Q_OBJECT

public:
    explicit LoopbackS1M1(QWidget* parent = nullptr, QString name = QString());
    ~LoopbackS1M1() override;

    LoopbackS1M1* setName(QString name);
    LoopbackS1M1* setFont(QFont font);
    LoopbackS1M1* setDefaultAudioSource(QString source);
    LoopbackS1M1* addAudioSourceMenu(QString menu, QStringList sources);
    LoopbackS1M1* setAudioSourceColor(QColor color);
    LoopbackS1M1* setChannelNameEditable(bool editable);
    LoopbackS1M1* setFloorGain(float gain);
    LoopbackS1M1* setFloorGainOnMute(bool on);
    LoopbackS1M1* setMeterLevelLeft(int level);
    LoopbackS1M1* setMeterLevelRight(int level);
    // The source last sent to the device (empty until the first push after a load).
    QString audioSource() const;

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetLinkedVSlider_valueChanged(int value);
    void in_widgetPushButtonGroup1_stateChanged(QString button, QString state);
    void in_widgetToolButton_actionChanged(QString actionName);
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();

private:
    bool muteOn() const;
    int meterGain() const;
    void relayout();

    QFrame* frame = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QLineEdit* lineEdit = nullptr;
    ToolButtonS1M1* widgetToolButton = nullptr;
    PushButtonGroupS1M4* widgetPushButtonGroup1 = nullptr;
    VolumeMeterS1M4* widgetLinkedMeterLeft = nullptr;
    VolumeMeterS1M5* widgetLinkedMeterRight = nullptr;
    VSliderS1M1* widgetLinkedVSlider = nullptr;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;
    AudioSourceControl mSource;
    LastSentInt mLastMute;
    LastSentFloat mLastGain;
    float mFloorGain = -88.0f;
    bool mFloorGainOnMute = false;
};
