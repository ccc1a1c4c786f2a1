#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The values of one ini file, held in memory by key ("Group/Key"; a key without a group stands
// in [General]). A value set to what is held already, as the file would hold it (a number set
// where its text was read, say), changes nothing. Not shared between threads by itself: its
// owner guards it where it is.
class IniValues
{
public:
    IniValues() = default;
    explicit IniValues(const QVariantMap& values) : mValues(values) {}

    QVariant value(const QString& key, const QVariant& fallback = QVariant()) const
    {
        return mValues.value(key, fallback);
    }
    bool contains(const QString& key) const { return mValues.contains(key); }
    // Sets key to value; true when that changed what the file would hold.
    bool setValue(const QString& key, const QVariant& value);
    // Removes key and every key below it ("Group" removes "Group/..."; an empty key removes
    // everything); true when anything went.
    bool remove(const QString& key);
    QStringList allKeys() const { return mValues.keys(); }
    const QVariantMap& values() const { return mValues; }
    // Every value of values, and only those.
    void replace(const QVariantMap& values) { mValues = values; }

    // Whether two values are written as the same text in a file: a value read from a file is
    // a text, the one set again may be a number or a truth value.
    static bool sameInFile(const QVariant& held, const QVariant& value);

private:
    QVariantMap mValues;
};
