/*
 * Gives the titled origin row a section type that leaves FieldSectionBase unchanged.
 */
#include "sections/FieldOriginBase3.h"

FieldOriginBase3::FieldOriginBase3(QWidget* parent) : FieldSectionBase(parent) {}

FieldOriginBase3::~FieldOriginBase3() = default;
