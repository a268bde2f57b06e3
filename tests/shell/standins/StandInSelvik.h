#pragma once

#include "SelvikInterface.h"

// Personal-centre stand-in: records every call; the test emits its signals by name.
class StandInSelvik : public SelvikInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SelvikInterface_IID")
    Q_INTERFACES(SelvikInterface)

public:
    StandInSelvik();

    void setToken(const QString &token) override;
    void setVersionCode(const QString &code) override;
    void setVersionName(const QString &name) override;
    void setParentRect(const QRect &rect) override;
    void showMyDlgHandled(const int &x, const int &y) override;
};
