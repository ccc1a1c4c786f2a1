#pragma once

#include "sections/FieldSectionBase.h"

// The section body of the effect strips: title, scrolling row, hide and add-back.
class FieldEffectBase1 : public FieldSectionBase
{
    Q_OBJECT

public:
    explicit FieldEffectBase1(QWidget* parent = nullptr);
    ~FieldEffectBase1() override;
};
