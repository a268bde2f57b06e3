#pragma once

#include <QString>
#include <QWidget>

class PushButton_Basic;
class QLabel;

// The about box's card: logo, version and the maker's contact lines over a
// picture background, with a close button.
class MsgWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MsgWidget(QWidget *parent = nullptr);

    void initWidget();
    // Fixed sizes, positions and fonts, scaled from the design.
    void resize();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_background;
    PushButton_Basic *m_closeButton = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_rightsHeading = nullptr;
    QLabel *m_rights = nullptr;
    QLabel *m_addressHeading = nullptr;
    QLabel *m_address = nullptr;
    QLabel *m_telephoneHeading = nullptr;
    QLabel *m_telephone = nullptr;
    QLabel *m_webHeading = nullptr;
    QLabel *m_web = nullptr;
    QLabel *m_version = nullptr;
};

// The about box: a transparent layer over the whole board window that keeps
// the card in its middle and the board's input away while shown.
class AboutUs : public QWidget
{
    Q_OBJECT
public:
    explicit AboutUs(QWidget *parent = nullptr);

    MsgWidget *msgWidget() const { return m_msgWidget; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    MsgWidget *m_msgWidget;
};
