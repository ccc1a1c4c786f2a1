#pragma once

#include "strips/origin/OutputS1M1.h"

// The Pro page's and the second model's OTG output strip: OutputS1M1 at a wider
// minimum size with its own layout.
class OutputS1M3 : public OutputS1M1
{
    Q_OBJECT

public:
    explicit OutputS1M3(QWidget* parent = nullptr, QString name = QString());
    ~OutputS1M3() override;
};
