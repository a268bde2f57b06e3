// The shell with the real board, libOskel.so from build/bin: the full-screen
// board over the hidden shell, where the teacher writes, undoes, selects,
// adds and turns pages and opens a courseware file from the menu.
// This process has no board code of its own: the board is met through its
// widgets, found by class name and button text.
#include "BoardWidgets.h"
#include "FileDialogAnswer.h"
#include "MainWindow.h"
#include "PlainCourseware.h"
#include "ShellFixture.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace ShellFixture;
using BoardWidgets::boardWindow;
using BoardWidgets::button;

namespace {

// The click that reports a missing button as a failure.
void click(QWidget *widget)
{
    QVERIFY(widget);
    BoardWidgets::click(widget);
}

void drag(QWidget *board, QPoint from, QPoint to)
{
    QWindow *handle = board->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(handle, from + (to - from) * step / 12);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
}

// Pixels of the default pen's red in the area of the board.
int redPixels(QWidget *board, const QRect &area)
{
    const QImage picture = board->grab().toImage();
    int red = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor pixel = picture.pixelColor(x, y);
            red += pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 100;
        }
    return red;
}

QColor boardColour(QWidget *board)
{
    return board->grab().toImage().pixelColor(960, 300);
}

int thumbnails(QWidget *board)
{
    int count = 0;
    for (QWidget *child : board->findChildren<QWidget *>())
        count += qstrcmp(child->metaObject()->className(), "PagePanelButton") == 0;
    return count;
}

} // namespace

class BoardTests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<PluginFolder>(QList<Part>{Part::Oskel}, QList<Part>{Part::Oskel});
        m_shell = makeShell(*m_folder);
        QVERIFY(m_shell->boardLoaded());
        m_board = boardWindow();
        QVERIFY(m_board);
        QVERIFY(QTest::qWaitForWindowExposed(m_board));
        // The blank page's picture has reached the page panel.
        QTRY_COMPARE(thumbnails(m_board), 1);
    }

    void cleanup()
    {
        m_shell.reset();
        m_folder.reset();
        QVERIFY(!boardWindow());
    }

    void theBoardCoversTheScreenOverTheHiddenShell()
    {
        QVERIFY(!m_shell->isVisible());
        QVERIFY(m_board->isVisible());
        QVERIFY(m_board->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(m_board->geometry(), QRect(0, 0, 1920, 1080));
        QCOMPARE(boardColour(m_board), QColor("#343d45"));
        QVERIFY(button(m_board, QStringLiteral("1/1")));
    }

    void theTeacherWritesUndoesAndSelects()
    {
        const QRect passed(880, 470, 60, 60);
        click(button(m_board, QStringLiteral("智能笔")));
        drag(m_board, QPoint(700, 400), QPoint(1100, 600));
        QVERIFY(redPixels(m_board, passed) > 0);
        QAbstractButton *undo = button(m_board, QStringLiteral("撤销"));
        QAbstractButton *redo = button(m_board, QStringLiteral("恢复"));
        QVERIFY(undo->isEnabled());
        click(undo);
        QCOMPARE(redPixels(m_board, passed), 0);
        click(redo);
        QVERIFY(redPixels(m_board, passed) > 0);

        // Select takes the pen's place: its drag, a band over the page,
        // draws nothing and leaves the stroke.
        const QRect empty(300, 150, 400, 150);
        click(button(m_board, QStringLiteral("选择")));
        drag(m_board, empty.topLeft(), empty.bottomRight());
        QCOMPARE(redPixels(m_board, empty), 0);
        QVERIFY(redPixels(m_board, passed) > 0);
    }

    void theTeacherAddsAndTurnsPages()
    {
        click(button(m_board, QStringLiteral("添加")));
        QVERIFY(button(m_board, QStringLiteral("2/2")));
        click(button(m_board, QStringLiteral("上一页")));
        QVERIFY(button(m_board, QStringLiteral("1/2")));
        QTRY_COMPARE(thumbnails(m_board), 2);
        click(button(m_board, QStringLiteral("下一页")));
        QVERIFY(button(m_board, QStringLiteral("2/2")));
    }

    void theMenusOpenShowsTheCoursewarePages()
    {
        QTemporaryDir folder;
        const QString lesson = folder.filePath(QStringLiteral("lesson.oxlf"));
        QVERIFY(TestSupport::writePlainCourseware(lesson, {"#2266aa", "#22aa66", "#aa8822"}));
        click(button(m_board, QStringLiteral("菜单")));
        TestSupport::answerNextFileDialog(lesson);
        click(button(m_board, QStringLiteral("打开")));
        QVERIFY(button(m_board, QStringLiteral("1/3")));
        QCOMPARE(boardColour(m_board), QColor("#2266aa"));
        QTRY_COMPARE(thumbnails(m_board), 3);
        click(button(m_board, QStringLiteral("下一页")));
        QCOMPARE(boardColour(m_board), QColor("#22aa66"));
    }

private:
    std::unique_ptr<PluginFolder> m_folder;
    std::unique_ptr<MainWindow> m_shell;
    QWidget *m_board = nullptr;
};

TAVLO_TEST_CLASS(BoardTests);

#include "BoardTests.moc"
