/*
 * Gives the connector's page view interface its constructor and destructor.
 */
#include "connector/DeviceConnectorViewBase.h"

DeviceConnectorViewBase::DeviceConnectorViewBase(QWidget* parent) : QWidget(parent) {}

DeviceConnectorViewBase::~DeviceConnectorViewBase() = default;
