#pragma once

#include "strips/common/StereoLinkStrip.h"
#include "strips/mixer/LoopbackBase.h"
#include "widgets/gauges/VSliderS1M1.h"

// The stereo loopback strip: audio source, and a Link button between one fader and MUTE
// for both sides and a fader and MUTE per side. The device gets the left and right
// gains apart and three mutes; in floor-gain mode a muted or hidden side is sent the
// floor gain.
class LoopbackS1M2 : public StereoLinkStrip<LoopbackS1M2, LoopbackBase, VSliderS1M1>
{
    Q_OBJECT

public:
    explicit LoopbackS1M2(QWidget* parent = nullptr, QString name = QString());
    ~LoopbackS1M2() override;

    LoopbackS1M2* setFloorGain(float gain);
    LoopbackS1M2* setFloorGainOnMute(bool on);
    LoopbackS1M2* setMeterLevelLeft(int level);
    LoopbackS1M2* setMeterLevelRight(int level);

private slots:
    void in_widgetToolButton_actionChanged(QString actionName) { stereoSourceChosen(actionName); }
    void on_pushButtonLink_clicked() { linkClicked(); }
    void on_lineEdit_textChanged(QString text) { mPanel->trimName(text); }
    void on_lineEdit_editingFinished() { mPanel->finishName(); }
    void on_pushButtonClose_clicked() { mPanel->close(); }
};
