#pragma once

#include <QByteArray>
#include <QString>

// Detached Ed25519 signatures of downloaded update files (setup programs, firmware images).
// The publisher's public key is the application setting "UpdatePublisherKey": 32 bytes written
// as 64 hexadecimal digits or in base64. Without a key no signature is accepted.
class InstallerSignature
{
public:
    static constexpr int PublicKeyBytes = 32;
    static constexpr int SignatureBytes = 64;

    // The outcome of checking a file against the publisher key of the settings.
    enum class Check
    {
        Verified,
        NoPublisherKey, // the setting is unset or holds no key: nothing verifies
        NotVerified,    // no signature, a signature of the wrong length or one that does not verify
    };

    // The raw key of the setting, or empty when it is unset or not a key.
    static QByteArray publisherKey();
    // A key written as 64 hexadecimal digits or in base64 (32 bytes); empty when it is neither.
    static QByteArray parseKey(const QString& text);
    // Whether signature is the publisher's signature of the file's whole content.
    static bool verifyFile(const QString& filePath, const QByteArray& signature, const QByteArray& publicKey);
    // Checks signature over the file's whole content against the publisher key of the settings.
    static Check checkFile(const QString& filePath, const QByteArray& signature);
    // The content of a signature file, a regular file of at most SignatureBytes (RegularFile);
    // empty when it cannot be read, a longer file included, which then does not verify.
    static QByteArray readSignatureFile(const QString& path);
};
