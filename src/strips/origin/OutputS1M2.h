#pragma once

#include "strips/common/StereoLinkStrip.h"
#include "strips/origin/OutputBase.h"
#include "widgets/gauges/VSliderS1M2.h"

// An output strip whose sides can be set apart: audio source, and a Link button between
// one fader and MUTE for both sides and a fader and MUTE per side (half-dB faders). The
// device gets the left and right gains apart and three mutes. No page places it; it is
// made through its meta-object.
class OutputS1M2 : public StereoLinkStrip<OutputS1M2, OutputBase, VSliderS1M2>
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit OutputS1M2(QWidget* parent = nullptr, QString name = QString());
    ~OutputS1M2() override;

    OutputS1M2* setOverlayVisible(bool visible);

private slots:
    void in_widgetToolButton_actionChanged(QString actionName) { stereoSourceChosen(actionName); }
    void on_pushButtonLink_clicked() { linkClicked(); }
    void on_lineEdit_textChanged(QString text) { mPanel->trimName(text); }
    void on_lineEdit_editingFinished() { mPanel->finishName(); }
    void on_pushButtonClose_clicked() { mPanel->close(); }
};
