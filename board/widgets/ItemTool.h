#pragma once

#include <QFlags>
#include <QPointF>
#include <QWidget>

class BaseShadowFrame;
class PushButton_CheckImgBtn;
class QAbstractButton;

// The floating bar of the selection frame: border, fill, clone, to-top and
// delete buttons on a white card. The flags given at construction hide
// buttons. The bar only reports choices; the frame acts on them. In a
// graphics proxy on a touch screen it keeps every touch and decides at its end
// which button was meant.
class ItemTool : public QWidget
{
    Q_OBJECT
public:
    enum ToolFlag {
        RM_None = 0x0,
        RM_Border = 0x1,
        RM_FillColor = 0x2,
        RM_Flip = 0x4,
        RM_Mirror = 0x8,
        RM_Clone = 0x10,
        RM_Bottom = 0x20,
        RM_Top = 0x40,
        RM_Delete = 0x80,
        RM_Adjust = 0x100
    };
    Q_DECLARE_FLAGS(ToolFlags, ToolFlag)
    Q_FLAG(ToolFlags)

    // The bool has no effect.
    ItemTool(ToolFlags flags, bool, QWidget *parent = nullptr);

    bool isClone() const;
    // Checks the clone button (emits toClone(true) when it was unchecked).
    void setClone();
    // Unchecks the border and the fill button, except `except` (may be null).
    void clearCheck(QAbstractButton *except);
    // Buttons shown among the five that the flags govern.
    int shownButtonCount() const { return m_shownCount; }
    // New flags for a built bar: buttons show and hide accordingly, and the
    // border, fill and clone buttons are unchecked (reporting it when they were
    // checked).
    void updateFlag(ToolFlags flags);
    // The captions again, in the current language.
    void updateLanguage();

signals:
    void showBorderPanel(bool checked, QPointF buttonPos);
    void showFillColorPanel(bool checked, QPointF buttonPos);
    // The bar has no flip, mirror, more or adjust button: these four never go out.
    void showFlipPanel(bool checked, QPointF buttonPos);
    void showMirrorPanel(bool checked, QPointF buttonPos);
    void showMoreTool(QPointF buttonPos);
    void toTop();
    // Only a touch ending on the hidden to-bottom button sends it.
    void toBottom();
    void toDelete();
    void toClone(bool clone);
    void toAdjust(bool adjust);

protected:
    bool event(QEvent *event) override;

private:
    PushButton_CheckImgBtn *addButton(const char *objectName, bool checkable, QString const &icon,
                                      QString const &checkedIcon, QString const &caption);
    void onBorderToggled(bool checked);
    void onFillToggled(bool checked);
    void onCloneToggled(bool checked);
    void applySizes();
    // Hides the buttons whose flags are set and shows the others; returns
    // how many of the five stay shown.
    int applyFlags();

    ToolFlags m_flags;
    int m_shownCount = 5;
    BaseShadowFrame *m_frame;
    PushButton_CheckImgBtn *m_border;
    PushButton_CheckImgBtn *m_fill;
    PushButton_CheckImgBtn *m_clone;
    PushButton_CheckImgBtn *m_bottom; // always hidden
    PushButton_CheckImgBtn *m_top;
    PushButton_CheckImgBtn *m_delete;
    PushButton_CheckImgBtn *m_more; // always hidden
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ItemTool::ToolFlags)
