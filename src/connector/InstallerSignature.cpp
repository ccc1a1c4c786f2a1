/*
 * Decides whether a file carries a valid signature made with the key in the settings. checkFile
 * fetches and parses that key, stops at NoPublisherKey when none results, and otherwise has
 * verifyFile map the file and check it. The setting is read again for each check, as no key is
 * kept here.
 */
#include "connector/InstallerSignature.h"

#include "app/AppSettingsSubject.h"
#include "platform/RegularFile.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

#include <sodium.h>

QByteArray InstallerSignature::publisherKey()
{
    return parseKey(AppSettingsSubject::value(QStringLiteral("UpdatePublisherKey")).toString());
}

QByteArray InstallerSignature::parseKey(const QString& text)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    QByteArray key;
    // Hexadecimal goes first because 64 such digits are also valid base64: read that way they
    // would give 48 bytes and fail the length test below.
    if (hex.match(trimmed).hasMatch()) {
        key = QByteArray::fromHex(trimmed.toLatin1());
    } else {
        const auto decoded =
            QByteArray::fromBase64Encoding(trimmed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            key = *decoded;
    }
    return key.size() == PublicKeyBytes ? key : QByteArray();
}

bool InstallerSignature::verifyFile(const QString& filePath, const QByteArray& signature, const QByteArray& publicKey)
{
    // The verify call reads 32 and 64 bytes through bare pointers, so shorter arrays must be
    // turned away before it.
    if (publicKey.size() != PublicKeyBytes || signature.size() != SignatureBytes)
        return false;
    // A repeated call returns 1, not an error, so initialising on each check is fine.
    if (sodium_init() < 0) {
        qWarning() << "InstallerSignature::verifyFile //the crypto library cannot start";
        return false;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    // An empty file cannot be mapped; it is checked as zero bytes at this address.
    static const uchar empty = 0;
    if (size > 0 && !data)
        return false;
    const int result =
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()), data ? data : &empty,
                                    quint64(size), reinterpret_cast<const unsigned char*>(publicKey.constData()));
    return result == 0;
}

InstallerSignature::Check InstallerSignature::checkFile(const QString& filePath, const QByteArray& signature)
{
    const QByteArray key = publisherKey();
    if (key.isEmpty())
        return Check::NoPublisherKey;
    return verifyFile(filePath, signature, key) ? Check::Verified : Check::NotVerified;
}

QByteArray InstallerSignature::readSignatureFile(const QString& path)
{
    QByteArray content;
    RegularFile::read(path, SignatureBytes, &content);
    return content;
}
