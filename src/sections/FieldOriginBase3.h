#pragma once

#include "sections/FieldSectionBase.h"

// The titled row of origin strips on the Mobile page: title, scrolling row, hide and
// add-back.
class FieldOriginBase3 : public FieldSectionBase
{
    Q_OBJECT

public:
    explicit FieldOriginBase3(QWidget* parent = nullptr);
    ~FieldOriginBase3() override;
};
