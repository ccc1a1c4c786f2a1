/*
 * Sets up SingleBarMeter with ScaleSide::Left and adds no behaviour.
 */
#include "widgets/gauges/VolumeMeterS1M6.h"

VolumeMeterS1M6::VolumeMeterS1M6(QWidget* parent) : SingleBarMeter(ScaleSide::Left, parent) {}
