#pragma once

#include "SelvikInterface.h"

class MyManager;

// Root of the personal-centre plug-in: builds the plug-in's singletons and
// managers, publishes them to QML and loads main.qml, whose dialogs are the
// only windows shown (the view itself never is). The shell's calls become
// changes of Global or QML actions.
class Selvik : public SelvikInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SelvikInterface_IID")
    Q_INTERFACES(SelvikInterface)

public:
    Selvik();

    void setToken(const QString &token) override;
    void setVersionCode(const QString &code) override;
    void setVersionName(const QString &name) override;
    void setParentRect(const QRect &rect) override;
    void showMyDlgHandled(const int &x, const int &y) override;

signals:
    // Places the user card's top-left corner at the screen point (x, y) and shows it.
    void showMyDlg(const int &x, const int &y);

private:
    MyManager *m_myManager = nullptr;
};
