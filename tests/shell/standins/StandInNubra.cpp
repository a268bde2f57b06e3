#include "StandInNubra.h"

#include "StandInJournal.h"

#include <QTimer>
#include <QUrl>

StandInNubra::StandInNubra()
{
    StandInJournal::record(QStringLiteral("Nubra.created"));
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    setSource(QUrl(QStringLiteral("qrc:/standin/NubraPage.qml")));
}

void StandInNubra::setToken(const QString &token)
{
    StandInJournal::record(QStringLiteral("Nubra.setToken(%1)").arg(token));
    // For a run of the program with a user's courseware on the board: open
    // it once a user has signed in.
    const QString courseware = qEnvironmentVariable("TAVLO_STANDIN_OPEN_COURSEWARE");
    if (!token.isEmpty() && !courseware.isEmpty())
        QTimer::singleShot(500, this,
                           [this, courseware] { emit openCourseware(courseware, QStringLiteral("lesson")); });
}
