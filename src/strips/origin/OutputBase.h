#pragma once

#include "strips/common/StripBase.h"

// The base of the output strips: the strip kit's flags, naming, the workspace write with
// its echo, enabling, and the push contract (pushStateToDevice).
class OutputBase : public StripBase
{
    Q_OBJECT

public:
    explicit OutputBase(QWidget* parent = nullptr);
    ~OutputBase() override;

    STRIP_BASE_SETTERS(OutputBase)
};
