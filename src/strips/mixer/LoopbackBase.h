#pragma once

#include "strips/common/StripBase.h"

// The base of the loopback strips: the strip kit's flags, naming, the workspace write
// with its echo, enabling, and the push contract (pushStateToDevice).
class LoopbackBase : public StripBase
{
    Q_OBJECT

public:
    explicit LoopbackBase(QWidget* parent = nullptr);
    ~LoopbackBase() override;

    STRIP_BASE_SETTERS(LoopbackBase)
};
