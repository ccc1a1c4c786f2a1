#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

// The description of an effect whose values are kept per effect type, without a widget:
// its types (names, key suffixes, device codes, pictures), its values (attributes, key
// prefixes, device addresses, how each is read, stored and sent, first-use values) and the
// address that carries its type. The panels that show such an effect (TypedEffect), the
// windows' frame tables and the tests read the one description of each effect:
// r75NoiseReduction, r75Reverb and zt40Reverb.
struct TypedEffectTable
{
    static constexpr std::size_t MostTypes = 4;
    static constexpr std::size_t MostValues = 4;

    // How a stored value reads back, and how it goes to the device.
    enum class Number : quint8
    {
        Whole,  // truncated toward zero to a whole number (read as a float first)
        Float,  // as a float, sent with six significant digits
        Double, // as it is stored, sent with six significant digits
    };
    // How a value is written into the workspace.
    enum class Store : quint8
    {
        Int,
        Float,
        Double
    };

    struct Type
    {
        const char* name;      // as the workspace, the attributes and the panels name it
        const char* keySuffix; // ends the key of each of its values
        qint32 code;           // as the device reports and takes it
        const char* picture;   // the type buttons drawn with this one lit (empty: none drawn)
        bool offered;          // a button offers it: its first-use values are written
    };

    struct Value
    {
        const char* attribute; // also the name of the dial's value on every page
        const char* keyPrefix; // the key of a type is the prefix followed by the type's suffix
        quint16 address;
        int deviceScale; // the device carries the value times this
        Number number;
        Store taken; // a value reported, or taken over by Bypass
        Store moved; // a value the user sets
        // Per type, in the order of types: the first-use value (see missingReadsFirstUse for
        // what a missing or unreadable stored value reads as).
        std::array<double, MostTypes> firstUse;
    };

    const char* typeKey;     // also the attribute that carries the type
    const char* lastTypeKey; // the type Bypass returns to while the workspace holds Bypass
    quint16 typeAddress;
    std::size_t firstType; // the type Bypass returns to before any other is known
    std::size_t bypass;    // the type that turns the effect off
    // Every change to Bypass copies the values of the type it returns to into the Bypass keys.
    bool bypassTakesLastValues;
    // A key missing from a group that has had its first load reads as its first-use value;
    // otherwise as 0. Nothing bound reads as missing.
    bool missingReadsFirstUse;
    // The BYPASS button drawn off and on (empty: drawn by the type buttons' picture).
    const char* bypassOffPicture;
    const char* bypassOnPicture;
    std::array<Type, MostTypes> types;
    std::size_t typeCount;
    // In the order a load, or a chosen type, sends them.
    std::array<Value, MostValues> values;
    std::size_t valueCount;

    // The index of the type named name, or -1.
    int typeIndex(const QString& name) const;
    bool hasType(const QString& name) const { return typeIndex(name) >= 0; }
    QString typeName(std::size_t index) const { return QLatin1String(types[index].name); }
    QString bypassName() const { return typeName(bypass); }
    QString firstTypeName() const { return typeName(firstType); }
    // The addresses of the values, in the order of values.
    QList<quint16> valueAddresses() const;
    // The type of a device code; any code it does not list names Bypass.
    QString typeOfCode(qint32 code) const;
    // The code of a type; Bypass's for a name it does not list.
    qint32 codeOf(const QString& type) const;
    // The key of value index for a type; empty for a type it does not list.
    QString key(std::size_t value, const QString& type) const;
    // The first-use value of value index for a type; 0 for a type it does not list.
    double firstUse(std::size_t value, const QString& type) const;
    // The picture of the type buttons with type lit; empty for a type without one.
    QString picture(const QString& type) const;
    // The BYPASS button's picture for the type shown.
    QString bypassPicture(const QString& type) const;
    // The value carried at address, or -1.
    int valueAt(quint16 address) const;

    // The codes of the types, for a frame table, in the order of types.
    constexpr std::array<qint32, MostTypes> codes() const
    {
        std::array<qint32, MostTypes> list{};
        for (std::size_t i = 0; i < typeCount; ++i)
            list[i] = types[i].code;
        return list;
    }
};

namespace TypedEffects {

// Each lists Bypass first, so that the codes ascend; a value's first-use values follow the
// order of the types.
// clang-format off

// The R75's noise reduction: the level, kept per type. NC3 has no button, but a device that
// reports it keeps its level under its own key.
inline constexpr TypedEffectTable r75NoiseReduction{
    "NoiseReductionType", "NoiseReductionLastType", 0x4407,
    1, 0,        // first type NC1, Bypass
    true, true,  // Bypass takes the last level; a missing level reads as its first-use value
    ":/Image/PushButtonGroup/PBG3_0.png", ":/Image/PushButtonGroup/PBG3_1.png",
    {{{"Bypass", "Bypass", 0,  ":/Image/PushButtonGroup/PBG5_0.png", true},
      {"NC1",    "NC1",    15, ":/Image/PushButtonGroup/PBG5_2.png", true},
      {"NC2",    "NC2",    30, ":/Image/PushButtonGroup/PBG5_3.png", true},
      {"NC3",    "NC3",    45, "",                                   false}}},
    4,
    {{{"NoiseReduction", "NoiseReduction", 0x4406, 1, TypedEffectTable::Number::Whole,
       TypedEffectTable::Store::Int, TypedEffectTable::Store::Float, {1, 15, 30, 0}}}},
    1};

// The R75's reverb, on the Mobile page's block and the Live page's panel. Its values go to
// the device in the order of their addresses: Dry/Wet, Room, Decay, Width.
inline constexpr TypedEffectTable r75Reverb{
    "ReverbType", "ReverbLastType", 0x440B,
    1, 0,         // first type STUDIO, Bypass
    false, true,  // Bypass keeps values of its own; a missing value reads as its first-use value
    "", "",       // BYPASS is drawn with the types
    {{{"Bypass", "Bypass", 1, ":/Image/PushButtonGroup/PBG8_10.png", true},
      {"STUDIO", "Studio", 2, ":/Image/PushButtonGroup/PBG8_1.png",  true},
      {"LIVE",   "Live",   3, ":/Image/PushButtonGroup/PBG8_5.png",  true},
      {"HALL",   "Hall",   4, ":/Image/PushButtonGroup/PBG8_8.png",  true}}},
    4,
    {{{"DryWet", "DryWet", 0x4408, 1,   TypedEffectTable::Number::Whole,
       TypedEffectTable::Store::Float, TypedEffectTable::Store::Float, {30, 30, 30, 30}},
      {"Room",   "Reverb", 0x4409, 1,   TypedEffectTable::Number::Whole,
       TypedEffectTable::Store::Float, TypedEffectTable::Store::Float, {1, 4, 4, 4}},
      {"Decay",  "Decay",  0x440A, 1,   TypedEffectTable::Number::Whole,
       TypedEffectTable::Store::Float, TypedEffectTable::Store::Float, {0, 11, 11, 11}},
      {"Width",  "Width",  0x440F, 100, TypedEffectTable::Number::Float,
       TypedEffectTable::Store::Float, TypedEffectTable::Store::Float, {0, 0.7, 0.7, 0.7}}}},
    4};

// The ZT40's reverb on its effects page, whose types are named as the user sees them. Its
// values go in the same order as the R75's: Dry/Wet, Room, Decay, Width.
inline constexpr TypedEffectTable zt40Reverb{
    "ReverbType", "ReverbLastType", 0x8601,
    1, 0,         // first type Studio, Bypass
    true, false,  // Bypass takes the last values; a missing value reads as 0
    "", "",       // the buttons are drawn by their style
    {{{"Bypass", "Bypass", 1, "", true},
      {"Studio", "Studio", 2, "", true},
      {"Live",   "Live",   3, "", true},
      {"Hall",   "Hall",   4, "", true}}},
    4,
    {{{"DryWet", "DryWet", 0x8603, 1,   TypedEffectTable::Number::Double,
       TypedEffectTable::Store::Double, TypedEffectTable::Store::Double, {0, 0, 0, 0}},
      {"Room",   "Room",   0x8602, 1,   TypedEffectTable::Number::Double,
       TypedEffectTable::Store::Double, TypedEffectTable::Store::Double, {4, 4, 4, 4}},
      {"Decay",  "Decay",  0x8604, 1,   TypedEffectTable::Number::Double,
       TypedEffectTable::Store::Double, TypedEffectTable::Store::Double, {0, 0, 0, 0}},
      {"Width",  "Width",  0x8605, 100, TypedEffectTable::Number::Double,
       TypedEffectTable::Store::Double, TypedEffectTable::Store::Double, {0, 0, 0, 0}}}},
    4};

// clang-format on

} // namespace TypedEffects
