/*
 * Passes the parent on to StripBase and defines the destructor here.
 */
#include "effects/EffectBase.h"

EffectBase::EffectBase(QWidget* parent) : StripBase(parent) {}

EffectBase::~EffectBase() = default;
