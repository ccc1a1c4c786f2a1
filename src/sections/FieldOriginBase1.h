#pragma once

#include "sections/FieldSectionBase.h"

// The untitled row of origin strips on the Easy page. The row takes the whole height;
// the section is never narrower than it is high, and its rounded panel is at least half
// its height wide.
class FieldOriginBase1 : public FieldSectionBase
{
    Q_OBJECT

public:
    explicit FieldOriginBase1(QWidget* parent = nullptr);
    ~FieldOriginBase1() override;

protected:
    int layoutTitleExtras(int titleHeight) override;
    int titleRowMinimumWidth() const override;
};
