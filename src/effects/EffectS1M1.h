#pragma once

#include "effects/EffectBase.h"
#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/LastSentText.h"
#include "strips/common/NamedObservers.h"
#include "widgets/controls/PushButtonS1M4.h"
#include "widgets/controls/PushButtonS1M7.h"

#include <QFont>
#include <QMetaType>

class DialS1M3;
class QFrame;
class QLineEdit;
class QPushButton;
class StripNamePanel;
class VolumeMeterS1M1;

// The noise-cancel strip: an editable channel name with a hover close button, a level
// meter, the source (IN1, IN2, IN12) and noise-cancel type (OFF, NC1, NC2, NC3), a GAIN
// dial from -90 to 0 dB and MUTE. Values live in the workspace group named after the
// strip; a push sends what differs from what was last sent, and a disabled strip sends
// its gain and MUTE "1" only.
class EffectS1M1 : public EffectBase, public NamedObservers
{
    Q_OBJECT

public:
    explicit EffectS1M1(QWidget* parent = nullptr, QString name = QString());
    ~EffectS1M1() override;

    EffectS1M1* setName(QString name);

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M4::ButtonID button, bool state);
    void in_widgetDial_valueChanged(float value);
    void in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M7::ButtonID button, bool state);
    void on_lineEdit_textChanged(QString arg1);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();

private:
    float gainToSend() const;

    QFrame* frame = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QLineEdit* lineEdit = nullptr;
    PushButtonS1M4* widgetPushButtonGroup1 = nullptr;
    VolumeMeterS1M1* widgetVolumeMeter = nullptr;
    DialS1M3* widgetDial = nullptr;
    PushButtonS1M7* widgetPushButtonGroup2 = nullptr;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;
    LastSentText mSentNCChannel;
    LastSentText mSentNCType;
    LastSentInt mSentMUTE;
    LastSentFloat mSentGAIN;
    // Floor-gain mode: nothing in the application turns it on.
    const float mFloorGain = -88.0f;
    const bool mFloorGainOnMute = false;
    const bool mUnmuteOnGainChange = false;
};

Q_DECLARE_METATYPE(EffectS1M1*)
