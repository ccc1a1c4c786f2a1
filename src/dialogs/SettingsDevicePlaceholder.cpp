/*
 * An empty page whose only setting is its object name.
 */
#include "dialogs/SettingsDevicePlaceholder.h"

SettingsDevicePlaceholder::SettingsDevicePlaceholder(QWidget* parent) : QWidget(parent) {}

void SettingsDevicePlaceholder::setName(QString name)
{
    setObjectName(name);
}
