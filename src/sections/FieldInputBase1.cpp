/*
 * Gives the input strips a section type that leaves FieldSectionBase unchanged.
 */
#include "sections/FieldInputBase1.h"

FieldInputBase1::FieldInputBase1(QWidget* parent) : FieldSectionBase(parent) {}

FieldInputBase1::~FieldInputBase1() = default;
