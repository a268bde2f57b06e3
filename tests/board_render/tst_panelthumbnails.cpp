// The page panel's thumbnails in memory: a long lesson's pictures are kept
// compressed and only the last ones shown are held as pictures, yet every
// thumbnail the panel paints is the very picture it was given.
#include "widgets/kit/PushButton_6.h"
#include "widgets/panels/PagePanel.h"
#include "widgets/panels/PagePanelButton.h"
#include "widgets/panels/PagePanelThumbnail.h"

#include "TestRegistry.h"

#include <QFile>
#include <QPainter>
#include <QTest>

namespace {

const QSize ThumbnailSize(500, 281);

// A page as the thumbnail worker gives it: paper, a shape, a line of text,
// with a hue of its own.
QPixmap pagePicture(int page)
{
    QImage picture(ThumbnailSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv((page * 47) % 360, 200, 220));
    painter.drawEllipse(QRectF(40 + page % 50, 60, 180, 120));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(250, 80, 230, 60), QStringLiteral("第%1页 春天来了").arg(page));
    painter.end();
    return QPixmap::fromImage(picture);
}

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray const &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

QList<PagePanelButton *> buttonsOf(PagePanel const &panel)
{
    return panel.findChildren<PagePanelButton *>();
}

// The button as it paints itself.
QImage looks(PushButton_6 &button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class PanelThumbnailsTest : public QObject
{
    Q_OBJECT
private slots:
    void aKeptThumbnailComesBackAsItWas();
    void onlyTheLastShownAreHeldAsPictures();
    void aLongLessonCostsKilobytesAPage();
};

void PanelThumbnailsTest::aKeptThumbnailComesBackAsItWas()
{
    for (int page : {1, 7, 23}) {
        const QPixmap given = pagePicture(page);
        const PagePanelThumbnail kept(given);
        QVERIFY(kept.bytes() < given.width() * given.height() * 4 / 4);
        QCOMPARE(kept.picture().toImage(), given.toImage());
    }
    QVERIFY(PagePanelThumbnail(QPixmap()).picture().isNull());
}

void PanelThumbnailsTest::onlyTheLastShownAreHeldAsPictures()
{
    constexpr int Pages = 3 * PagePanelThumbnails::DecodedPictures;
    PagePanel panel;
    for (int page = 1; page <= Pages; ++page)
        panel.addPage(pagePicture(page), page, page == 1);
    QCOMPARE(panel.getPageSize(), Pages);
    const QList<PagePanelButton *> buttons = buttonsOf(panel);
    const int holding = int(std::count_if(buttons.cbegin(), buttons.cend(),
                                          [](PagePanelButton *button) { return button->showsPicture(); }));
    QCOMPARE(holding, PagePanelThumbnails::DecodedPictures);

    // The first page let go of its picture long ago; painted, it looks as a
    // button given the picture itself.
    PagePanelButton *first = nullptr;
    for (PagePanelButton *button : buttons) {
        if (button->pageNumber() == 1)
            first = button;
    }
    QVERIFY(first);
    QVERIFY(!first->showsPicture());
    PushButton_6 reference(pagePicture(1), 1);
    reference.setCheckable(true);
    reference.setChecked(first->isChecked());
    reference.setFixedSize(first->size());
    QCOMPARE(looks(*first), looks(reference));
    QVERIFY(first->showsPicture());
    // Shown again, it counts as the latest: the oldest of the others let go.
    const int stillHolding = int(std::count_if(buttons.cbegin(), buttons.cend(),
                                               [](PagePanelButton *button) { return button->showsPicture(); }));
    QCOMPARE(stillHolding, PagePanelThumbnails::DecodedPictures);
}

void PanelThumbnailsTest::aLongLessonCostsKilobytesAPage()
{
    // 2,000 pictures of 562 KB each would be 1.1 GB held as they came.
    constexpr int Pages = 2000;
    QList<QPixmap> pictures;
    for (int variant = 0; variant < 20; ++variant)
        pictures << pagePicture(variant);
    PagePanel panel;
    const qint64 before = residentBytes();
    for (int page = 1; page <= Pages; ++page)
        panel.addPage(pictures.at(page % pictures.size()).copy(), page, page == 1);
    const qint64 grown = residentBytes() - before;
    QCOMPARE(panel.getPageSize(), Pages);
    QVERIFY2(grown < 120LL * 1024 * 1024, qPrintable(QStringLiteral("grew %1 MB").arg(grown >> 20)));
}

TAVLO_TEST_CLASS(PanelThumbnailsTest);

#include "tst_panelthumbnails.moc"
