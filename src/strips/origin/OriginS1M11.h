#pragma once

#include "strips/origin/MobileInputStrip.h"

// The Mobile page's strip of input channel 2: no microphone selector.
class OriginS1M11 : public MobileInputStrip
{
    Q_OBJECT

public:
    explicit OriginS1M11(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M11() override;
};
