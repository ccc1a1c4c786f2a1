#pragma once

#include "connector/UpdaterSoftware.h"
#include "support/HttpFixture.h"

#include <QByteArray>
#include <QLatin1Char>
#include <QList>
#include <QString>
#include <QStringList>

// The update manifest the firmware-check tests serve on 127.0.0.1, and the firmware
// version texts they use.
namespace FirmwareManifest {

// A manifest offering firmware for model.
inline QByteArray manifest(const QString& model, const QString& firmware)
{
    return QStringLiteral(R"({"Software":{"Win":{"Version":"0.0.1"}},"Device":{"%1":{"Version":"%2"}}})")
        .arg(model, firmware)
        .toUtf8();
}

// Serves the manifest offering firmware for model and has the updater fetch it; false
// when the fetch failed.
inline bool serve(HttpFixture& http, const QString& model, const QString& firmware)
{
    HttpFixture::Response response;
    response.body = manifest(model, firmware);
    http.route(QStringLiteral("/Jsons/UpdaterSeriesR.json"), response);
    return UpdaterSoftware::instance()->fetchUpdateDataBlocking();
}

// The parts of a dotted firmware version, read as hexadecimal numbers.
inline QList<int> parseParts(const QString& text)
{
    QList<int> parts;
    for (const QString& part : text.split(QLatin1Char('.')))
        parts.append(part.toInt(nullptr, 16));
    return parts;
}

} // namespace FirmwareManifest
