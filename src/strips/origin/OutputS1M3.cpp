/*
 * Selects the S1M3 variant; OutputS1M1 does the rest.
 */
#include "strips/origin/OutputS1M3.h"

OutputS1M3::OutputS1M3(QWidget* parent, QString name) : OutputS1M1(Variant::S1M3, parent, name) {}

OutputS1M3::~OutputS1M3() = default;
