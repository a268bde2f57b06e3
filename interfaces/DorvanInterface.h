#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The lesson-preparation plug-in (libDorvan). The shell only listens to its
// button signal; "oskel" asks for the board with one blank page.
class DorvanInterface : public QObject
{
    Q_OBJECT
public:
    explicit DorvanInterface(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~DorvanInterface() override = default;

    virtual QWidget *createWidget(QWidget *parent) = 0;
    virtual void updateLanguage(bool chinese) = 0;

signals:
    void sigDorvan(QString btnStr);
};

#define DorvanInterface_iid "DorvanInterface_IID"
Q_DECLARE_INTERFACE(DorvanInterface, DorvanInterface_iid)
