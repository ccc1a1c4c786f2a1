/*
 * Gives the loopback strips a section type that leaves FieldSectionBase unchanged.
 */
#include "sections/FieldLoopbackBase1.h"

FieldLoopbackBase1::FieldLoopbackBase1(QWidget* parent) : FieldSectionBase(parent) {}

FieldLoopbackBase1::~FieldLoopbackBase1() = default;
