// Document conversion: a PowerPoint file in, a courseware file out.
#include "HttpReq.h"

#include "CheckedNetworkAccess.h"
#include "CloudPaths.h"
#include "Global.h"
#include "ReplyMap.h"
#include "ReplyWaiter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QSaveFile>
#include <QUuid>
#include <private/qzipreader_p.h>

namespace {

// A courseware file is a zip archive with the slides under "xml/". An empty
// answer or an error text from the server is not one.
bool isCoursewareArchive(const QByteArray &bytes)
{
    if (!bytes.startsWith("PK\x03\x04"))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QZipReader archive(&buffer);
    if (archive.status() != QZipReader::NoError)
        return false;
    const auto entries = archive.fileInfoList();
    return std::any_of(entries.cbegin(), entries.cend(), [](const QZipReader::FileInfo &entry) {
        return entry.isFile && entry.filePath.startsWith(QLatin1String("xml/"));
    });
}

} // namespace

QVariantMap HttpReq::recvPPT(const QString &filePath)
{
    QFile source(filePath);
    if (!source.open(QIODevice::ReadOnly))
        return ReplyMap::networkError("HttpReq");
    const QByteArray document = source.readAll();
    source.close();

    CheckedNetworkAccess manager;
    // The server converts the whole file before it answers: until its
    // answer begins, the pace is measured over the conversion time.
    ReplyLimits::Pace pace = manager.pace();
    pace.thinkMs = m_settings.conversionTimeoutMs;
    manager.limitPace(pace);
    QNetworkRequest request(CloudUrl::join(m_settings.conversionBaseUrl, QLatin1String(CloudPaths::recvPPT)));
    // The raw file is the whole body, under the content type the conversion
    // server has always been sent for it (the network layer's default).
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    ReplyWaiter::requestUncompressed(request);
    QNetworkReply *reply = manager.post(request, document);
    const ReplyWaiter::Result result =
        ReplyWaiter(0, 0).limitSize(ReplyWaiter::MaxBodyInMemory, m_settings.maxHeaderBytes).wait(reply);
    reply->deleteLater();
    if (result.failed())
        return ReplyMap::networkError("HttpReq");
    const QByteArray &courseware = result.body;
    if (!isCoursewareArchive(courseware)) {
        qDebug() << "recvPPT: the conversion server answered with no courseware file," << courseware.size() << "bytes";
        return ReplyMap::networkError("HttpReq");
    }

    const QString tempDir = Global::instance()->tempDir();
    QDir().mkpath(tempDir);
    const QString resultPath =
        tempDir + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".oxlf");
    // Written whole or not at all: a short write (a full disk) leaves no file.
    QSaveFile file(resultPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(courseware) != courseware.size() || !file.commit())
        return ReplyMap::networkError("HttpReq");
    return {{QStringLiteral("state"), QStringLiteral("1")}, {QStringLiteral("data"), resultPath}};
}
