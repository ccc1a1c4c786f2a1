#pragma once

#include "device/GainIndex.h"
#include "mainwindow/ReportRows.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>

// What the R75 window's frame tables (channels, Mobile, Easy) share: the meter sides of a
// row, the lookup of a row by its 16-bit address, the device's value codes as the strips'
// texts and the gain scale of a channel.
namespace R75FrameKit {

// Meter sides a level goes to.
enum Side : quint8
{
    Left,
    Right,
    Both
};

// A level to the strip's meters of the side.
template <class Strip>
void showLevel(Strip& strip, Side side, qint32 value)
{
    if (side != Right)
        strip.setMeterLevelLeft(value);
    if (side != Left)
        strip.setMeterLevelRight(value);
}

// The checks every frame table passes at compile time. The index below keeps one row per
// address, so a second row with an address would silently take the first one's place; with
// the rows in strictly ascending order a repeat cannot compile. A table declared longer
// than its list ends in rows at address 0.
//   static_assert(R75FrameKit::firstRowOutOfOrder(rows) == rows.size(), "...");
//   static_assert(R75FrameKit::rowsListed(rows) == RowCount, "...");
// Only the addresses are read: they are constants in every build.

// The position of the first row whose address is not above the one before it (a repeated
// address or a row out of order), or the row count when the addresses strictly ascend.
template <class Row, std::size_t N>
constexpr std::size_t firstRowOutOfOrder(const std::array<Row, N>& rows)
{
    for (std::size_t i = 1; i < N; ++i)
        if (rows[i].address <= rows[i - 1].address)
            return i;
    return N;
}

// The rows listed: those with an address; the rows a table declares beyond its list have none.
template <class Row, std::size_t N>
constexpr std::size_t rowsListed(const std::array<Row, N>& rows)
{
    std::size_t listed = 0;
    for (const Row& row : rows)
        if (row.address != 0)
            ++listed;
    return listed;
}

// The rows of a table by address: one byte per address, the row's position plus one.
template <class Row, std::size_t N>
class RowIndex
{
public:
    explicit RowIndex(const std::array<Row, N>& rows) : mRows(rows.data()) { fill(); }

    const Row* find(quint16 address) const
    {
        const quint8 position = mIndex[address];
        return position ? &mRows[position - 1] : nullptr;
    }

private:
    void fill()
    {
        static_assert(N < 255, "row positions fit a byte");
        for (std::size_t i = 0; i < N; ++i)
            mIndex[mRows[i].address] = quint8(i + 1);
    }

    const Row* mRows;
    std::array<quint8, 65536> mIndex{};
};

// The codes of the choices the device reports, as its maps send them: the microphone of
// IN 1, the noise-reduction type and the reverb type (those two as the effects'
// descriptions list them).
inline constexpr ReportRows::Codes kMicCodes{{1, 2, 3, 0}, 3};
inline constexpr ReportRows::Codes kNoiseReductionCodes = ReportRows::typeCodes(TypedEffects::r75NoiseReduction);
inline constexpr ReportRows::Codes kReverbCodes = ReportRows::typeCodes(TypedEffects::r75Reverb);

// The microphone a mic-select value picks: 2 Mic35, 3 MicHP, anything else Mic1.
inline QString micName(qint32 value)
{
    return value == 2 ? QStringLiteral("Mic35") : value == 3 ? QStringLiteral("MicHP") : QStringLiteral("Mic1");
}

// A gain index in dB: on the boost scale for AUX and HP, on the unity scale for the rest.
inline float gainDb(bool boost, qint32 value)
{
    return boost ? dbFromGainIndexBoost(value) : dbFromGainIndexUnity(value);
}

} // namespace R75FrameKit
