#pragma once

#include "strips/origin/OriginInputStrip.h"

// Compact line input strip: MUTE and gain between two meters; sends "MUTE" and "GAIN".
class InputS2M2 : public OriginInputStrip
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit InputS2M2(QWidget* parent = nullptr, QString name = QString());
    ~InputS2M2() override;
};
