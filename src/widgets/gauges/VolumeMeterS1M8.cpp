/*
 * Gives SymmetricStereoMeter its span and rounding, and makes its scale font public.
 */
#include "widgets/gauges/VolumeMeterS1M8.h"

VolumeMeterS1M8::VolumeMeterS1M8(QWidget* parent) : SymmetricStereoMeter(60, MeterPainter::Rounding::Third, parent) {}

void VolumeMeterS1M8::setFont(QFont font)
{
    setScaleFont(font);
}
