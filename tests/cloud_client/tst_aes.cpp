// The AES cipher against the published vectors, its paddings and its guards.
#include "QAESEncryption.h"
#include "Utils.h"

#include "TestRegistry.h"

#include <QtTest>

// Makes the enum known to QMetaType, so that addColumn and QFETCH can carry it through a data
// table. The macro specialises a global template, so it has to stay outside the anonymous
// namespace below.
Q_DECLARE_METATYPE(QAESEncryption::Aes)
Q_DECLARE_METATYPE(QAESEncryption::Mode)
Q_DECLARE_METATYPE(QAESEncryption::Padding)

namespace {

// The compiler joins adjacent literals before fromHex sees them, so a vector may be split in the
// middle of a byte: the first piece of the ECB-AES128 cipher has 75 digits. fromHex skips
// characters that are not hex digits, so a typing slip gives other bytes and not an error.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// 64 bytes, four whole blocks. ZERO padding adds nothing to such a text, so a cipher can be
// compared with the published one at its full length.
const QByteArray sp800Plain = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                  "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
// One block, 16 bytes. The guard tests cut it to 15 to get an IV that must be refused.
const QByteArray sp800Iv = hex("000102030405060708090a0b0c0d0e0f");
// The three keys have 16, 24 and 32 bytes, the only lengths that their levels accept.
const QByteArray key128 = hex("2b7e151628aed2a6abf7158809cf4f3c");
const QByteArray key192 = hex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b");
const QByteArray key256 = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

} // namespace

// QtTest calls each slot once for every row that the slot of the same name with _data fills in.
// The known-answer tests take their expected bytes from outside the cipher, which matters because
// an encoder and a decoder sharing one mistake would still pass a round trip. The padding and
// guard tests can then rely on the cipher itself being right.
class AesTest : public QObject
{
    Q_OBJECT

private slots:
    // The three rows share one plain block and differ in key length, so a failure in a single row
    // points at the key schedule or the round count of that level.
    void fips197Examples_data()
    {
        QTest::addColumn<QAESEncryption::Aes>("level");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("AES-128") << QAESEncryption::AES_128 << hex("000102030405060708090a0b0c0d0e0f")
                                 << hex("69c4e0d86a7b0430d8cdb78070b4c55a");
        QTest::newRow("AES-192") << QAESEncryption::AES_192 << hex("000102030405060708090a0b0c0d0e0f1011121314151617")
                                 << hex("dda97ca4864cdfe06eaf70a0ec0d7191");
        QTest::newRow("AES-256") << QAESEncryption::AES_256
                                 << hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
                                 << hex("8ea2b7ca516745bfeafc49904b496089");
    }

    // ECB takes no IV, so encode and decode are called without one. The text is exactly one block
    // and ZERO leaves it unpadded, which is why decode must return it with nothing to strip.
    void fips197Examples()
    {
        QFETCH(QAESEncryption::Aes, level);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, cipher);
        const QByteArray plain = hex("00112233445566778899aabbccddeeff");
        QAESEncryption aes(level, QAESEncryption::ECB, QAESEncryption::ZERO);
        QCOMPARE(aes.encode(plain, key).toHex(), cipher.toHex());
        QCOMPARE(aes.decode(cipher, key).toHex(), plain.toHex());
    }

    // The size is one 16-byte round key for each round and one more for the start: 10 rounds give
    // 16 * 11 = 176 bytes, 12 give 208 and 14 give 240.
    void keyExpansion_data()
    {
        QTest::addColumn<QAESEncryption::Aes>("level");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("lastWord");
        // FIPS-197 Appendix A.
        QTest::newRow("AES-128") << QAESEncryption::AES_128 << key128 << 176 << hex("b6630ca6");
        QTest::newRow("AES-192") << QAESEncryption::AES_192 << key192 << 208 << hex("01002202");
        QTest::newRow("AES-256") << QAESEncryption::AES_256 << key256 << 240 << hex("706c631e");
    }

    // An expanded key begins with the key itself, and each later word is computed from earlier
    // ones. The first bytes, the total size and the last word therefore check the whole chain
    // without listing it: a slip in the middle would carry on to the end.
    void keyExpansion()
    {
        QFETCH(QAESEncryption::Aes, level);
        QFETCH(QByteArray, key);
        QFETCH(int, size);
        QFETCH(QByteArray, lastWord);
        const QByteArray expanded = QAESEncryption::ExpandKey(level, QAESEncryption::ECB, key, true);
        QCOMPARE(expanded.size(), size);
        QCOMPARE(expanded.left(key.size()).toHex(), key.toHex());
        QCOMPARE(expanded.right(4).toHex(), lastWord.toHex());
    }

    // All rows encrypt sp800Plain, and those of the chained modes start from sp800Iv. The table
    // crosses four modes with three key sizes, so a change to one mode shows up as three failing
    // rows of the same prefix.
    void sp800_38aExamples_data()
    {
        QTest::addColumn<QAESEncryption::Aes>("level");
        QTest::addColumn<QAESEncryption::Mode>("mode");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("cipher");
        using A = QAESEncryption;
        QTest::newRow("ECB-AES128") << A::AES_128 << A::ECB << key128
                                    << hex("3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf43b1cd7f598"
                                           "ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4");
        QTest::newRow("ECB-AES192") << A::AES_192 << A::ECB << key192
                                    << hex("bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eefef7afd2270e"
                                           "2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e");
        QTest::newRow("ECB-AES256") << A::AES_256 << A::ECB << key256
                                    << hex("f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870b6ed21b99ca"
                                           "6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7");
        QTest::newRow("CBC-AES128") << A::AES_128 << A::CBC << key128
                                    << hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b273bed6b8e3c"
                                           "1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
        QTest::newRow("CBC-AES192") << A::AES_192 << A::CBC << key192
                                    << hex("4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a571b242012f"
                                           "b7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd");
        QTest::newRow("CBC-AES256") << A::AES_256 << A::CBC << key256
                                    << hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d"
                                           "9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
        // CFB128 feeds whole 16-byte cipher blocks back into the cipher. The variants with a
        // smaller feedback give other bytes, so A::CFB has to stay the full-block one.
        QTest::newRow("CFB128-AES128") << A::AES_128 << A::CFB << key128
                                       << hex("3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b26751f67"
                                              "a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6");
        QTest::newRow("CFB128-AES192") << A::AES_192 << A::CFB << key192
                                       << hex("cdc80d6fddf18cab34c25909c99a417467ce7f7f81173621961a2b70171d3d7a2e1e8a1d"
                                              "d59b88b1c8e60fed1efac4c9c05f9f9ca9834fa042ae8fba584b09ff");
        QTest::newRow("CFB128-AES256") << A::AES_256 << A::CFB << key256
                                       << hex("dc7e84bfda79164b7ecd8486985d386039ffed143b28b1c832113c6331e5407bdf101324"
                                              "15e54b92a13ed0a8267ae2f975a385741ab9cef82031623d55b1e471");
        // The first block equals that of the CFB row with the same key (3b3fd92e...e83cfb4a),
        // because both modes XOR the text with the encrypted IV. They part at the second block,
        // where OFB feeds back the key stream and CFB the cipher text; a mix-up of the two shows
        // only from there on.
        QTest::newRow("OFB-AES128") << A::AES_128 << A::OFB << key128
                                    << hex("3b3fd92eb72dad20333449f8e83cfb4a7789508d16918f03f53c52dac54ed8259740051e9c5"
                                           "fecf64344f7a82260edcc304c6528f659c77866a510d9c1d6ae5e");
        QTest::newRow("OFB-AES192") << A::AES_192 << A::OFB << key192
                                    << hex("cdc80d6fddf18cab34c25909c99a4174fcc28b8d4c63837c09e81700c11004018d9a9aeac0f"
                                           "6596f559c6d4daf59a5f26d9f200857ca6c3e9cac524bd9acc92a");
        QTest::newRow("OFB-AES256") << A::AES_256 << A::OFB << key256
                                    << hex("dc7e84bfda79164b7ecd8486985d38604febdc6740d20b3ac88f6ad82a4fb08d71ab47a086e"
                                           "86eedf39d1c5bba97c4080126141d67f37be8538f5a8be740e484");
    }

    // Uses the static calls, while the FIPS test goes through an object. The ECB rows are handed
    // the IV as well, which that mode has to ignore. Decrypt's result is compared without
    // RemovePadding, since 64 bytes were never padded.
    void sp800_38aExamples()
    {
        QFETCH(QAESEncryption::Aes, level);
        QFETCH(QAESEncryption::Mode, mode);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, cipher);
        QCOMPARE(QAESEncryption::Crypt(level, mode, sp800Plain, key, sp800Iv, QAESEncryption::ZERO).toHex(),
                 cipher.toHex());
        QCOMPARE(QAESEncryption::Decrypt(level, mode, cipher, key, sp800Iv, QAESEncryption::ZERO).toHex(),
                 sp800Plain.toHex());
    }

    // PKCS7 and ISO add at least one byte, so an aligned text of 16 grows by a whole block to 32.
    // Twenty bytes are filled up to 32 under each padding, and an empty text becomes one block of
    // pure padding. The sizes hold for CFB and OFB too: the class pads in every mode, although
    // these two could work without it.
    void paddingRoundTrip_data()
    {
        QTest::addColumn<QAESEncryption::Mode>("mode");
        QTest::addColumn<QAESEncryption::Padding>("padding");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("encodedSize");
        using A = QAESEncryption;
        const QByteArray aligned = "0123456789abcdef";
        const QByteArray twenty = "twenty bytes of text";
        for (A::Mode mode : {A::ECB, A::CBC, A::CFB, A::OFB}) {
            // The mode's number goes into the row name to keep the names distinct across the loop.
            const QByteArray name = QByteArray::number(int(mode));
            QTest::newRow(("PKCS7 aligned, mode " + name).constData()) << mode << A::PKCS7 << aligned << 32;
            QTest::newRow(("PKCS7 20 bytes, mode " + name).constData()) << mode << A::PKCS7 << twenty << 32;
            QTest::newRow(("ZERO 20 bytes, mode " + name).constData()) << mode << A::ZERO << twenty << 32;
            QTest::newRow(("ISO 20 bytes, mode " + name).constData()) << mode << A::ISO << twenty << 32;
            QTest::newRow(("ISO aligned, mode " + name).constData()) << mode << A::ISO << aligned << 32;
            // The text ends in the byte that ISO uses as its marker. Padding turns 61 62 63 80
            // into 61 62 63 80 80 and eleven zeros, and removal must take the last 80 only, or the
            // text would lose a byte of its own.
            QTest::newRow(("ISO text ending in 0x80, mode " + name).constData())
                << mode << A::ISO << QByteArray("abc\x80", 4) << 16;
            QTest::newRow(("PKCS7 empty, mode " + name).constData()) << mode << A::PKCS7 << QByteArray("") << 16;
        }
    }

    // decode returns the text with its padding still on; removePadding is a separate step that the
    // caller must take. The encoded size is checked first, because a padding that is wrong in the
    // same way on both sides would survive the round trip.
    void paddingRoundTrip()
    {
        QFETCH(QAESEncryption::Mode, mode);
        QFETCH(QAESEncryption::Padding, padding);
        QFETCH(QByteArray, text);
        QFETCH(int, encodedSize);
        QAESEncryption aes(QAESEncryption::AES_192, mode, padding);
        const QByteArray encoded = aes.encode(text, key192, sp800Iv);
        QCOMPARE(encoded.size(), encodedSize);
        QCOMPARE(aes.removePadding(aes.decode(encoded, key192, sp800Iv)), text);
    }

    // ZERO keeps no record of how much it added. The 5 bytes 61 62 63 00 00 are filled with 11
    // more zeros, and removal strips all 13, leaving "abc". Data that may end in zero bytes needs
    // PKCS7 or ISO.
    void zeroPaddingRemovalAlsoEatsTrailingZerosOfTheText()
    {
        // The length is given because the constructor would otherwise stop at the first zero byte.
        const QByteArray text("abc\0\0", 5);
        const QByteArray encoded = QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::CBC, text, key128,
                                                         sp800Iv, QAESEncryption::ZERO);
        const QByteArray decoded = QAESEncryption::Decrypt(QAESEncryption::AES_128, QAESEncryption::CBC, encoded,
                                                           key128, sp800Iv, QAESEncryption::ZERO);
        QCOMPARE(QAESEncryption::RemovePadding(decoded, QAESEncryption::ZERO), QByteArray("abc"));
    }

    // Each refused row has a single fault, in either the key or the IV, so that one guard cannot
    // hide the absence of the other. The rows that work are the counterpart: they show that the
    // guards do not refuse valid input.
    void wrongKeyOrIvGivesEmpty_data()
    {
        QTest::addColumn<QAESEncryption::Aes>("level");
        QTest::addColumn<QAESEncryption::Mode>("mode");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("iv");
        QTest::addColumn<bool>("works");
        using A = QAESEncryption;
        const QByteArray iv15 = sp800Iv.left(15);
        for (A::Mode mode : {A::CBC, A::CFB, A::OFB}) {
            const QByteArray name = QByteArray::number(int(mode));
            QTest::newRow(("15-byte IV, mode " + name).constData()) << A::AES_128 << mode << key128 << iv15 << false;
            QTest::newRow(("empty IV, mode " + name).constData())
                << A::AES_128 << mode << key128 << QByteArray() << false;
        }
        // The same 15-byte IV that the other modes refuse: ECB must not check the length of
        // something it does not use.
        QTest::newRow("ECB ignores the IV") << A::AES_128 << A::ECB << key128 << iv15 << true;
        QTest::newRow("17-byte key") << A::AES_128 << A::CBC << (key128 + 'x') << sp800Iv << false;
        // The key's length is judged against the level and not against a list of valid lengths: 16
        // bytes are fine for AES-128 but too short here.
        QTest::newRow("128-bit key at 256") << A::AES_256 << A::ECB << key128 << sp800Iv << false;
        QTest::newRow("24-byte key at 192") << A::AES_192 << A::OFB << key192 << sp800Iv << true;
    }

    // The input to decode is noise, but two whole blocks long, so only the key or the IV can make
    // the result empty. Noise is enough for the rows that work, since decode does not strip or
    // judge the padding.
    void wrongKeyOrIvGivesEmpty()
    {
        QFETCH(QAESEncryption::Aes, level);
        QFETCH(QAESEncryption::Mode, mode);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, iv);
        QFETCH(bool, works);
        QAESEncryption aes(level, mode, QAESEncryption::PKCS7);
        const QByteArray encoded = aes.encode("some text", key, iv);
        const QByteArray decoded = aes.decode(QByteArray(32, 'x'), key, iv);
        QCOMPARE(!encoded.isEmpty(), works);
        QCOMPARE(!decoded.isEmpty(), works);
        if (!works) {
            // Stricter than the comparisons above: QByteArray("") is empty as well, but it is not
            // null.
            QVERIFY(encoded.isNull());
            QVERIFY(decoded.isNull());
        }
    }

    // The cipher is 21 bytes long, one block of 16 and a rest of 5. ECB and CBC can only invert
    // whole blocks and return 16 bytes; CFB and OFB XOR the text with a key stream and can return
    // all 21.
    void partialBlocksStayInsideTheText_data()
    {
        QTest::addColumn<QAESEncryption::Mode>("mode");
        QTest::addColumn<int>("decodedSize");
        QTest::newRow("ECB drops the tail") << QAESEncryption::ECB << 16;
        QTest::newRow("CBC drops the tail") << QAESEncryption::CBC << 16;
        QTest::newRow("CFB keeps a short last block") << QAESEncryption::CFB << 21;
        QTest::newRow("OFB keeps every byte") << QAESEncryption::OFB << 21;
    }

    // Crypt fills its output up to whole blocks, so a cipher with a partial block has to be made
    // by cutting a longer one. Its first 21 bytes are still valid, because in these modes a cipher
    // byte does not depend on later blocks. Comparing with the start of the plain text also shows
    // that nothing past the end was read into the result.
    void partialBlocksStayInsideTheText()
    {
        QFETCH(QAESEncryption::Mode, mode);
        QFETCH(int, decodedSize);
        const QByteArray text = sp800Plain.left(21);
        const QByteArray cipher =
            QAESEncryption::Crypt(QAESEncryption::AES_128, mode, sp800Plain, key128, sp800Iv, QAESEncryption::ZERO)
                .left(21);
        const QByteArray decoded =
            QAESEncryption::Decrypt(QAESEncryption::AES_128, mode, cipher, key128, sp800Iv, QAESEncryption::ZERO);
        QCOMPARE(decoded.size(), decodedSize);
        QCOMPARE(decoded, text.left(decodedSize));
        // With a valid key and IV, an empty cipher gives an empty text. The comparison takes a
        // null array for an empty one, so it does not tell the two apart.
        QCOMPARE(QAESEncryption::Decrypt(QAESEncryption::AES_128, mode, QByteArray(""), key128, sp800Iv,
                                         QAESEncryption::ZERO),
                 QByteArray(""));
    }

    // Padding that makes no sense leaves the text as it was; RemovePadding reports no error, so a
    // caller cannot learn from it that the key was wrong. In the first row the last byte, 03, says
    // to drop three bytes, and 41 42 remain.
    void removePadding_data()
    {
        QTest::addColumn<QAESEncryption::Padding>("padding");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        using A = QAESEncryption;
        QTest::newRow("PKCS7 three") << A::PKCS7 << hex("4142030303") << hex("4142");
        // The last byte asks for 5 bytes to go where there are only 3. Obeying it would give a
        // negative length.
        QTest::newRow("PKCS7 longer than the text") << A::PKCS7 << hex("414205") << hex("414205");
        QTest::newRow("PKCS7 zero") << A::PKCS7 << hex("414200") << hex("414200");
        // Where char is signed, ff reads as -1, which a check for "too long" alone would let
        // through.
        QTest::newRow("PKCS7 negative byte") << A::PKCS7 << hex("4142ff") << hex("4142ff");
        QTest::newRow("PKCS7 whole text") << A::PKCS7 << hex("0202") << QByteArray("");
        QTest::newRow("ISO marker") << A::ISO << hex("41800000") << hex("41");
        // Going back over the zeros ends at 42, which is not the marker 80, so the zeros belong to
        // the text and stay.
        QTest::newRow("ISO no marker") << A::ISO << hex("414200") << hex("414200");
        // No marker turns up before the start of the text, so the search has to stop there and
        // change nothing. ZERO, two rows below, empties the same bytes.
        QTest::newRow("ISO all zeros") << A::ISO << hex("0000") << hex("0000");
        QTest::newRow("ZERO trailing zeros") << A::ZERO << hex("41000000") << hex("41");
        QTest::newRow("ZERO all zeros") << A::ZERO << hex("0000") << QByteArray("");
        QTest::newRow("empty input") << A::PKCS7 << QByteArray() << QByteArray();
    }

    void removePadding()
    {
        QFETCH(QAESEncryption::Padding, padding);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(QAESEncryption::RemovePadding(text, padding).toHex(), expected.toHex());
    }

    // Builds the options as aesDecode expects them: AES-128 in CBC mode with PKCS7, then base64.
    // Key and IV are the characters themselves and not hex, so 16 characters make 16 bytes.
    // aesDecode takes the IV before the key, the reverse of Crypt; both are strings, so the
    // compiler would not notice a swap.
    void credentialsDecode()
    {
        const QString key = QStringLiteral("0123456789ABCDEF");
        const QString iv = QStringLiteral("fedcba9876543210");
        // The Chinese characters take several bytes each in UTF-8, so the result is right only if
        // the decoded bytes are read as UTF-8 and not as Latin-1.
        const QByteArray json = R"({"accessKeyId":"STS.x","dir":"课件"})";
        const QString options =
            QString::fromLatin1(QAESEncryption::Crypt(QAESEncryption::AES_128, QAESEncryption::CBC, json, key.toUtf8(),
                                                      iv.toUtf8(), QAESEncryption::PKCS7)
                                    .toBase64());
        Utils *utils = Utils::instance();
        QCOMPARE(utils->aesDecode(options, iv, key), QString::fromUtf8(json));
        // One character too few in the key, and below one too many in the IV, must each give an
        // empty string, as the cipher's own guards do.
        QCOMPARE(utils->aesDecode(options, iv, key.left(15)), QString());
        QVERIFY(utils->aesDecode(options, iv + QStringLiteral("1"), key).isNull());
        QCOMPARE(utils->aesDecode(QString(), iv, key), QString());
        // The wrong key gives noise, never a crash.
        QVERIFY(utils->aesDecode(options, iv, QStringLiteral("FEDCBA9876543210")) != QString::fromUtf8(json));
    }
};

TAVLO_TEST_CLASS(AesTest);

#include "tst_aes.moc"
