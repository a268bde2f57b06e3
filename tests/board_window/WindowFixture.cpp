#include "WindowFixture.h"

#include "window/MainPlayWindow.h"

#include <QAbstractButton>
#include <QtTest>

namespace WindowFixture {

std::unique_ptr<MainPlayWindow> shownWindow()
{
    auto window = std::make_unique<MainPlayWindow>();
    window->move(0, 0);
    window->showFullScreen();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("board window not exposed");
    return window;
}

void click(QWidget *widget, QPoint at)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

void click(QWidget *widget)
{
    click(widget, widget->rect().center());
}

QWidget *buttonWithText(QWidget *parent, QString const &text)
{
    for (QAbstractButton *button : parent->findChildren<QAbstractButton *>())
        if (button->text().trimmed() == text)
            return button;
    return nullptr;
}

} // namespace WindowFixture
