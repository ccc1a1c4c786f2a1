#pragma once

#include <QIconEnginePlugin>

// Makes the icons of PNG files (style-sheet pictures included) with SharedPixmapIconEngine.
// Built into the program as a static plugin; ResourceLoader imports it.
class PngIconPlugin : public QIconEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QIconEngineFactoryInterface" FILE "PngIconPlugin.json")
public:
    QIconEngine* create(const QString& fileName = QString()) override;
};
