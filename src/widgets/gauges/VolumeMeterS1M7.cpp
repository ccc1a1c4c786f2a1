/*
 * Gives SymmetricStereoMeter its span and rounding, and makes its fill colour public.
 */
#include "widgets/gauges/VolumeMeterS1M7.h"

VolumeMeterS1M7::VolumeMeterS1M7(QWidget* parent) : SymmetricStereoMeter(90, MeterPainter::Rounding::Tenth, parent) {}

void VolumeMeterS1M7::setBackgroundColor(QColor color)
{
    setFillColor(color);
}
