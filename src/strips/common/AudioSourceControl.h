#pragma once

#include "strips/common/LastSentText.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>

class ToolButtonS1M1;

// The audio-source button of the loopback and output strips: its menus, the default
// source written to a new workspace, its colour and the source last sent. The strip's
// handler stores "AudioSource", pushes, and (loopback strips, OutputS1M2) drops its
// meters to the floor.
class AudioSourceControl
{
public:
    explicit AudioSourceControl(ToolButtonS1M1* button = nullptr);

    void setButton(ToolButtonS1M1* button);
    void setDefault(const QString& source) { mDefault = source; }
    QString defaultSource() const { return mDefault; }
    void addMenu(const QString& menu, const QStringList& sources);
    void setColor(const QColor& color);
    // The button shows source (no signal).
    void show(const QString& source);

    // The source last sent (empty until the first push after a load).
    QString lastSent() const { return mLast.value(); }
    void reset() { mLast.reset(); }
    void recordSent(const QString& source) { mLast.set(source); }
    // True (and recorded) when stored differs from the source last sent.
    bool takeIfChanged(const QString& stored) { return mLast.update(stored); }

private:
    QPointer<ToolButtonS1M1> mButton;
    QString mDefault;
    LastSentText mLast;
};
