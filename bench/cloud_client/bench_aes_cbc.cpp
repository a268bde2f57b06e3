// AES-128-CBC decryption throughput of our cipher against OpenSSL's EVP on
// 16 MiB: one warm-up run each, then the median of several runs, so that the
// first touch of fresh memory (costly on some virtual machines) weighs on
// neither side. Prints both rates and their ratio.
#include "QAESEncryption.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Must stay a multiple of 16: the cipher runs without padding, and randomBytes fills whole 4-byte
// words.
constexpr int dataSize = 16 * 1024 * 1024;
constexpr int runs = 15;

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same plain text in every run.
    QRandomGenerator generator(20240601);
    // Fills size / 4 words, so a size that is not a multiple of 4 would leave its last bytes
    // unset.
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

QByteArray evpCbc(bool encrypt, const QByteArray &input, const QByteArray &key, const QByteArray &iv)
{
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                      reinterpret_cast<const unsigned char *>(iv.constData()), encrypt ? 1 : 0);
    // Without padding the output is as long as the input, and the final call adds no bytes.
    EVP_CIPHER_CTX_set_padding(context, 0);
    // One spare block of room for OpenSSL to write into; the resize below cuts the array to the
    // bytes really written.
    QByteArray output(input.size() + 16, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    EVP_CipherUpdate(context, reinterpret_cast<unsigned char *>(output.data()), &written,
                     reinterpret_cast<const unsigned char *>(input.constData()), input.size());
    EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char *>(output.data()) + written, &finalWritten);
    EVP_CIPHER_CTX_free(context);
    output.resize(written + finalWritten);
    return output;
}

// The median time of `runs` calls of decrypt after one warm-up call; false
// when any result differs from the plain text.
template <typename Decrypt> bool medianNanoseconds(Decrypt decrypt, const QByteArray &plain, qint64 &median)
{
    if (decrypt() != plain)
        return false;
    std::vector<qint64> times;
    QElapsedTimer clock;
    for (int run = 0; run < runs; ++run) {
        clock.start();
        const QByteArray result = decrypt();
        // The time is taken before the comparison, so checking 16 MiB does not count as
        // decryption.
        times.push_back(clock.nsecsElapsed());
        if (result != plain)
            return false;
    }
    // Of 15 times, index 7 is the middle one, with seven on either side; nth_element places it
    // without sorting the rest.
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    median = times[runs / 2];
    return true;
}

double mebibytesPerSecond(qint64 nanoseconds)
{
    // 16 MiB in 8 ms gives 16 / 0.008 = 2000 MiB/s.
    return (double(dataSize) / (1024.0 * 1024.0)) / (double(nanoseconds) / 1e9);
}

} // namespace

int main()
{
    const QByteArray key = QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = randomBytes(dataSize);
    // OpenSSL makes the cipher text, so our decryption is checked against an independent
    // implementation and not against its own encryption.
    const QByteArray cipher = evpCbc(true, plain, key, iv);

    // A new cipher object for each call, as evpCbc makes a new context each time, so both sides
    // pay for their set-up.
    const auto ours = [&] {
        return QAESEncryption(QAESEncryption::AES_128, QAESEncryption::CBC, QAESEncryption::ZERO)
            .decode(cipher, key, iv);
    };
    const auto openssl = [&] { return evpCbc(false, cipher, key, iv); };
    qint64 oursNs = 0;
    qint64 opensslNs = 0;
    // The median is set only on success, so the rates below are reached only when both sides
    // returned the plain text in every run.
    if (!medianNanoseconds(ours, plain, oursNs) || !medianNanoseconds(openssl, plain, opensslNs)) {
        std::fprintf(stderr, "decryption results differ from the plain text\n");
        return 1;
    }
    const double oursRate = mebibytesPerSecond(oursNs);
    const double opensslRate = mebibytesPerSecond(opensslNs);
    std::printf("AES-128-CBC decrypt, 16 MiB, median of %d runs\n", runs);
    std::printf("  QAESEncryption: %9.1f MiB/s (%.1f ms)\n", oursRate, oursNs / 1e6);
    std::printf("  OpenSSL EVP:    %9.1f MiB/s (%.1f ms)\n", opensslRate, opensslNs / 1e6);
    // Above 1 means OpenSSL is faster: 40 ms for ours against 10 ms prints 4.00x.
    std::printf("  ratio (OpenSSL / ours): %.2fx\n", opensslRate / oursRate);
    return 0;
}
