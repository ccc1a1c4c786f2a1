#pragma once

#include "sections/FieldHeadBase1.h"

// The header bar without the battery gauge: the same children, texts, menu and reports as
// FieldHeadBase1; the gauge is hidden (it still takes its level and charging state) and the
// layout leaves its place out.
class FieldHeadBase3 : public FieldHeadBase1
{
    Q_OBJECT

public:
    explicit FieldHeadBase3(QWidget* parent = nullptr);
};
