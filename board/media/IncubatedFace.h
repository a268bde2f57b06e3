#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class QQmlComponent;
class QQmlIncubator;
class QQuickWidget;
class QTimer;

// Gives a QQuickWidget its QML face without blocking the GUI thread for
// long: the component loads asynchronously, its object is built in short
// slices on later event-loop turns, and the widget takes it once complete.
// The widget keeps its size until then. Belongs to the widget.
class IncubatedFace : public QObject
{
    Q_OBJECT
public:
    IncubatedFace(QQuickWidget *widget, const QUrl &face);
    ~IncubatedFace() override;

    bool isReady() const { return m_ready; }

signals:
    // The face stands (isReady) or could not be built (logged).
    void settled();

private:
    void onComponentStatus();
    void incubateSlice();
    void fail(const QString &why);

    QPointer<QQuickWidget> m_widget;
    QQmlComponent *m_component = nullptr;
    std::unique_ptr<QQmlIncubator> m_incubator;
    QTimer *m_slices = nullptr;
    bool m_ready = false;
};
