/*
 * Passes fuzz input to the translator through an archive file in a temporary folder; each call
 * overwrites the same file, so calls must not overlap.
 */
#include "FuzzWorkFolder.h"

#include "PPTData/PPTTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

using namespace Bralen::Kesh_Desktop::PPTData;

QString fuzzWorkFolder()
{
    // Runs once, on the first call, which silences the translator's log before anything is read.
    static QTemporaryDir *folder = [] {
        QLoggingCategory::setFilterRules(
            QStringLiteral("tavlo.courseware.debug=false\ntavlo.courseware.warning=false"));
        return new QTemporaryDir;
    }();
    return folder->path();
}

QList<PPTSlide> readCourseware(const QByteArray &data)
{
    const QString archive = fuzzWorkFolder() + QStringLiteral("/input.oxlf");
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        qFatal("cannot write the fuzz input");
    // Flushes buffered bytes before ReadPPT gets the file by its path.
    file.close();
    QList<PPTSlide> slides;
    QString media;
    PPTTranslator::ReadPPT(slides, archive, fuzzWorkFolder() + QStringLiteral("/read"), media);
    return slides;
}
