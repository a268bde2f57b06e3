#include "QAESEncryption.h"

#include "AesTables.h"

#include <algorithm>
#include <cstring>

using namespace AesTables;

namespace {

struct LevelParameters
{
    int nk;
    int keyLen;
    int nr;
};

LevelParameters parametersOf(QAESEncryption::Aes level)
{
    switch (level) {
    case QAESEncryption::AES_192:
        return {6, 24, 12};
    case QAESEncryption::AES_256:
        return {8, 32, 14};
    case QAESEncryption::AES_128:
    default:
        return {4, 16, 10};
    }
}

inline std::uint32_t loadWord(const std::uint8_t *p)
{
    return word(p[0], p[1], p[2], p[3]);
}

inline void storeWord(std::uint32_t w, std::uint8_t *p)
{
    p[0] = std::uint8_t(w >> 24);
    p[1] = std::uint8_t(w >> 16);
    p[2] = std::uint8_t(w >> 8);
    p[3] = std::uint8_t(w);
}

inline std::uint32_t substituteWord(std::uint32_t w)
{
    return word(sbox[w >> 24], sbox[(w >> 16) & 0xff], sbox[(w >> 8) & 0xff], sbox[w & 0xff]);
}

inline std::uint32_t inverseMixColumn(std::uint32_t w)
{
    const auto &td = decryptTables;
    return td[0][sbox[w >> 24]] ^ td[1][sbox[(w >> 16) & 0xff]] ^ td[2][sbox[(w >> 8) & 0xff]] ^ td[3][sbox[w & 0xff]];
}

inline void xorBlock(const std::uint8_t *a, const std::uint8_t *b, std::uint8_t *out, int length = 16)
{
    for (int i = 0; i < length; ++i)
        out[i] = a[i] ^ b[i];
}

inline const std::uint8_t *bytes(const QByteArray &array)
{
    return reinterpret_cast<const std::uint8_t *>(array.constData());
}

inline std::uint8_t *bytes(QByteArray &array)
{
    return reinterpret_cast<std::uint8_t *>(array.data());
}

} // namespace

QAESEncryption::QAESEncryption(Aes level, Mode mode, Padding padding)
    : m_level(level)
    , m_mode(mode)
    , m_nk(parametersOf(level).nk)
    , m_keyLen(parametersOf(level).keyLen)
    , m_nr(parametersOf(level).nr)
    , m_padding(padding)
{
}

QByteArray QAESEncryption::Crypt(Aes level, Mode mode, const QByteArray &text, const QByteArray &key,
                                 const QByteArray &iv, Padding padding)
{
    return QAESEncryption(level, mode, padding).encode(text, key, iv);
}

QByteArray QAESEncryption::Decrypt(Aes level, Mode mode, const QByteArray &text, const QByteArray &key,
                                   const QByteArray &iv, Padding padding)
{
    return QAESEncryption(level, mode, padding).decode(text, key, iv);
}

QByteArray QAESEncryption::ExpandKey(Aes level, Mode mode, const QByteArray &key, bool)
{
    return QAESEncryption(level, mode, ISO).expandKey(key);
}

QByteArray QAESEncryption::removePadding(const QByteArray &text) const
{
    return RemovePadding(text, m_padding);
}

QByteArray QAESEncryption::RemovePadding(const QByteArray &text, Padding padding)
{
    if (text.isEmpty())
        return text;
    switch (padding) {
    case ZERO: {
        int end = text.size();
        while (end > 0 && text.at(end - 1) == '\0')
            --end;
        return text.left(end);
    }
    case PKCS7: {
        const int count = static_cast<signed char>(text.at(text.size() - 1));
        if (count >= 1 && count <= text.size())
            return text.left(text.size() - count);
        return text;
    }
    case ISO: {
        int last = text.size() - 1;
        while (last >= 0 && text.at(last) == '\0')
            --last;
        if (last >= 0 && static_cast<std::uint8_t>(text.at(last)) == 0x80)
            return text.left(last);
        return text;
    }
    }
    return text;
}

QByteArray QAESEncryption::padding(int length) const
{
    const int missing = (m_blockLen - length % m_blockLen) % m_blockLen;
    switch (m_padding) {
    case PKCS7: {
        const int count = missing == 0 ? m_blockLen : missing;
        return QByteArray(count, static_cast<char>(count));
    }
    case ISO: {
        // An aligned text gets a whole block of 0x80 00 .. 00, so that the
        // marker is always there for the removal to find.
        const int count = missing == 0 ? m_blockLen : missing;
        QByteArray pad(count, '\0');
        pad[0] = static_cast<char>(0x80);
        return pad;
    }
    case ZERO:
    default:
        return QByteArray(missing, '\0');
    }
}

QByteArray QAESEncryption::expandKey(const QByteArray &key, bool) const
{
    const std::vector<std::uint32_t> words = roundKeys(key).encrypt;
    QByteArray expanded(int(words.size()) * 4, Qt::Uninitialized);
    for (size_t i = 0; i < words.size(); ++i)
        storeWord(words[i], bytes(expanded) + 4 * i);
    return expanded;
}

QAESEncryption::RoundKeys QAESEncryption::roundKeys(const QByteArray &key) const
{
    const int total = m_nb * (m_nr + 1);
    RoundKeys keys;
    keys.encrypt.resize(total);
    std::vector<std::uint32_t> &w = keys.encrypt;
    const int given = std::min<int>(m_nk, key.size() / 4);
    for (int i = 0; i < given; ++i)
        w[i] = loadWord(bytes(key) + 4 * i);
    for (int i = given; i < m_nk; ++i)
        w[i] = 0;
    for (int i = m_nk; i < total; ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % m_nk == 0)
            temp = substituteWord((temp << 8) | (temp >> 24)) ^ (std::uint32_t(rcon[i / m_nk]) << 24);
        else if (m_level == AES_256 && i % m_nk == 4)
            temp = substituteWord(temp);
        w[i] = w[i - m_nk] ^ temp;
    }

    keys.decrypt.resize(total);
    for (int round = 0; round <= m_nr; ++round) {
        for (int column = 0; column < 4; ++column) {
            const std::uint32_t source = w[(m_nr - round) * 4 + column];
            keys.decrypt[round * 4 + column] = (round == 0 || round == m_nr) ? source : inverseMixColumn(source);
        }
    }
    return keys;
}

void QAESEncryption::encryptBlock(const RoundKeys &keys, const std::uint8_t *in, std::uint8_t *out) const
{
    const auto &te = encryptTables;
    const std::uint32_t *rk = keys.encrypt.data();
    std::uint32_t s0 = loadWord(in) ^ rk[0];
    std::uint32_t s1 = loadWord(in + 4) ^ rk[1];
    std::uint32_t s2 = loadWord(in + 8) ^ rk[2];
    std::uint32_t s3 = loadWord(in + 12) ^ rk[3];
    for (int round = 1; round < m_nr; ++round) {
        rk += 4;
        const std::uint32_t t0 =
            te[0][s0 >> 24] ^ te[1][(s1 >> 16) & 0xff] ^ te[2][(s2 >> 8) & 0xff] ^ te[3][s3 & 0xff] ^ rk[0];
        const std::uint32_t t1 =
            te[0][s1 >> 24] ^ te[1][(s2 >> 16) & 0xff] ^ te[2][(s3 >> 8) & 0xff] ^ te[3][s0 & 0xff] ^ rk[1];
        const std::uint32_t t2 =
            te[0][s2 >> 24] ^ te[1][(s3 >> 16) & 0xff] ^ te[2][(s0 >> 8) & 0xff] ^ te[3][s1 & 0xff] ^ rk[2];
        const std::uint32_t t3 =
            te[0][s3 >> 24] ^ te[1][(s0 >> 16) & 0xff] ^ te[2][(s1 >> 8) & 0xff] ^ te[3][s2 & 0xff] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    storeWord(word(sbox[s0 >> 24], sbox[(s1 >> 16) & 0xff], sbox[(s2 >> 8) & 0xff], sbox[s3 & 0xff]) ^ rk[0], out);
    storeWord(word(sbox[s1 >> 24], sbox[(s2 >> 16) & 0xff], sbox[(s3 >> 8) & 0xff], sbox[s0 & 0xff]) ^ rk[1], out + 4);
    storeWord(word(sbox[s2 >> 24], sbox[(s3 >> 16) & 0xff], sbox[(s0 >> 8) & 0xff], sbox[s1 & 0xff]) ^ rk[2], out + 8);
    storeWord(word(sbox[s3 >> 24], sbox[(s0 >> 16) & 0xff], sbox[(s1 >> 8) & 0xff], sbox[s2 & 0xff]) ^ rk[3], out + 12);
}

void QAESEncryption::decryptBlock(const RoundKeys &keys, const std::uint8_t *in, std::uint8_t *out) const
{
    const auto &td = decryptTables;
    const auto &si = inverseSbox;
    const std::uint32_t *rk = keys.decrypt.data();
    std::uint32_t s0 = loadWord(in) ^ rk[0];
    std::uint32_t s1 = loadWord(in + 4) ^ rk[1];
    std::uint32_t s2 = loadWord(in + 8) ^ rk[2];
    std::uint32_t s3 = loadWord(in + 12) ^ rk[3];
    for (int round = 1; round < m_nr; ++round) {
        rk += 4;
        const std::uint32_t t0 =
            td[0][s0 >> 24] ^ td[1][(s3 >> 16) & 0xff] ^ td[2][(s2 >> 8) & 0xff] ^ td[3][s1 & 0xff] ^ rk[0];
        const std::uint32_t t1 =
            td[0][s1 >> 24] ^ td[1][(s0 >> 16) & 0xff] ^ td[2][(s3 >> 8) & 0xff] ^ td[3][s2 & 0xff] ^ rk[1];
        const std::uint32_t t2 =
            td[0][s2 >> 24] ^ td[1][(s1 >> 16) & 0xff] ^ td[2][(s0 >> 8) & 0xff] ^ td[3][s3 & 0xff] ^ rk[2];
        const std::uint32_t t3 =
            td[0][s3 >> 24] ^ td[1][(s2 >> 16) & 0xff] ^ td[2][(s1 >> 8) & 0xff] ^ td[3][s0 & 0xff] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    storeWord(word(si[s0 >> 24], si[(s3 >> 16) & 0xff], si[(s2 >> 8) & 0xff], si[s1 & 0xff]) ^ rk[0], out);
    storeWord(word(si[s1 >> 24], si[(s0 >> 16) & 0xff], si[(s3 >> 8) & 0xff], si[s2 & 0xff]) ^ rk[1], out + 4);
    storeWord(word(si[s2 >> 24], si[(s1 >> 16) & 0xff], si[(s0 >> 8) & 0xff], si[s3 & 0xff]) ^ rk[2], out + 8);
    storeWord(word(si[s3 >> 24], si[(s2 >> 16) & 0xff], si[(s1 >> 8) & 0xff], si[s0 & 0xff]) ^ rk[3], out + 12);
}

void QAESEncryption::applyKeyStream(const RoundKeys &keys, const std::uint8_t *iv, const std::uint8_t *in,
                                    std::uint8_t *out, int length) const
{
    std::uint8_t stream[16];
    std::memcpy(stream, iv, 16);
    for (int offset = 0; offset < length; offset += m_blockLen) {
        encryptBlock(keys, stream, stream);
        xorBlock(in + offset, stream, out + offset, std::min(m_blockLen, length - offset));
    }
}

bool QAESEncryption::acceptsKeyAndIv(const QByteArray &key, const QByteArray &iv) const
{
    if (m_mode != ECB && iv.size() != m_blockLen)
        return false;
    return key.size() == m_keyLen;
}

QByteArray QAESEncryption::encode(const QByteArray &rawText, const QByteArray &key, const QByteArray &iv)
{
    if (!acceptsKeyAndIv(key, iv) || m_mode < ECB || m_mode > OFB)
        return QByteArray();
    const RoundKeys keys = roundKeys(key);
    const QByteArray text = rawText + padding(rawText.size());
    const int length = text.size();
    QByteArray result(length, Qt::Uninitialized);
    const std::uint8_t *in = bytes(text);
    std::uint8_t *out = bytes(result);

    switch (m_mode) {
    case ECB:
        for (int i = 0; i < length; i += m_blockLen)
            encryptBlock(keys, in + i, out + i);
        break;
    case CBC: {
        const std::uint8_t *previous = bytes(iv);
        std::uint8_t block[16];
        for (int i = 0; i < length; i += m_blockLen) {
            xorBlock(in + i, previous, block);
            encryptBlock(keys, block, out + i);
            previous = out + i;
        }
        break;
    }
    case CFB: {
        const std::uint8_t *previous = bytes(iv);
        std::uint8_t stream[16];
        for (int i = 0; i < length; i += m_blockLen) {
            encryptBlock(keys, previous, stream);
            xorBlock(in + i, stream, out + i);
            previous = out + i;
        }
        break;
    }
    case OFB:
        applyKeyStream(keys, bytes(iv), in, out, length);
        break;
    }
    return result;
}

QByteArray QAESEncryption::decode(const QByteArray &text, const QByteArray &key, const QByteArray &iv)
{
    if (!acceptsKeyAndIv(key, iv) || m_mode < ECB || m_mode > OFB)
        return QByteArray();
    if (text.isEmpty())
        return QByteArray("");
    const RoundKeys keys = roundKeys(key);
    const std::uint8_t *in = bytes(text);
    const int length = text.size();
    // The block modes work on whole blocks only; a stray tail is dropped.
    const int whole = length - length % m_blockLen;
    QByteArray result((m_mode == ECB || m_mode == CBC) ? whole : length, Qt::Uninitialized);
    std::uint8_t *out = bytes(result);

    switch (m_mode) {
    case ECB:
        for (int i = 0; i < whole; i += m_blockLen)
            decryptBlock(keys, in + i, out + i);
        break;
    case CBC: {
        const std::uint8_t *previous = bytes(iv);
        std::uint8_t block[16];
        for (int i = 0; i < whole; i += m_blockLen) {
            decryptBlock(keys, in + i, block);
            xorBlock(block, previous, out + i);
            previous = in + i;
        }
        break;
    }
    case CFB: {
        const std::uint8_t *previous = bytes(iv);
        std::uint8_t stream[16];
        for (int i = 0; i < length; i += m_blockLen) {
            encryptBlock(keys, previous, stream);
            xorBlock(in + i, stream, out + i, std::min(m_blockLen, length - i));
            previous = in + i;
        }
        break;
    }
    case OFB:
        applyKeyStream(keys, bytes(iv), in, out, length);
        break;
    }
    return result;
}
