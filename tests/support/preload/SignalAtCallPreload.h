#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

// What a child run of this test program is given as LD_PRELOAD to load the signal-at-call
// library (support/preload/SignalAtCall.c), for a program built with its path
// (DECKHAND_SIGNAL_AT_CALL): the sanitizer runtime this program runs with, when it was built
// with one, comes first, as a library preloaded beside it must follow it.
inline QString signalAtCallPreload()
{
    QString preload = QStringLiteral(DECKHAND_SIGNAL_AT_CALL);
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return preload;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf('/');
        if (at >= 0 && (line.contains("/libasan.so") || line.contains("/libtsan.so")))
            return QFile::decodeName(line.mid(at).trimmed()) + QLatin1Char(' ') + preload;
    }
    return preload;
}
