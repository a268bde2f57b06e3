#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>

class QPainter;

namespace LibMagnifier {

// How a CheckStatusButton lays out its picture and text.
enum ButtonShowType {
    // Picture above text with a checked look: hover and checked backgrounds,
    // checked picture and checked text colour. Mode 1 paints like mode 2.
    ButtonShow_ImageAboveText = 1,
    ButtonShow_ImageAboveTextChecked = 2,
    // Picture above text; the background only highlights hover, never while
    // the button is disabled.
    ButtonShow_ImageAboveTextHighlight = 7,
};

// The magnifier's self-painted picture-and-text button. Checking is the push
// button's own checkable state.
class CheckStatusButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CheckStatusButton(QWidget *parent = nullptr);

    void setButtonType(ButtonShowType type) { m_type = type; }
    // Loads the picture unless the path is empty; the drawn size is always kept.
    void setNormalImage(QString const &path, int width, int height);
    void setCheckedImage(QString const &path, int width, int height);
    void setBorderRadius(int radius) { m_borderRadius = radius; }
    void setCheckBgColor(QColor const &color) { m_checkBgColor = color; }
    void setHoverBgColor(QColor const &color) { m_hoverBgColor = color; }
    void setNormalTextColor(QColor const &color) { m_normalTextColor = color; }
    void setCheckTextColor(QColor const &color) { m_checkTextColor = color; }
    void setTxtFont(QFont const &font);

signals:
    // Signals of the radio mode that groups sibling buttons; the magnifier
    // never turns that mode on, so neither is sent.
    void toggleCheck(bool isChecked);
    void CheckClicked();

protected:
    // A double click adds no second click.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintCheckedLook(QPainter &painter);
    void paintHighlightLook(QPainter &painter);
    void fillBackground(QPainter &painter, QColor const &color);
    void paintImageAndText(QPainter &painter, QPixmap const &image, QSize const &imageSize, QColor const &textColor);

    ButtonShowType m_type = ButtonShow_ImageAboveText;
    bool m_hovered = false;
    QPixmap m_normalImage;
    int m_normalImageWidth = -1;
    int m_normalImageHeight = -1;
    QPixmap m_checkedImage;
    int m_checkedImageWidth = -1;
    int m_checkedImageHeight = -1;
    int m_borderRadius = 0;
    QColor m_hoverBgColor = Qt::transparent;
    QColor m_normalTextColor;
    QColor m_checkTextColor;
    QColor m_checkBgColor = Qt::transparent;
    QFont m_textFont;
};

} // namespace LibMagnifier
