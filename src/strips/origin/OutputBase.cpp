/*
 * Hands the parent to StripBase and adds nothing else here.
 */
#include "strips/origin/OutputBase.h"

OutputBase::OutputBase(QWidget* parent) : StripBase(parent) {}

OutputBase::~OutputBase() = default;
