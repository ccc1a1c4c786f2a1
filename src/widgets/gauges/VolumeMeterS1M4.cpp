/*
 * Sets up OriginGainedMeter with ScaleSide::Left and adds no behaviour.
 */
#include "widgets/gauges/VolumeMeterS1M4.h"

VolumeMeterS1M4::VolumeMeterS1M4(QWidget* parent) : OriginGainedMeter(ScaleSide::Left, parent) {}
