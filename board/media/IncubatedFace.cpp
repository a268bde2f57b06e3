/*
 * Builds a QML face in the background and puts it into its QQuickWidget. Once the component has
 * loaded, an incubator is created and a zero-interval timer drives incubateSlice() until the
 * object is complete and setContent() hands it over. Success and failure both end in settled(), so
 * a listener must ask isReady() which one it was.
 */
#include "media/IncubatedFace.h"

#include "media/MediaConstants.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQmlIncubator>
#include <QQuickWidget>
#include <QTimer>

IncubatedFace::IncubatedFace(QQuickWidget *widget, const QUrl &face)
    : QObject(widget)
    , m_widget(widget)
    , m_slices(new QTimer(this))
{
    QQmlEngine *engine = widget->engine();
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, &IncubatedFace::incubateSlice);
    m_component = new QQmlComponent(engine, face, QQmlComponent::Asynchronous, this);
    // Even a face at hand starts on a later turn, after its widget has
    // connected to settled().
    if (m_component->isLoading())
        connect(m_component, &QQmlComponent::statusChanged, this, &IncubatedFace::onComponentStatus);
    else
        QTimer::singleShot(0, this, &IncubatedFace::onComponentStatus);
}

IncubatedFace::~IncubatedFace()
{
    // Aborts an incubation still under way; an object already completed is not deleted by this.
    if (m_incubator)
        m_incubator->clear();
}

void IncubatedFace::onComponentStatus()
{
    if (m_component->isLoading())
        return;
    if (!m_component->isReady()) {
        fail(m_component->errorString());
        return;
    }
    m_incubator = std::make_unique<QQmlIncubator>(QQmlIncubator::Asynchronous);
    m_component->create(*m_incubator, m_widget->rootContext());
    m_slices->start();
}

void IncubatedFace::incubateSlice()
{
    if (!m_widget || !m_incubator)
        return;
    if (m_incubator->isLoading()) {
        // The widget's engine comes with its window's controller; without
        // one the face is finished at once.
        if (QQmlIncubationController *controller = m_widget->engine()->incubationController())
            controller->incubateFor(MediaConstants::FaceSliceMs);
        else
            m_incubator->forceCompletion();
        return;
    }
    // The timer repeats, so it is stopped before the result is handled; otherwise the next tick
    // would handle it again.
    m_slices->stop();
    if (!m_incubator->isReady()) {
        QString why;
        for (const QQmlError &error : m_incubator->errors())
            why += error.toString() + QLatin1Char(' ');
        fail(why);
        return;
    }
    m_widget->setContent(m_component->url(), m_component, m_incubator->object());
    // Set before the signal, so that a listener asking isReady() inside settled() sees the face as
    // standing.
    m_ready = true;
    emit settled();
}

void IncubatedFace::fail(const QString &why)
{
    // The timer has not started yet when loading the component fails; stopping it then does
    // nothing.
    m_slices->stop();
    qWarning() << "media: cannot build the player's face" << m_component->url() << "-" << why;
    emit settled();
}
