#pragma once

#include "strips/origin/MobileInputStrip.h"

// The Mobile page's strip of input channel 1: with the Mic1/Mic35/MicHP selector ("MIC").
class OriginS1M10 : public MobileInputStrip
{
    Q_OBJECT

public:
    explicit OriginS1M10(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M10() override;

    // The device's microphone report: the item is selected silently, stored, and counts
    // as sent.
    OriginS1M10* setMic(QString name);
};
