/*
 * Hands the parent widget to FieldSectionBase and adds no behaviour.
 */
#include "sections/FieldEffectBase1.h"

FieldEffectBase1::FieldEffectBase1(QWidget* parent) : FieldSectionBase(parent) {}

FieldEffectBase1::~FieldEffectBase1() = default;
