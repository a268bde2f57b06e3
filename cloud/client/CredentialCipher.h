#pragma once

#include <QString>

// Decrypts the object-storage credentials the cloud server sends: Base64 of
// AES-128-CBC with PKCS#7 padding. The key and the IV are texts of 16 bytes in
// UTF-8. Returns the plain text up to its first NUL byte; a null string when
// the decryption cannot run (wrong key or IV length).
namespace CredentialCipher {

QString decode(const QString &cipherTextBase64, const QString &iv, const QString &key);

} // namespace CredentialCipher
