#pragma once

#include "ScreenShotInterFace.h"

#include <QPointer>

// Screenshot-tool stand-in: a new tool window for every request. While its
// last window exists, capture() writes a picture into the target the board
// gave and emits newPixmap(). The test emits showDesktop(bool) by name.
class StandInScreenShot : public ScreenShotInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ScreenShotInterFace_iid)
    Q_INTERFACES(ScreenShotInterFace)

public:
    StandInScreenShot();
    QWidget *createWidget(QPixmap *target, QWidget *parent) override;
    void updateLanguage(bool chinese) override;

    Q_INVOKABLE void capture(QColor const &colour, QSize const &size);

private:
    QPointer<QWidget> m_window;
    QPixmap *m_target = nullptr;
};
