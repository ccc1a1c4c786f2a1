#pragma once

#include <QByteArray>
#include <QVariantMap>

// The text the settings (QSettings::IniFormat) write for a set of values, made in memory byte
// for byte as they make it.
class IniTextWriter
{
public:
    // The text for values (keys "Group/Key", as the settings give them): sections and their
    // keys in the order the settings write keys they all took as new (by name), the settings'
    // escaping of names and values, lists, and their encoded forms of other types. Nothing is
    // written.
    static QByteArray text(const QVariantMap& values);
    // The text of one value as it stands after its key's '=' in that text.
    static QByteArray valueText(const QVariant& value);
    // Whether values of the type (a QMetaType id) are written as their own text: texts,
    // integers, truth values and numbers with a fraction (in the shortest form that reads back
    // as the same number).
    static bool writtenAsText(int type);
};
