#pragma once

#include <QWidget>

class BaseShadowFrame;
class QMenu;
class QVBoxLayout;

// A menu card of the selection tool bar's family: flip (horizontal,
// vertical), mirror (up, down, left, right), lock and hide. The bar offers
// no button that opens it, and no entry acts yet.
class ItemTool_MoreMenu : public QWidget
{
    Q_OBJECT
public:
    explicit ItemTool_MoreMenu(QWidget *parent = nullptr);

    QMenu *menu() const { return m_menu; }

private:
    void initUI();

    QVBoxLayout *m_layout;
    BaseShadowFrame *m_frame;
    QMenu *m_menu = nullptr;
    QMenu *m_mirrorMenu = nullptr;
    QMenu *m_flipMenu = nullptr;
};
