#pragma once

#include "widgets/kit/BasePopupWidget.h"

#include <QColor>
#include <QFont>
#include <QSize>

class PushButton_ToolItem;

// Prepares a tool tile: icon, icon size, fixed tile size, caption, caption
// font and colour.
void InitBtn(PushButton_ToolItem *tile, QString const &icon, QString const &caption, QFont const &font,
             QSize const &tileSize, QSize const &iconSize, QColor const &captionColor);

// The grid of tools that the "更多" button opens, general tools above and
// subject tools below. A tap emits the tool's signal; the panel knows nothing
// of the tools. Tiles not offered yet are built hidden.
class MainToolPanel : public BasePopupWidget
{
    Q_OBJECT
public:
    explicit MainToolPanel(QWidget *parent = nullptr);

    // Builds the grid; called once after construction.
    void updateUI();

signals:
    void signal_ShapeTool();
    void signal_ZoomIn();
    void signal_Nestra();
    void signal_Calculator();
    void signal_Timer();
    void signal_Light();
    void signal_Cover();
    void signal_LockScreen();
    void signal_ScreenShot();
    void signal_MultiMedia();
    void signal_Ruler();
    void signal_ElementTimeTable();
    void signal_Piano();
    void signal_FourLineThreeGrid();
    void signal_Poem();
    void signal_Solar();
};
