#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// One table of a device model's address map: which (object name, attribute) pairs become which frames,
// and how the value text converts. Object names and attributes match exactly and case-sensitively; the
// first row that matches decides, also when its value converts to nothing.
class AttributeMap
{
public:
    enum class Conversion
    {
        Int,     // decimal integer, 0 for anything else
        Not,     // 1 when Int gives 0, else 0
        One,     // the constant 1
        PlusOne, // Int + 1
        X10,
        X100,
        X10000,
        Trunc,
        Lin,    // linear gain of a dB text
        Boost,  // gain index, boost scale
        Unity,  // gain index, unity scale
        Choice, // the row's name table
    };

    struct Choice
    {
        const char* text;
        qint32 value;
    };

    struct Target
    {
        int address;
        Conversion conversion;
    };

    struct Row
    {
        QStringList objects; // empty: any object name
        QString attribute;
        QList<Target> targets; // one frame each, in this order
        QList<Choice> choices = {};
        std::optional<qint32> otherChoice = std::nullopt; // value of a text no choice names; none: send nothing
    };

    struct Frame
    {
        int address;
        qint32 value;
    };

    // A bus of a mixer matrix and the group of its left side; its right side is the next group.
    struct Bus
    {
        const char* name;
        int leftGroup;
    };

    // An equalizer: its name, its block and the sides its band settings go to, in order.
    struct Equalizer
    {
        const char* name;
        int block;
        const char* sides;
    };

    AttributeMap(std::initializer_list<Row> rows);
    explicit AttributeMap(QList<Row> rows);

    // The frames of a triple; empty when no row matches or the value converts to nothing.
    QList<Frame> frames(const QString& objectName, const QString& attribute, const QString& value) const;

    // Attributes that only keep a value in the workspace never reach the device.
    static bool isWorkspaceOnly(const QString& attribute);

    // The value of a text by name table: the first choice of that exact text, else otherChoice.
    static std::optional<qint32> choose(const QList<Choice>& choices, const QString& text,
                                        std::optional<qint32> otherChoice);
    static std::optional<qint32> convert(Conversion conversion, const QString& value);

    // A cell of a mixer matrix: attribute "<bus>_<cell>", the channel from the strip's object name
    // followed by "L" or "R", the value an integer. Empty when the bus, the cell or the channel is unknown.
    static QList<Frame> mixerFrames(int block, const QList<Bus>& buses, const QList<Choice>& channels,
                                    const QString& objectName, const QString& attribute, const QString& value);

    // An equalizer setting: a global one by the map (object name without "@"), or a band setting.
    static QList<Frame> equalizerFrames(const AttributeMap& globalMap, const QList<Equalizer>& equalizers,
                                        const QList<Choice>& parameters, const QString& objectName,
                                        const QString& attribute, const QString& value);

    // A band setting of an equalizer, object name "<equalizer>@<band>": one frame per side of the
    // equalizer. Empty for an unknown equalizer, band, attribute or value.
    static QList<Frame> eqBandFrames(const QList<Equalizer>& equalizers, const QList<Choice>& parameters,
                                     const QString& objectName, const QString& attribute, const QString& value);

private:
    QList<Row> mRows;
};
