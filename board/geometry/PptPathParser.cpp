#include "geometry/PptPathParser.h"

#include <QStringRef>
#include <QVector>

namespace PptPathParser {

namespace {

// The coordinates of one command token. Fields left empty by separators
// (a space before the next command, doubled commas) carry no number; any
// other field that is not a number reads as 0. The first field holds the
// command letter before its first number.
const QVector<double> &numbersOf(const QStringRef &token, QVector<double> &numbers)
{
    numbers.clear();
    int from = 1;
    while (from <= token.size()) {
        int comma = token.indexOf(QLatin1Char(','), from);
        if (comma < 0)
            comma = token.size();
        const QStringRef field = token.mid(from, comma - from);
        if (!field.trimmed().isEmpty())
            numbers << field.toDouble();
        from = comma + 1;
    }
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

} // namespace

Result parse(const QString &text)
{
    QString source = text;
    source.remove(QStringLiteral("F1"));
    source.replace(QLatin1Char(' '), QLatin1Char(','));

    // One pass over the text, token by token: outlines run to megabytes.
    Result result;
    QVector<double> numbers;
    int start = 0;
    for (int i = 1; i <= source.size(); ++i) {
        if (i == source.size() || startsToken(source.at(i))) {
            addToken(result, source.midRef(start, i - start), numbers);
            start = i;
        }
    }
    return result;
}

} // namespace PptPathParser
