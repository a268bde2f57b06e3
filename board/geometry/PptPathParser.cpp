#include "geometry/PptPathParser.h"

#include <QStringRef>
#include <QVector>

#include <array>
#include <climits>

namespace PptPathParser {

namespace {

// The non-empty fields of a token in turn, its command letter left out,
// none of them kept.
class Fields
{
public:
    explicit Fields(const QStringRef &token)
        : m_token(token)
    {
    }
    bool next(QStringRef &field)
    {
        while (m_from <= m_token.size()) {
            int comma = m_token.indexOf(QLatin1Char(','), m_from);
            if (comma < 0)
                comma = m_token.size();
            field = m_token.mid(m_from, comma - m_from);
            m_from = comma + 1;
            if (!field.trimmed().isEmpty())
                return true;
        }
        return false;
    }

private:
    QStringRef m_token;
    int m_from = 1;
};

// The coordinates of one command token. Fields left empty by separators
// (a space before the next command, doubled commas) carry no number; any
// other field that is not a number reads as 0.
const QVector<double> &numbersOf(const QStringRef &token, QVector<double> &numbers)
{
    numbers.clear();
    Fields fields(token);
    QStringRef field;
    while (fields.next(field))
        numbers << field.toDouble();
    return numbers;
}

void addMove(QPainterPath &path, const QVector<double> &n)
{
    if (n.size() >= 2)
        path.moveTo(n[0], n[1]);
}

void addLines(QPainterPath &path, const QVector<double> &n)
{
    for (int i = 0; i + 1 < n.size(); i += 2)
        path.lineTo(n[i], n[i + 1]);
}

void addQuads(QPainterPath &path, const QVector<double> &n)
{
    for (int i = 0; i + 3 < n.size(); i += 4)
        path.quadTo(n[i], n[i + 1], n[i + 2], n[i + 3]);
}

void addCubics(QPainterPath &path, const QVector<double> &n)
{
    for (int i = 0; i + 5 < n.size(); i += 6)
        path.cubicTo(n[i], n[i + 1], n[i + 2], n[i + 3], n[i + 4], n[i + 5]);
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// A new token starts before every letter and before a vertical bar.
bool startsToken(QChar c)
{
    return isAsciiLetter(c) || c == QLatin1Char('|');
}

// `numbers` holds each token's coordinates in turn, its room kept.
void addToken(Result &result, const QStringRef &token, QVector<double> &numbers)
{
    // Only a token that starts with a letter holds one: the text is split
    // before every letter.
    const QChar command = token.isEmpty() ? QChar() : token.at(0);
    switch (command.unicode()) {
    case 'M':
    case 'm':
        addMove(result.path, numbersOf(token, numbers));
        break;
    case 'Q':
        addQuads(result.path, numbersOf(token, numbers));
        break;
    case 'C':
    case 'c':
        addCubics(result.path, numbersOf(token, numbers));
        break;
    case 'L':
    case 'l':
        addLines(result.path, numbersOf(token, numbers));
        break;
    case 'z':
    case 'Z':
        result.path.closeSubpath();
        result.closesSubpath = true;
        break;
    default:
        break;
    }
}

// Every stride-th point of an outline read, the others passed over.
class Sampler
{
public:
    Sampler(Result &result, qint64 stride)
        : m_result(result)
        , m_stride(stride)
    {
    }

    void add(const QStringRef &token)
    {
        const QChar command = token.isEmpty() ? QChar() : token.at(0);
        switch (command.unicode()) {
        case 'M':
        case 'm':
            // A move takes its first pair.
            m_startsSubpath = true;
            points(token, 2, 0, 1);
            break;
        case 'Q':
            points(token, 4, 1);
            break;
        case 'C':
        case 'c':
            points(token, 6, 2);
            break;
        case 'L':
        case 'l':
            points(token, 2, 0);
            break;
        case 'z':
        case 'Z':
            if (!m_startsSubpath)
                m_result.path.closeSubpath();
            m_startsSubpath = true;
            m_result.closesSubpath = true;
            break;
        default:
            break;
        }
    }

private:
    // The end point of each group of `group` fields, its pair at `end`, up
    // to `most` groups; only the fields of the points kept are read.
    void points(const QStringRef &token, int group, int end, int most = INT_MAX)
    {
        Fields fields(token);
        std::array<QStringRef, 6> read;
        for (int i = 0; i < most; ++i) {
            for (int field = 0; field < group; ++field) {
                if (!fields.next(read[field]))
                    return;
            }
            if (m_seen++ % m_stride != 0)
                continue;
            const QPointF point(read[2 * end].toDouble(), read[2 * end + 1].toDouble());
            if (m_startsSubpath)
                m_result.path.moveTo(point);
            else
                m_result.path.lineTo(point);
            m_startsSubpath = false;
        }
    }

    Result &m_result;
    const qint64 m_stride;
    qint64 m_seen = 0;
    bool m_startsSubpath = true;
};

// The text as the parser reads it: "F1" left out, spaces as commas.
QString readable(const QString &text)
{
    QString source = text;
    source.remove(QStringLiteral("F1"));
    source.replace(QLatin1Char(' '), QLatin1Char(','));
    return source;
}

// Calls `add` with each command token of the text, in one pass: outlines
// run to megabytes.
template <typename Add> void forEachToken(const QString &source, Add add)
{
    int start = 0;
    for (int i = 1; i <= source.size(); ++i) {
        if (i == source.size() || startsToken(source.at(i))) {
            add(source.midRef(start, i - start));
            start = i;
        }
    }
}

} // namespace

Result parse(const QString &text)
{
    Result result;
    QVector<double> numbers;
    forEachToken(readable(text), [&](const QStringRef &token) { addToken(result, token, numbers); });
    return result;
}

Result parseSampled(const QString &text, int points)
{
    const QString source = readable(text);
    // Each point takes two fields, each field ends at a comma.
    const qint64 pointsWritten = source.count(QLatin1Char(',')) / 2 + 1;
    const qint64 stride = qMax<qint64>(1, (pointsWritten + points - 1) / qMax(1, points));
    if (stride == 1)
        return parse(text);
    Result result;
    result.keptEvery = stride;
    Sampler sampler(result, stride);
    forEachToken(source, [&](const QStringRef &token) { sampler.add(token); });
    return result;
}

} // namespace PptPathParser
