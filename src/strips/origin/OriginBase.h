#pragma once

#include "strips/common/StripBase.h"

// The base of the origin strips: the strip kit's flags, naming, the workspace write with
// its echo, enabling, and the push contract (pushStateToDevice).
class OriginBase : public StripBase
{
    Q_OBJECT

public:
    explicit OriginBase(QWidget* parent = nullptr);
    ~OriginBase() override;

    STRIP_BASE_SETTERS(OriginBase)
};
