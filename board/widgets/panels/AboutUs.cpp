/*
 * Builds the about box from a card with fixed, scaled geometry and a layer that centres it. The
 * card first creates its children, then sizes, places and styles them in one pass. The close
 * button only leads to the closed() signal; neither class hides itself, so whoever shows the box
 * must connect to it.
 */
#include "widgets/panels/AboutUs.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/KitStyle.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/panels/AboutProduct.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor HeadingColor(68, 68, 68, 255);
const QColor LineColor(136, 136, 136, 255);

QLabel *makeLabel(QWidget *parent, QString const &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

// initWidget() must come first, because resize() uses every child it creates.
MsgWidget::MsgWidget(QWidget *parent)
    : QWidget(parent)
{
    initWidget();
    m_background = QStringLiteral(":/mainwindow/about/beijing.png");
    resize();
}

void MsgWidget::initWidget()
{
    m_closeButton = new PushButton_Basic(this);
    m_closeButton->setStyleSheet(QStringLiteral("border-image: url(':/mainwindow/about/guanbi2.png');"));
    connect(m_closeButton, &QPushButton::clicked, this, &MsgWidget::closed);
    m_logo = makeLabel(this, QString());
    // The pixmap replaces the label's empty text and is stretched to the size resize() gives the
    // label.
    m_logo->setPixmap(QPixmap(QStringLiteral(":/mainwindow/about/softname@2x.png")));
    m_logo->setScaledContents(true);
    m_title = makeLabel(this, tr("ABOUT US"));
    m_rightsHeading = makeLabel(this, tr("版权信息："));
    m_rights = makeLabel(this, AboutProduct::rightsLine());
    m_addressHeading = makeLabel(this, tr("联系地址："));
    m_address = makeLabel(this, AboutProduct::address());
    m_telephoneHeading = makeLabel(this, tr("联系电话："));
    m_telephone = makeLabel(this, AboutProduct::telephone());
    m_webHeading = makeLabel(this, tr("官方网址"));
    m_web = makeLabel(this, AboutProduct::website());
    m_version = makeLabel(this, tr("V2.0.1"));
}

// Hides QWidget::resize(), so a plain width and height call on a MsgWidget does not compile.
// Calling it again is harmless to the children, as it only sets sizes, positions, fonts and
// styles.
void MsgWidget::resize()
{
    const SizeControl *sizes = SizeControl::getInstance();
    auto place = [sizes](QWidget *widget, int width, int height, int x, int y) {
        widget->setFixedSize(sizes->getNewSize(width, height));
        widget->move(sizes->getNewSize(x), sizes->getNewSize(y));
    };
    setFixedSize(sizes->getNewSize(1084, 682));
    place(m_closeButton, 42, 42, 979, 63);
    place(m_logo, 263, 43, 83, 83);
    place(m_title, 115, 22, 83, 155);
    // Each value starts where its heading ends (219 + 30 = 249), and the blocks follow every 110
    // design pixels: 219, 329, 439, 549.
    place(m_rightsHeading, 306, 30, 83, 219);
    place(m_rights, 306, 30, 83, 249);
    place(m_addressHeading, 453, 30, 83, 329);
    place(m_address, 453, 30, 83, 359);
    place(m_telephoneHeading, 100, 30, 83, 439);
    place(m_telephone, 100, 30, 83, 469);
    place(m_webHeading, 165, 30, 83, 549);
    place(m_web, 165, 30, 83, 579);
    m_version->setFixedSize(sizes->getNewSize(300, 17));
    // Set against the logo's real geometry, so the logo must be placed before. QRect::right() is
    // one less than the outer edge, hence the + 1. Unscaled, x is 83 + 263 + 50 = 396 and y is 83
    // + 43 - 17 = 109, which aligns the lower edges.
    m_version->move(m_logo->geometry().right() + 1 + sizes->getNewSize(50),
                    m_logo->geometry().bottom() + 1 - m_version->height());

    for (QLabel *label : {m_title, m_version}) {
        label->setFont(sizes->font20);
        label->setStyleSheet(KitStyle::labelColorStyle(LineColor));
    }
    for (QLabel *label : {m_rightsHeading, m_addressHeading, m_telephoneHeading, m_webHeading}) {
        label->setFont(sizes->font18);
        label->setStyleSheet(KitStyle::labelColorStyle(HeadingColor));
    }
    for (QLabel *label : {m_rights, m_address, m_telephone, m_web}) {
        label->setFont(sizes->font14);
        label->setStyleSheet(KitStyle::labelColorStyle(LineColor));
    }
}

// Stretches the background over the card whatever the picture's own size.
void MsgWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), QPixmap(m_background));
}

// The card exists before the first resize event can arrive and is deleted with the layer as its
// child.
AboutUs::AboutUs(QWidget *parent)
    : QWidget(parent)
    , m_msgWidget(new MsgWidget(this))
{
}

// The card's size is fixed, so only a change of the layer moves it. For 1920 x 1080 and an
// unscaled card the position is (418, 199). A change of the card's size alone does not centre it
// again.
void AboutUs::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_msgWidget->move((width() - m_msgWidget->width()) / 2, (height() - m_msgWidget->height()) / 2);
}

// The base class would ignore the press and pass it to the parent. Presses that the card's labels
// ignore also end here.
void AboutUs::mousePressEvent(QMouseEvent *event)
{
    // The layer keeps presses away from the board beneath it.
    event->accept();
}
