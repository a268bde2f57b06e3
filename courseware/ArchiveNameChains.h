#pragma once

#include <QByteArray>
#include <QVector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// What libzip 1.7.3 spends on putting the names of the directory it keeps
// into its table of names, counted before libzip is asked to.
//
// libzip hashes every name with an unseeded hash (33 times the hash so far
// plus the byte, from 5,381, modulo 2^32) into a table of a power of two
// buckets, at least 4/3 of the names, and walks the whole bucket of each new
// name: a step for every name before it in the bucket, and a comparison of
// the two names, byte by byte, for every one of the same hash. Names built to
// share a bucket, or the whole hash, make that walk grow with the square of
// their number. The name it hashes is the one it reads the entry by: the
// UTF-8 name of Info-ZIP's Unicode path field where that field matches the
// stored name, else the stored name, converted from CP437 to UTF-8 where it
// is neither flagged as UTF-8 nor reads as UTF-8, up to its first NUL.
class ArchiveNameChains
{
public:
    // The entry's stored name, its general purpose flags and its extra
    // fields in the directory.
    void add(const QByteArray &stored, quint16 flags, const uchar *extraFields, int extraBytes);
    int count() const { return m_names.size(); }
    // The steps libzip takes through its buckets, and the bytes it compares
    // at most (each comparison counted as the shorter name's bytes and one);
    // counting stops once steps + compared / bytesPerStep pass mostSteps.
    struct Walk
    {
        quint64 steps = 0;
        quint64 comparedBytes = 0;
    };
    Walk walk(quint64 bytesPerStep, quint64 mostSteps) const;

private:
    struct Name
    {
        quint32 hash;
        quint32 length; // the bytes hashed
    };
    QVector<Name> m_names;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
