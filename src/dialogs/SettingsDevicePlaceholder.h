#pragma once

#include <QWidget>

// Holds the settings dialog's "Device" tab until the device settings page takes its place:
// an empty page without rows.
class SettingsDevicePlaceholder : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsDevicePlaceholder(QWidget* parent = nullptr);

    void setName(QString name);
    int rowCount() const { return 0; }
};
