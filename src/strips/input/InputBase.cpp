/*
 * Reapplies the solo mode and returns the strip for chained calls.
 */
#include "strips/input/InputBase.h"

InputBase::InputBase(QWidget* parent) : Solo(parent) {}

InputBase::~InputBase() = default;

InputBase* InputBase::soloModeChanged()
{
    applySoloMode();
    return this;
}
