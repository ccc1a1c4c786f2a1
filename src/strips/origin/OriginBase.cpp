/*
 * Hands the parent to StripBase, which this thin layer builds on.
 */
#include "strips/origin/OriginBase.h"

OriginBase::OriginBase(QWidget* parent) : StripBase(parent) {}

OriginBase::~OriginBase() = default;
