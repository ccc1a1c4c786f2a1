#pragma once

#include "sections/FieldSectionBase.h"

// The section body of the loopback strips: title, scrolling row, hide and add-back.
class FieldLoopbackBase1 : public FieldSectionBase
{
    Q_OBJECT

public:
    explicit FieldLoopbackBase1(QWidget* parent = nullptr);
    ~FieldLoopbackBase1() override;
};
