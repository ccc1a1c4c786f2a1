#pragma once

#include "strips/origin/OriginInputStrip.h"

// Compact microphone input strip: 48V, MUTE, gain and the source buttons "Mic 1",
// "Mic-3.5" and "Mic-HP"; sends "MIC", "MUTE", "48V" and "GAIN".
class InputS2M1 : public OriginInputStrip
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit InputS2M1(QWidget* parent = nullptr, QString name = QString());
    ~InputS2M1() override;

    // Hides the source buttons; the source is still chosen, stored and sent.
    InputS2M1* hideMicButtons();
    void selectMic(QString name);
};
