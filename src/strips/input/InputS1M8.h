#pragma once

#include "strips/input/InputS1M7.h"

// The ZT40's IN 2 strip: IN 1's strip with the XLR/MicHP selector shown and its source report.
class InputS1M8 : public InputS1M7
{
    Q_OBJECT

public:
    explicit InputS1M8(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M8() override;

    using MicInputStrip::setMic;

    static MicInputTable table();
};
