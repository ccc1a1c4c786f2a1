#pragma once

#include "strips/input/Solo.h"

// The base of every input channel strip: Solo plus the strip kit's flags, naming,
// enabling with solo bookkeeping, and the push contract (pushStateToDevice).
class InputBase : public Solo
{
    Q_OBJECT

public:
    explicit InputBase(QWidget* parent = nullptr);
    ~InputBase() override;

    STRIP_BASE_SETTERS(InputBase)

    // Re-applies the section's solo mode to this strip's MUTE buttons.
    InputBase* soloModeChanged();
};
