#pragma once

#include "sections/FieldSectionBase.h"

// The section body of the output strips: title, scrolling row, hide and add-back.
class FieldOutputBase1 : public FieldSectionBase
{
    Q_OBJECT

public:
    explicit FieldOutputBase1(QWidget* parent = nullptr);
    ~FieldOutputBase1() override;
};
