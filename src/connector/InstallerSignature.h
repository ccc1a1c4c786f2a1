#pragma once

#include <QByteArray>
#include <QString>

// Detached Ed25519 signatures of setup programs. The publisher's public key is the application
// setting "UpdatePublisherKey": 32 bytes written as 64 hexadecimal digits or in base64. Without
// a key no signature is accepted.
class InstallerSignature
{
public:
    static constexpr int PublicKeyBytes = 32;
    static constexpr int SignatureBytes = 64;

    // The raw key of the setting, or empty when it is unset or not a key.
    static QByteArray publisherKey();
    // A key written as 64 hexadecimal digits or in base64 (32 bytes); empty when it is neither.
    static QByteArray parseKey(const QString& text);
    // Whether signature is the publisher's signature of the file's whole content.
    static bool verifyFile(const QString& filePath, const QByteArray& signature, const QByteArray& publicKey);
};
