/*
 * Sets up SingleBarMeter with ScaleSide::Right and adds no behaviour.
 */
#include "widgets/gauges/VolumeMeterS1M1.h"

VolumeMeterS1M1::VolumeMeterS1M1(QWidget* parent) : SingleBarMeter(ScaleSide::Right, parent) {}
