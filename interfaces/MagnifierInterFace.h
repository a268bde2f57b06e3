#pragma once

#include <QObject>
#include <QPixmap>

class QWidget;

// The magnifier tool plug-in (libMagnifier).
class MagnifierInterFace : public QObject
{
    Q_OBJECT
public:
    explicit MagnifierInterFace(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~MagnifierInterFace() override = default;

    virtual void updateLanguage(bool chinese) = 0;
    // The lens window, created on the first call with parent.
    virtual QWidget *createWidget(QWidget *parent) = 0;
    // Picture shown under the lens.
    virtual void setPixmap(QPixmap pixmap) = 0;
};

#define MagnifierInterFace_iid "MagnifierInterFace_IID"
Q_DECLARE_INTERFACE(MagnifierInterFace, MagnifierInterFace_iid)
