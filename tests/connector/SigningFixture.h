#pragma once

#include "support/AppSettings.h"

#include <QByteArray>
#include <QString>

#include <sodium.h>

// Ed25519 keys and detached signatures for the update tests, made with libsodium.
struct KeyPair
{
    QByteArray publicKey;
    QByteArray secretKey;
};

inline KeyPair makeKeys()
{
    KeyPair keys;
    if (sodium_init() < 0)
        return keys;
    keys.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    keys.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                        reinterpret_cast<unsigned char*>(keys.secretKey.data()));
    return keys;
}

inline QByteArray sign(const QByteArray& message, const KeyPair& keys)
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()), quint64(message.size()),
                         reinterpret_cast<const unsigned char*>(keys.secretKey.constData()));
    return signature;
}

// Sets the publisher key of the settings to keys' public key (hexadecimal), or removes it.
inline void usePublisherKey(const KeyPair* keys)
{
    if (keys)
        AppSettings().setValue(QStringLiteral("UpdatePublisherKey"), QString::fromLatin1(keys->publicKey.toHex()));
    else
        AppSettings().remove(QStringLiteral("UpdatePublisherKey"));
}
