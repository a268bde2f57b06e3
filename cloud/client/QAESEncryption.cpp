/*
 * Runs AES through OpenSSL and adds the key and IV checks, the paddings and a key expansion of its
 * own. encode pads the text and hands it to runCipher; decode only decrypts, and taking the
 * padding off is a separate call to removePadding. The static forms build a temporary object and
 * call the same methods. The expanded key is output only: runCipher gives OpenSSL the raw key and
 * does not use keySchedule.
 */
#include "QAESEncryption.h"

#include "AesTables.h"

#include <QtGlobal>

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

using namespace AesTables;

namespace {

// Key length in 32-bit words (nk) and in bytes (keyLen, 4 × nk), and the number of rounds (nr, nk
// + 6).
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

// Most significant byte first: 0x01020304 is stored as 01 02 03 04, whatever the byte order of the
// machine.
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

inline const std::uint8_t *bytes(const QByteArray &array)
{
    return reinterpret_cast<const std::uint8_t *>(array.constData());
}

inline std::uint8_t *bytes(QByteArray &array)
{
    return reinterpret_cast<std::uint8_t *>(array.data());
}

// The EVP cipher for a key length of 16, 24 or 32 bytes and a mode.
const EVP_CIPHER *evpCipher(int keyLength, QAESEncryption::Mode mode)
{
    using Cipher = const EVP_CIPHER *(*)();
    // The row is (keyLength - 16) / 8, so 16, 24 and 32 give 0, 1 and 2. The column is the Mode
    // value itself, so the columns must keep the order of that enum; encode and decode check the
    // mode's range before it gets here.
    static const Cipher ciphers[3][4] = {{EVP_aes_128_ecb, EVP_aes_128_cbc, EVP_aes_128_cfb128, EVP_aes_128_ofb},
                                         {EVP_aes_192_ecb, EVP_aes_192_cbc, EVP_aes_192_cfb128, EVP_aes_192_ofb},
                                         {EVP_aes_256_ecb, EVP_aes_256_cbc, EVP_aes_256_cfb128, EVP_aes_256_ofb}};
    return ciphers[(keyLength - 16) / 8][mode]();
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

// The padding argument does not change the result, because decode leaves the padding on.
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
        // Zero bytes that belong to the end of the text itself cannot be told from padding and go
        // too.
        while (end > 0 && text.at(end - 1) == '\0')
            --end;
        return text.left(end);
    }
    case PKCS7: {
        // Read as signed, a last byte of 0x80 or more is negative and so no valid count. 16 bytes
        // ending in 03 give the first 13; a count of 0 or one beyond the text's length leaves the
        // text as it is.
        const int count = static_cast<signed char>(text.at(text.size() - 1));
        if (count >= 1 && count <= text.size())
            return text.left(text.size() - count);
        return text;
    }
    case ISO: {
        // Goes back over the zeros to the marker: for 61 80 00 00 it stops at index 1, and the
        // result is 61. Without a marker the text is returned unchanged.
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
    // The outer remainder turns a full 16 into 0 for an aligned text: length 20 gives 12, length
    // 32 gives 0.
    const int missing = (m_blockLen - length % m_blockLen) % m_blockLen;
    switch (m_padding) {
    case PKCS7: {
        // An aligned text gets a whole block of 0x10, so that the last byte is a count in every
        // padded text; length 20 gets 12 bytes of 0x0c.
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
    const std::vector<std::uint32_t> words = keySchedule(key);
    QByteArray expanded(int(words.size()) * 4, Qt::Uninitialized);
    for (size_t i = 0; i < words.size(); ++i)
        storeWord(words[i], bytes(expanded) + 4 * i);
    return expanded;
}

std::vector<std::uint32_t> QAESEncryption::keySchedule(const QByteArray &key) const
{
    // One round key of four words for each round and one more for the start: 44, 52 or 60 words
    // for the three levels.
    const int total = m_nb * (m_nr + 1);
    std::vector<std::uint32_t> w(total);
    // Whole words only, and none beyond nk: an 8-byte key for AES-128 fills words 0 and 1, and
    // words 2 and 3 become zero.
    const int given = std::min<int>(m_nk, key.size() / 4);
    for (int i = 0; i < given; ++i)
        w[i] = loadWord(bytes(key) + 4 * i);
    for (int i = given; i < m_nk; ++i)
        w[i] = 0;
    // Each word is the one nk places back XORed with its predecessor. At multiples of nk the
    // predecessor is first rotated by a byte, substituted and given a round constant in its top
    // byte; AES-256 also substitutes halfway. With nk = 8, word 8 uses rcon[1] and word 12 is
    // substituted only.
    for (int i = m_nk; i < total; ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % m_nk == 0)
            temp = substituteWord((temp << 8) | (temp >> 24)) ^ (std::uint32_t(rcon[i / m_nk]) << 24);
        else if (m_level == AES_256 && i % m_nk == 4)
            temp = substituteWord(temp);
        w[i] = w[i - m_nk] ^ temp;
    }
    return w;
}

QByteArray QAESEncryption::runCipher(bool encrypt, const QByteArray &in, int length, const QByteArray &key,
                                     const QByteArray &iv) const
{
    QByteArray out(length, Qt::Uninitialized);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    int written = 0;
    int finalWritten = 0;
    // The chain stops at the first step that fails. OpenSSL's own padding is switched off because
    // encode has already added this class's and decode must return it untouched; the input of a
    // block mode must therefore be whole blocks. The last test makes sure that every byte of the
    // uninitialised output was written.
    const bool done = context &&
                      EVP_CipherInit_ex(context.get(), evpCipher(m_keyLen, m_mode), nullptr, bytes(key),
                                        m_mode == ECB ? nullptr : bytes(iv), encrypt ? 1 : 0) == 1 &&
                      EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
                      (length == 0 || EVP_CipherUpdate(context.get(), bytes(out), &written, bytes(in), length) == 1) &&
                      EVP_CipherFinal_ex(context.get(), bytes(out) + written, &finalWritten) == 1 &&
                      written + finalWritten == length;
    if (!done) {
        qWarning("QAESEncryption: OpenSSL could not run the cipher");
        return QByteArray();
    }
    return out;
}

bool QAESEncryption::acceptsKeyAndIv(const QByteArray &key, const QByteArray &iv) const
{
    // ECB takes no IV, so one of any length is accepted there and ignored.
    if (m_mode != ECB && iv.size() != m_blockLen)
        return false;
    return key.size() == m_keyLen;
}

QByteArray QAESEncryption::encode(const QByteArray &rawText, const QByteArray &key, const QByteArray &iv)
{
    if (!acceptsKeyAndIv(key, iv) || m_mode < ECB || m_mode > OFB)
        return QByteArray();
    // The padding is added in CFB and OFB too, although these could take a text of any length.
    const QByteArray text = rawText + padding(rawText.size());
    return runCipher(true, text, text.size(), key, iv);
}

QByteArray QAESEncryption::decode(const QByteArray &text, const QByteArray &key, const QByteArray &iv)
{
    if (!acceptsKeyAndIv(key, iv) || m_mode < ECB || m_mode > OFB)
        return QByteArray();
    // Empty but not null, so that a caller can tell an empty text from a refused key or a failed
    // cipher.
    if (text.isEmpty())
        return QByteArray("");
    // The block modes work on whole blocks only; a stray tail is dropped. CFB
    // and OFB decode a short last block as far as it goes.
    const int length = text.size();
    // 37 bytes give 32 here, which ECB and CBC decrypt; CFB and OFB take all 37.
    const int whole = length - length % m_blockLen;
    return runCipher(false, text, (m_mode == ECB || m_mode == CBC) ? whole : length, key, iv);
}
