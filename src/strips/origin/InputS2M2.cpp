/*
 * Binds OriginInputStrip to its line variant, which supplies all the behaviour.
 */
#include "strips/origin/InputS2M2.h"

InputS2M2::InputS2M2(QWidget* parent, QString name) : OriginInputStrip(Variant::Line, parent, name) {}

InputS2M2::~InputS2M2() = default;
