/*
 * Sets up OriginGainedMeter with ScaleSide::Right and adds no behaviour.
 */
#include "widgets/gauges/VolumeMeterS1M5.h"

VolumeMeterS1M5::VolumeMeterS1M5(QWidget* parent) : OriginGainedMeter(ScaleSide::Right, parent) {}
