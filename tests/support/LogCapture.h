#pragma once

#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records every message logged (from any thread) with its level while it exists, and
// restores the previous message handler afterwards. One at a time. Qt's warnings about
// connections still fail the test (ConnectionWarningGuard).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const;
    QStringList messages(QtMsgType type) const;
    QStringList warnings() const { return messages(QtWarningMsg); }
    QStringList infos() const { return messages(QtInfoMsg); }
    bool contains(const QString& text) const;
    // How many warnings hold text.
    int warningsContaining(const QString& text) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    QtMessageHandler mPrevious = nullptr;
    mutable QMutex mMutex;
    QList<QPair<QtMsgType, QString>> mMessages;
};
