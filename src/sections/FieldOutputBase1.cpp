/*
 * Gives the output sections a base type with FieldSectionBase's behaviour unchanged.
 */
#include "sections/FieldOutputBase1.h"

FieldOutputBase1::FieldOutputBase1(QWidget* parent) : FieldSectionBase(parent) {}

FieldOutputBase1::~FieldOutputBase1() = default;
