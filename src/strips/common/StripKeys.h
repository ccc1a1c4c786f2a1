#pragma once

// Workspace and attribute keys that many strips and effect blocks store under the same name.
#include <QString>

namespace StripKeys {
inline const QString kMute = QStringLiteral("MUTE");
inline const QString kGain = QStringLiteral("GAIN");
inline const QString kName = QStringLiteral("ChannelName");
inline const QString kMic = QStringLiteral("MIC");
inline const QString k48V = QStringLiteral("48V");
inline const QString kSolo = QStringLiteral("SOLO");
inline const QString kAnti = QStringLiteral("ANTI");
inline const QString kAuto = QStringLiteral("AUTO");
inline const QString kEq = QStringLiteral("EQ");
inline const QString kBypass = QStringLiteral("Bypass");
inline const QString kSwitch = QStringLiteral("Switch");
inline const QString kDryWet = QStringLiteral("DryWet");
} // namespace StripKeys
