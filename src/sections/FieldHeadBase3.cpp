/*
 * Passing false for withBattery is the sole difference from the base constructor.
 */
#include "sections/FieldHeadBase3.h"

FieldHeadBase3::FieldHeadBase3(QWidget* parent) : FieldHeadBase1(parent, false) {}
