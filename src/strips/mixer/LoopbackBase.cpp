/*
 * Passes the parent to StripBase and adds no set-up of its own.
 */
#include "strips/mixer/LoopbackBase.h"

LoopbackBase::LoopbackBase(QWidget* parent) : StripBase(parent) {}

LoopbackBase::~LoopbackBase() = default;
