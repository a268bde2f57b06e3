#pragma once

// A QML pop-up on the board window that the window paints like any other
// widget. Its scene renders through OpenGL into a framebuffer of the pop-up's
// size (effects such as drop shadows need it), is read back into a picture
// and drawn by the raster painter, translucent edges blended over the board.
// A QQuickWidget instead turns the whole board window's every flush into an
// OpenGL composition for as long as the window lives, even once the pop-up
// is hidden or gone: with software OpenGL the window then keeps a texture of
// itself and buffers to swap (some 23 MB at 1920 x 1080), and every flush,
// each pen point's, goes through them.
//
// While hidden the pop-up keeps its QML scene (and with it its state) but
// lets go of its OpenGL context and framebuffer, and hands the memory they
// held back to the system.
#include <QImage>
#include <QQmlComponent>
#include <QUrl>
#include <QWidget>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QQmlEngine;
class QQuickItem;
class QQuickRenderControl;
class QQuickWindow;
class QTouchEvent;

class QuickPanel : public QWidget
{
    Q_OBJECT

public:
    // Which of the two follows the other's size.
    enum class Sizing { PanelToRoot, RootToPanel };

    explicit QuickPanel(QWidget *parent = nullptr);
    ~QuickPanel() override;

    // Before the source: by default the pop-up takes its root item's size
    // and follows it; the other way the root fills the pop-up, which starts
    // at the root's size unless it was sized first.
    void setSizing(Sizing sizing);
    // Loads the QML file.
    void setSource(QUrl const &source);
    QUrl source() const;
    QQmlComponent::Status status() const;
    QQuickItem *rootObject() const;
    // The scene as drawn now (rendered first when it is due).
    QImage grabFramebuffer();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void forwardMouse(QMouseEvent *event);
    void forwardTouch(QTouchEvent *event);
    void followRootSize();
    // The scene's screen is the board window's: the pop-ups size themselves
    // by it (Screen.width), on a second screen too.
    void followScreen();
    void placeScene();
    void renderWhenPainted();
    bool render();
    bool makeOpenGL();
    void releaseOpenGL();

    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    QQuickRenderControl *m_renderControl = nullptr;
    QQuickWindow *m_quickWindow = nullptr;
    QQmlEngine *m_engine = nullptr;
    QQmlComponent *m_component = nullptr;
    QQuickItem *m_root = nullptr;
    Sizing m_sizing = Sizing::PanelToRoot;
    QImage m_picture;
    bool m_renderDue = true;
    bool m_rendering = false;
};
