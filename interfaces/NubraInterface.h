/*
 * Contract between the shell and a Qt Quick page: the shell passes a token in through setToken,
 * and the page answers with signals that ask the shell to act.
 */
#pragma once

#include <QQuickWidget>
#include <QString>

// The cloud-space plug-in (libNubra): the shell's home page.
class NubraInterface : public QQuickWidget
{
    Q_OBJECT
public:
    explicit NubraInterface(QWidget *parent = nullptr)
        : QQuickWidget(parent)
    {
    }
    ~NubraInterface() override = default;

    virtual void setToken(const QString &token) = 0;

signals:
    void openCourseware(QString filePath, QString resourceName);
    void openTeachingPlan();
    void createTeachingPlan();
    void loginOverdue();
};

#define NubraInterface_iid "NubraInterface_IID"
Q_DECLARE_INTERFACE(NubraInterface, NubraInterface_iid)
