/*
 * Runs a QML scene in an off-screen QQuickWindow and shows its frames as a QImage in an ordinary
 * widget. Input events are copied to that window with panel coordinates as scene coordinates. A
 * scene change, resize, show or new source only marks a frame as due, and the next paintEvent or
 * grabFramebuffer renders it. The first render that needs the OpenGL context, surface and
 * framebuffer creates them; hiding or a change of screen drops them while the item tree stays.
 */
#include "window/QuickPanel.h"

#include "CheckedQmlNetworkAccess.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QtMath>

#include <malloc.h>

namespace {

// The scene belongs to the board window: positions, the screen and the
// cursor are those of the window the pop-up sits in.
class HostedRenderControl : public QQuickRenderControl
{
public:
    explicit HostedRenderControl(QWidget *host)
        : QQuickRenderControl(host)
        , m_host(host)
    {
    }

    // Qt Quick asks here for the real window behind the off-screen one. The offset is the panel's
    // origin inside its top-level window; the answer is null until that window has a native
    // handle.
    QWindow *renderWindow(QPoint *offset) override
    {
        if (!m_host || !m_host->window()->windowHandle())
            return nullptr;
        if (offset)
            *offset = m_host->mapTo(m_host->window(), QPoint());
        return m_host->window()->windowHandle();
    }

private:
    QPointer<QWidget> m_host;
};

} // namespace

QuickPanel::QuickPanel(QWidget *parent)
    : QWidget(parent)
    , m_renderControl(new HostedRenderControl(this))
    , m_quickWindow(new QQuickWindow(m_renderControl))
    , m_engine(new QQmlEngine(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // No keyboard focus: the pop-ups take no text, the board keeps its keys.
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Moves without a button pressed reach the scene as hover.
    setMouseTracking(true);
    m_quickWindow->setColor(Qt::transparent);
    CheckedQmlNetworkAccess::install(m_engine);
    m_engine->setIncubationController(m_quickWindow->incubationController());
    // Both signals lead to the same full frame: render() does the polish and sync steps even when
    // only a repaint was asked for.
    connect(m_renderControl, &QQuickRenderControl::renderRequested, this, &QuickPanel::renderWhenPainted);
    connect(m_renderControl, &QQuickRenderControl::sceneChanged, this, &QuickPanel::renderWhenPainted);
}

QuickPanel::~QuickPanel()
{
    // The scene goes while its context is still current; the engine (a
    // child) after the window.
    if (m_context)
        m_context->makeCurrent(m_surface.get());
    delete m_root;
    delete m_component;
    // The render control frees the scene graph's resources as it goes, so it is deleted before the
    // window it renders.
    delete m_renderControl;
    delete m_quickWindow;
    m_framebuffer.reset();
    if (m_context)
        m_context->doneCurrent();
}

// Only stores the choice. setSource reads it once to decide which side to connect and resizeEvent
// reads it at each resize, so it has to be settled before the source is loaded.
void QuickPanel::setSizing(Sizing sizing)
{
    m_sizing = sizing;
}

// Replaces the scene. After a failure m_root stays null, so render() refuses to draw and status()
// does not report Ready. The component is created from at once, so the source must be loaded by
// then, as local and resource files are.
void QuickPanel::setSource(QUrl const &source)
{
    delete m_root;
    m_root = nullptr;
    delete m_component;
    // The scene sizes itself by its screen as it is made.
    followScreen();
    m_component = new QQmlComponent(m_engine, source, this);
    if (m_component->isError()) {
        qWarning() << "QML pop-up not loaded:" << m_component->errors();
        return;
    }
    QObject *made = m_component->create();
    // A null from create() and a root that is no item, such as a Window, both end in the branch
    // below. Nothing else owns the object yet, so it is deleted there.
    m_root = qobject_cast<QQuickItem *>(made);
    if (!m_root) {
        qWarning() << "QML pop-up has no item at its root:" << source << m_component->errors();
        delete made;
        return;
    }
    m_root->setParentItem(m_quickWindow->contentItem());
    if (m_sizing == Sizing::PanelToRoot) {
        connect(m_root, &QQuickItem::widthChanged, this, &QuickPanel::followRootSize);
        connect(m_root, &QQuickItem::heightChanged, this, &QuickPanel::followRootSize);
        followRootSize();
    } else {
        // A pop-up nobody has sized starts at its root's size.
        if (!testAttribute(Qt::WA_Resized))
            followRootSize();
        // A hidden widget gets its resize event only when it is shown, so the root is fitted here
        // and not left to resizeEvent. With a root 200.4 wide and no earlier size, the panel
        // becomes 201 wide and the root is then set to 201.
        m_root->setSize(size());
    }
    renderWhenPainted();
}

QUrl QuickPanel::source() const
{
    return m_component ? m_component->url() : QUrl();
}

QQmlComponent::Status QuickPanel::status() const
{
    if (!m_component)
        return QQmlComponent::Null;
    // The component itself is ready even when its root was no item; without this check such a
    // source would look loaded.
    if (m_component->isReady() && !m_root)
        return QQmlComponent::Error;
    return m_component->status();
}

QQuickItem *QuickPanel::rootObject() const
{
    return m_root;
}

QImage QuickPanel::grabFramebuffer()
{
    // Hiding drops the picture and marks the frame as due, so a hidden panel builds a context just
    // for the grab and releases it again below. If rendering fails, the previous picture is
    // returned, or a null one if there is none.
    if (m_renderDue || m_picture.isNull())
        render();
    const QImage picture = m_picture;
    if (!isVisible())
        releaseOpenGL();
    return picture;
}

bool QuickPanel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
        placeScene();
        break;
    case QEvent::Enter: {
        auto const *enter = static_cast<QEnterEvent *>(event);
        QEnterEvent mapped(enter->localPos(), enter->localPos(), enter->screenPos());
        QCoreApplication::sendEvent(m_quickWindow, &mapped);
        return true;
    }
    case QEvent::Leave:
        QCoreApplication::sendEvent(m_quickWindow, event);
        return true;
    case QEvent::ScreenChangeInternal:
        followScreen();
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        forwardTouch(static_cast<QTouchEvent *>(event));
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

void QuickPanel::paintEvent(QPaintEvent *)
{
    // When rendering fails the frame stays due, the last picture is drawn again, and the next
    // paint makes another attempt.
    if (m_renderDue)
        render();
    QPainter painter(this);
    painter.drawImage(QPoint(), m_picture);
}

void QuickPanel::showEvent(QShowEvent *event)
{
    followScreen();
    // Above the board's other widgets, as a pop-up stands.
    raise();
    placeScene();
    renderWhenPainted();
    QWidget::showEvent(event);
}

void QuickPanel::hideEvent(QHideEvent *event)
{
    releaseOpenGL();
    m_picture = QImage();
    QWidget::hideEvent(event);
}

void QuickPanel::resizeEvent(QResizeEvent *event)
{
    // Only in this mode: with PanelToRoot the rounded-up panel size would be written back over the
    // root's own size.
    if (m_root && m_sizing == Sizing::RootToPanel)
        m_root->setSize(size());
    placeScene();
    renderWhenPainted();
    QWidget::resizeEvent(event);
}

void QuickPanel::mousePressEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void QuickPanel::mouseMoveEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void QuickPanel::mouseReleaseEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void QuickPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    forwardMouse(event);
}

void QuickPanel::wheelEvent(QWheelEvent *event)
{
    QWheelEvent mapped(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                       event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source());
    QCoreApplication::sendEvent(m_quickWindow, &mapped);
    event->setAccepted(mapped.isAccepted());
}

// The scene starts at the panel's corner, so the local position serves as the window position too.
// The scene's verdict is copied back: a press that no item takes stays unaccepted, and Qt offers
// it to the parent widget.
void QuickPanel::forwardMouse(QMouseEvent *event)
{
    QMouseEvent mapped(event->type(), event->localPos(), event->localPos(), event->screenPos(), event->button(),
                       event->buttons(), event->modifiers(), event->source());
    // The constructor leaves the timestamp at zero, and Qt Quick reckons drag speeds from it.
    mapped.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(m_quickWindow, &mapped);
    event->setAccepted(mapped.isAccepted());
}

void QuickPanel::forwardTouch(QTouchEvent *event)
{
    // The scene reads scene positions, which the board window gave in its
    // own coordinates: the pop-up's are the scene's.
    QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    for (QTouchEvent::TouchPoint &point : points) {
        point.setScenePos(point.pos());
        point.setStartScenePos(point.startPos());
        point.setLastScenePos(point.lastPos());
    }
    QTouchEvent mapped(event->type(), event->device(), event->modifiers(), event->touchPointStates(), points);
    mapped.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(m_quickWindow, &mapped);
    event->setAccepted(mapped.isAccepted());
}

void QuickPanel::followRootSize()
{
    // Rounded up so that a fractional root is not cut off at its edge: 120.2 x 40 gives a panel of
    // 121 x 40.
    if (m_root)
        resize(qCeil(m_root->width()), qCeil(m_root->height()));
}

void QuickPanel::followScreen()
{
    QWindow *host = window()->windowHandle();
    if (!host || !host->screen() || m_quickWindow->screen() == host->screen())
        return;
    // The drawing context and its surface belong to a screen as well: they
    // are made again on the new one.
    releaseOpenGL();
    m_quickWindow->setScreen(host->screen());
    renderWhenPainted();
}

void QuickPanel::placeScene()
{
    m_quickWindow->setGeometry(QRect(mapToGlobal(QPoint()), size()));
}

void QuickPanel::renderWhenPainted()
{
    // What the scene changes while it renders is in the frame being drawn.
    if (m_rendering)
        return;
    // The flag outlives an update() that has no effect on a hidden widget, and several changes
    // between two paints cost one frame.
    m_renderDue = true;
    update();
}

bool QuickPanel::render()
{
    if (!m_root || size().isEmpty() || !makeOpenGL() || !m_context->makeCurrent(m_surface.get()))
        return false;
    m_rendering = true;
    const qreal ratio = devicePixelRatioF();
    // The framebuffer counts device pixels: a 300 x 200 panel at ratio 2 needs 600 x 400. After
    // releaseOpenGL the framebuffer is null, so a new one is made and replaces the window's render
    // target even at an unchanged size.
    const QSize pixels = size() * ratio;
    if (!m_framebuffer || m_framebuffer->size() != pixels) {
        m_framebuffer =
            std::make_unique<QOpenGLFramebufferObject>(pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
        m_quickWindow->setRenderTarget(m_framebuffer.get());
    }
    // The order is fixed: polishing settles the layout, sync copies the items into the scene
    // graph, and render draws that copy.
    m_renderControl->polishItems();
    m_renderControl->sync();
    m_renderControl->render();
    m_quickWindow->resetOpenGLState();
    m_picture = m_framebuffer->toImage();
    // With the ratio set, the 600 x 400 picture is painted over 300 x 200 widget units.
    m_picture.setDevicePixelRatio(ratio);
    m_context->doneCurrent();
    m_renderDue = false;
    m_rendering = false;
    return true;
}

// The members are filled only once all steps have succeeded, so a non-null m_context means that
// the render control is initialized. A failure leaves nothing behind and the next render starts
// over.
bool QuickPanel::makeOpenGL()
{
    if (m_context)
        return true;
    auto context = std::make_unique<QOpenGLContext>();
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setAlphaBufferSize(8);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    context->setFormat(format);
    context->setScreen(m_quickWindow->screen());
    auto surface = std::make_unique<QOffscreenSurface>(m_quickWindow->screen());
    if (!context->create()) {
        qWarning("QML pop-up: no OpenGL context");
        return false;
    }
    // The surface takes the format the context was really given, which may differ from the one
    // asked for.
    surface->setFormat(context->format());
    surface->create();
    if (!context->makeCurrent(surface.get())) {
        qWarning("QML pop-up: the OpenGL context cannot be used");
        return false;
    }
    m_context = std::move(context);
    m_surface = std::move(surface);
    m_renderControl->initialize(m_context.get());
    m_context->doneCurrent();
    return true;
}

void QuickPanel::releaseOpenGL()
{
    if (!m_context)
        return;
    // The scene graph and the framebuffer can free their OpenGL objects only while the context is
    // current, so they go first, then the context, and the surface it was current on last.
    if (m_context->makeCurrent(m_surface.get())) {
        m_renderControl->invalidate();
        m_framebuffer.reset();
        m_context->doneCurrent();
    }
    m_framebuffer.reset();
    m_context.reset();
    m_surface.reset();
    m_renderDue = true;
    // Software OpenGL frees some 20 MB here that the allocator would keep
    // for the rest of the program's life.
    malloc_trim(0);
}
