#pragma once

#include "sections/FieldSectionBase.h"

// The section body of the input strips: title, scrolling row, hide and add-back.
class FieldInputBase1 : public FieldSectionBase
{
    Q_OBJECT

public:
    explicit FieldInputBase1(QWidget* parent = nullptr);
    ~FieldInputBase1() override;
};
