#pragma once

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <vector>

// AES (FIPS-197) with 128, 192 and 256-bit keys in the ECB, CBC, CFB (full
// 16-byte segments) and OFB modes of SP 800-38A, with zero, PKCS#7 or ISO
// padding. A wrong key or IV length gives an empty (null) result. OpenSSL's
// EVP ciphers do the block work; the paddings, the length rules and the
// expanded key are this class's own. One object serves one thread at a time;
// the static forms make an object per call.
class QAESEncryption : public QObject
{
    Q_OBJECT

public:
    enum Aes { AES_128 = 0, AES_192 = 1, AES_256 = 2 };
    enum Mode { ECB = 0, CBC = 1, CFB = 2, OFB = 3 };
    enum Padding { ZERO = 0, PKCS7 = 1, ISO = 2 };

    QAESEncryption(Aes level, Mode mode, Padding padding = ISO);

    // The padded and encrypted text.
    QByteArray encode(const QByteArray &text, const QByteArray &key, const QByteArray &iv = QByteArray());
    // The decrypted text with its padding still on.
    QByteArray decode(const QByteArray &text, const QByteArray &key, const QByteArray &iv = QByteArray());
    QByteArray removePadding(const QByteArray &text) const;
    // The expanded key; the key must have the level's length. The flag has no effect.
    QByteArray expandKey(const QByteArray &key, bool = true) const;

    static QByteArray Crypt(Aes level, Mode mode, const QByteArray &text, const QByteArray &key,
                            const QByteArray &iv = QByteArray(), Padding padding = ISO);
    static QByteArray Decrypt(Aes level, Mode mode, const QByteArray &text, const QByteArray &key,
                              const QByteArray &iv = QByteArray(), Padding padding = ISO);
    static QByteArray ExpandKey(Aes level, Mode mode, const QByteArray &key, bool = true);
    static QByteArray RemovePadding(const QByteArray &text, Padding padding = ISO);

private:
    bool acceptsKeyAndIv(const QByteArray &key, const QByteArray &iv) const;
    // The FIPS-197 key schedule, 4 × (Nr + 1) words; a short key is taken as zero-filled.
    std::vector<std::uint32_t> keySchedule(const QByteArray &key) const;
    QByteArray padding(int length) const;
    // OpenSSL's cipher of this level and mode, without padding, over the first
    // `length` bytes of `in`; null when OpenSSL refuses.
    QByteArray runCipher(bool encrypt, const QByteArray &in, int length, const QByteArray &key,
                         const QByteArray &iv) const;

    const int m_nb = 4;
    const int m_blockLen = 16;
    const Aes m_level;
    const Mode m_mode;
    const int m_nk;
    const int m_keyLen;
    const int m_nr;
    const Padding m_padding;
};
