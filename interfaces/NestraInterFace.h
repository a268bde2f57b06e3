#pragma once

#include <QObject>

class QWidget;

// The nested board tool plug-in (libNestra).
class NestraInterFace : public QObject
{
    Q_OBJECT
public:
    explicit NestraInterFace(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~NestraInterFace() override = default;

    // Chinese (true) or English (false) texts.
    virtual void updateLanguage(bool chinese) = 0;
    // The nested board window, created on the first call as a child of parent.
    virtual QWidget *createWidget(QWidget *parent) = 0;

signals:
    void showWindow(bool show);
};

#define NestraInterFace_iid "NestraInterFace_IID"
Q_DECLARE_INTERFACE(NestraInterFace, NestraInterFace_iid)
