#pragma once

#include <QPixmap>
#include <QPushButton>

// A checkable button that paints its icon above a grey caption and no
// background (the screenshot's confirm and cancel buttons).
class mPushButton_1 : public QPushButton
{
    Q_OBJECT
public:
    explicit mPushButton_1(QWidget *parent = nullptr);

    void setTextAndPixmap(QString const &text, QPixmap const &pixmap);
    void setLocalText(QString const &text);
    QString caption() const { return mCaption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString mCaption;
    QPixmap mIcon;
};
