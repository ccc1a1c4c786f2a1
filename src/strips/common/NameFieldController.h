#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// The channel-name field of a strip: a name is kept to the longest prefix that fits in
// the strip's minimum width less a margin (6 px; 12 px for some strips), measured in the
// field's font at point size 5; an emptied field falls back to the default name when
// editing ends, and the name is stored under "ChannelName".
class NameFieldController : public QObject
{
    Q_OBJECT

public:
    NameFieldController(QWidget* host, QLineEdit* nameField, int margin = 6);

    // The longest prefix of text that fits in width pixels in font (whole characters;
    // a surrogate pair is never split).
    static QString fittingPrefix(const QString& text, const QFont& font, int width);

    // Trims the field to what fits; the field's text is set at most once.
    void trim(const QString& text);
    // An empty field takes fallback, loses focus; returns the name to store.
    QString finish(const QString& fallback);

private:
    QWidget* mHost;
    QPointer<QLineEdit> mNameField;
    int mMargin;
};
