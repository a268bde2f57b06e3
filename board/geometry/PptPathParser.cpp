#include "geometry/PptPathParser.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVector>

namespace PptPathParser {

namespace {

// The coordinates of one command token. Fields left empty by separators
// (a space before the next command, doubled commas) carry no number; any
// other field that is not a number reads as 0.
QVector<double> numbersOf(const QStringList &fields)
{
    QVector<double> numbers;
    for (int i = 0; i < fields.size(); ++i) {
        const QString field = i == 0 ? fields.at(0).mid(1) : fields.at(i);
        if (field.trimmed().isEmpty())
            continue;
        numbers << field.toDouble();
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

} // namespace

Result parse(const QString &text)
{
    static const QRegularExpression beforeCommand(QStringLiteral("(?<!^)(?=[A-Z|a-z])"));

    QString source = text;
    source.remove(QStringLiteral("F1"));
    source.replace(QLatin1Char(' '), QLatin1Char(','));

    Result result;
    const QStringList tokens = source.split(beforeCommand);
    for (const QString &token : tokens) {
        const QStringList fields = token.split(QLatin1Char(','));
        const QString &head = fields.first();
        const QVector<double> numbers = numbersOf(fields);
        // The first letter of this list found in the command field decides.
        if (head.contains(QLatin1Char('M')) || head.contains(QLatin1Char('m'))) {
            addMove(result.path, numbers);
        } else if (head.contains(QLatin1Char('Q'))) {
            addQuads(result.path, numbers);
        } else if (head.contains(QLatin1Char('C')) || head.contains(QLatin1Char('c'))) {
            addCubics(result.path, numbers);
        } else if (head.contains(QLatin1Char('L')) || head.contains(QLatin1Char('l'))) {
            addLines(result.path, numbers);
        } else if (head.contains(QLatin1Char('z')) || head.contains(QLatin1Char('Z'))) {
            result.path.closeSubpath();
            result.closesSubpath = true;
        }
    }
    return result;
}

} // namespace PptPathParser
