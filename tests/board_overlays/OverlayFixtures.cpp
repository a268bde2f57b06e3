/*
 * Puts an overlay on a host board and gives tests its window, pixels and named children. Each
 * derived constructor makes the overlay a child of the host and stores it in a typed pointer and
 * the shared base pointer. Call shown() before sending input, because the pointer helpers need the
 * host's native window.
 */
#include "OverlayFixtures.h"

#include "widgets/ItemTool_FillColorPanel.h"
#include "widgets/overlays/Light.h"
#include "widgets/overlays/Myveil.h"

#include <QFrame>
#include <QPushButton>
#include <QtTest>

bool OverlayFixture::shown()
{
    host.show();
    if (qobject_cast<Myveil *>(overlay))
        overlay->showFullScreen();
    else
        overlay->show();
    overlay->raise();
    return QTest::qWaitForWindowExposed(&host);
}

QWindow *OverlayFixture::window()
{
    return host.windowHandle();
}

QImage OverlayFixture::grab()
{
    return host.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QFrame *OverlayFixture::bar() const
{
    return overlay->findChild<QFrame *>(QStringLiteral("toolBar"));
}

QPushButton *OverlayFixture::button(char const *name) const
{
    return overlay->findChild<QPushButton *>(QLatin1String(name));
}

ItemTool_FillColorPanel *OverlayFixture::panel() const
{
    return overlay->findChild<ItemTool_FillColorPanel *>();
}

SpotlightFixture::SpotlightFixture()
{
    light = new Light(&host);
    overlay = light.data();
    // The direct connection fills the pixmap before the emit returns, so the sender can read it at
    // once.
    QObject::connect(
        light, &Light::getShowPixmap, &host, [this](QPixmap *target) { host.fillWithBoard(target); },
        Qt::DirectConnection);
    QObject::connect(light, &Light::sigClose, &host, [this] { light->deleteLater(); });
}

CurtainFixture::CurtainFixture()
{
    curtain = new Myveil(&host);
    overlay = curtain.data();
    QObject::connect(curtain, &Myveil::sigClose, &host, [this] { curtain->deleteLater(); });
}
