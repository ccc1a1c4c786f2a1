#pragma once

#include "effects/SourceTypeEffect.h"
#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/LastSentText.h"
#include "widgets/controls/PushButtonS1M4.h"
#include "widgets/controls/PushButtonS1M7.h"

#include <QMetaType>

// The noise-cancel strip: an editable channel name with a hover close button, a level
// meter, the source (IN1, IN2, IN12) and noise-cancel type (OFF, NC1, NC2, NC3), a GAIN
// dial from -90 to 0 dB and MUTE. Values live in the workspace group named after the
// strip; a push sends what differs from what was last sent, and a disabled strip sends
// its gain and MUTE "1" only.
class EffectS1M1 : public SourceTypeEffect<EffectS1M1, PushButtonS1M4>
{
    Q_OBJECT

public:
    explicit EffectS1M1(QWidget* parent = nullptr, QString name = QString());
    ~EffectS1M1() override;

    void pushStateToDevice() override;
    void loadFromWorkspace() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M4::ButtonID button, bool) { choiceClicked(button); }
    void in_widgetDial_valueChanged(float value);
    void in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M7::ButtonID button, bool state)
    {
        muteClicked(button, state);
    }
    void on_lineEdit_textChanged(QString arg1) { mPanel->trimName(arg1); }
    void on_lineEdit_editingFinished() { mPanel->finishName(); }
    void on_pushButtonClose_clicked() { mPanel->close(); }

private:
    float gainToSend() const;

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
