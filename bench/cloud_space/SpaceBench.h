#pragma once

#include "NubraInterface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPluginLoader>

#include <cstdio>

// What the cloud-space benchmarks share: the built page and the listing the
// fake cloud server answers with.
namespace SpaceBench {

// A one-page listing of `rows` courseware files.
inline QByteArray pageOf(int rows, const QString &sizeName)
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{"id", QString::number(i)},
                                {"resourceName", QStringLiteral("课件%1").arg(i)},
                                {"isFolder", 0},
                                {"updateTime", "2026-12-01 08:30:00"},
                                {"fileSizeName", sizeName}});
    const QJsonObject reply{
        {"state", "1"}, {"code", "成功"}, {"data", QJsonObject{{"isLastPage", true}, {"list", list}}}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Spins the event loop until `done` holds (or the time has passed).
template <typename Done> bool spinUntil(Done done, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// The page of build/bin/libNubra.so, shown at 1600 x 900; null (and a
// message) when the plug-in does not load.
inline NubraInterface *loadPage()
{
    QPluginLoader loader(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/libNubra.so"));
    auto *page = qobject_cast<NubraInterface *>(loader.instance());
    if (!page) {
        std::fprintf(stderr, "libNubra.so: %s\n", qPrintable(loader.errorString()));
        return nullptr;
    }
    page->resize(1600, 900);
    page->show();
    return page;
}

} // namespace SpaceBench
