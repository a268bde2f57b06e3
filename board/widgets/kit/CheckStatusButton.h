#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>

class QPainter;
class QPainterPath;

// Layout modes of a CheckStatusButton. 0 and values outside 1..7 paint nothing.
// Any int is a value of the type, so a layout outside the list is safe to
// load and check.
enum ButtonShowType : int {
    ButtonShow_None = 0,
    ButtonShow_ImageAboveText = 1,
    ButtonShow_ImageAboveTextHover = 2, // the board's tool bars, menus and dialogs
    ButtonShow_FramedPlate = 3,
    ButtonShow_RingedImageAboveText = 4,
    ButtonShow_Disc = 5,
    ButtonShow_ImageLeftOfText = 6,
    ButtonShow_ImageOnly = 7,
};

// The board's self-painted image-and-text button. It works as a plain click
// button, as a radio button among its sibling CheckStatusButtons
// (setEnableCheck(true)), or as a click-only button whose owner keeps the
// checked state (setEnableCheckTransparent()). The push button's own checkable
// state is not used.
class CheckStatusButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CheckStatusButton(QWidget *parent = nullptr);

    void setButtonType(ButtonShowType type) { m_type = type; }
    ButtonShowType getButtonType() const { return m_type; }

    // Radio-group mode; every call with true adds one more click connection.
    void setEnableCheck(bool on);
    // Every click emits CheckClicked(); clicks never change the checked state.
    void setEnableCheckTransparent();

    // Only in radio-group mode: sets the state, emits toggleCheck (also when
    // the state is unchanged) and repaints.
    void setChecked(bool checked);
    // Sets the state silently whatever the mode; unchecking clears the hover.
    void setCheckedStatus(bool checked);
    bool IsCheck() const { return m_checked; }

    void setNormalImage(QString const &path, int width, int height);
    void setNormalImage(QPixmap &pixmap, int width, int height);
    void setCheckedImage(QString const &path, int width, int height);

    void setNormalColor(QColor const &color, int radius);
    void setBorderRadius(int radius) { m_borderRadius = radius; }
    void setNormalBorderColor(QColor const &color) { m_normalBorderColor = color; }
    void setCheckBorderColor(QColor const &color) { m_checkBorderColor = color; }
    void setNormalTextColor(QColor const &color) { m_normalTextColor = color; }
    void setCheckTextColor(QColor const &color) { m_checkTextColor = color; }
    void setDisableTextColor(QColor const &color) { m_disableTextColor = color; }
    void setCheckBgColor(QColor const &color) { m_checkBgColor = color; }
    void setHoverBgColor(QColor const &color) { m_hoverBgColor = color; }
    void setNormalPadding(int padding) { m_normalPadding = padding; }
    void setBorderPadding(int padding) { m_borderPadding = padding; }
    void setPenSize(int size) { m_penSize = size; }
    void setTxtFont(QFont const &font);
    void setManualCheck(bool manual) { m_manualCheck = manual; }
    void setHovered(bool hovered) { m_hovered = hovered; }

    // Pointer over the button; owners set it while the button's pop-up is open
    // and clear it afterwards, then repaint.
    bool m_hovered = false;
    // Keeps a checkable button out of the radio group: a click on it while
    // unchecked changes no checked state.
    bool m_manualCheck = false;

signals:
    void toggleCheck(bool isChecked);
    void CheckClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onGroupClicked();
    void paintImageAboveText(QPainter &painter, QPainterPath const &frame);
    void paintFramedPlate(QPainter &painter, QPainterPath const &frame);
    void paintRingedImageAboveText(QPainter &painter);
    void paintDisc(QPainter &painter);
    void paintImageLeftOfText(QPainter &painter);
    void paintImageOnly(QPainter &painter);
    QColor textColor() const;

    ButtonShowType m_type = ButtonShow_ImageAboveText;
    QPixmap m_normalImage;
    int m_normalImageWidth = -1;
    int m_normalImageHeight = -1;
    QPixmap m_checkedImage;
    int m_checkedImageWidth = -1;
    int m_checkedImageHeight = -1;
    QColor m_normalColor;
    QColor m_normalBorderColor = Qt::gray;
    int m_normalPadding = 0;
    int m_borderRadius = 0;
    int m_ringRadius;
    QColor m_checkBorderColor;
    QColor m_hoverBgColor = Qt::transparent;
    int m_borderPadding;
    QColor m_normalTextColor;
    QColor m_checkTextColor;
    QColor m_checkBgColor = Qt::transparent;
    QColor m_disableTextColor;
    bool m_checked = false;
    bool m_checkable = false;
    int m_penSize = 1;
    QFont m_textFont;
};
