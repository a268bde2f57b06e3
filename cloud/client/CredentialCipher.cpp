/*
 * Turns Base64 text into cipher bytes, decrypts them, and strips the padding before reading the
 * rest as UTF-8.
 */
#include "CredentialCipher.h"

#include "QAESEncryption.h"

namespace CredentialCipher {

QString decode(const QString &cipherTextBase64, const QString &iv, const QString &key)
{
    const QByteArray cipherText = QByteArray::fromBase64(cipherTextBase64.toUtf8());
    const QByteArray plain = QAESEncryption(QAESEncryption::AES_128, QAESEncryption::CBC, QAESEncryption::ZERO)
                                 .decode(cipherText, key.toUtf8(), iv.toUtf8());
    if (plain.isNull())
        return QString();
    QByteArray unpadded = QAESEncryption::RemovePadding(plain, QAESEncryption::PKCS7);
    // Cuts at the first NUL, so the bytes of "ab", a NUL and "c" give "ab".
    const int nul = unpadded.indexOf('\0');
    if (nul >= 0)
        unpadded.truncate(nul);
    return QString::fromUtf8(unpadded);
}

} // namespace CredentialCipher
