#pragma once

#include "PPTData/PPTText.h"
#include "canvas/PageBudget.h"
#include "shapes/TextFillPictures.h"

#include <QGraphicsTextItem>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QRectF>
#include <QTextCursor>
#include <QTextListFormat>
#include <QVariant>
#include <QVector>

#include <optional>

class QGraphicsPathItem;
class QGraphicsPixmapItem;
namespace GlyphPainting {
class Pictures;
}

// The board's rich text: a text document laid out by the framework but drawn
// invisible, covered by one small picture per character that the rendering
// pass paints from the character's format (fills, picture fills, outlines,
// shadows, reflections, list markers). It lives inside an owner (text box,
// closed shape) that gives it its box and courseware text.
class MyTextItem : public QGraphicsTextItem
{
    Q_OBJECT

public:
    using PPTText = Bralen::Kesh_Desktop::PPTData::PPTText;
    using CharBoxes = QList<QList<QRectF>>;

    explicit MyTextItem(QGraphicsItem *parent = nullptr);
    ~MyTextItem() override;

    // The inner text of an owner: made without parent, given a font of the
    // family (the default one when empty) and point size, then made the
    // owner's child.
    static MyTextItem *makeInnerText(QGraphicsItem *owner, const QString &family, int pointSize);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override;

    void setFont(QFont font);
    // Text width = r's width, then a new rendering pass.
    void setRect(QRectF r);
    // An owner's shape change: the text stands at r's top-left corner and
    // takes r's width.
    void placeInRect(const QRectF &r);
    // Fills an empty document from courseware text, then renders.
    void setPPTParagraphs(PPTText text);
    // As setPPTParagraphs followed by setRect to this width, laying the text
    // out and picturing it once, at that width: the height is reported as
    // those two report it, the first time for the text unbroken by the width
    // (that is, only when the width breaks a line).
    void setPPTParagraphsAtWidth(PPTText text, double width);

    // Restyles the selection by a property map; see MyTextItemProperties.cpp.
    void setTextProperties(QMap<QString, QVariant> map);
    void setTextStyleIndex(QTextCharFormat &fmt, int index);
    QMap<QString, QVariant> PPTTextCursorToVarMap(QTextCursor cursor);

    void setIsTextEditEnabel(bool on);
    bool getIsTextEditEnabel() const { return m_isTextEdit; }

    // The rendering pass and its parts. Boxes and pictures are made for the
    // characters up to the picture bounds of TextPictureLimits.h; the glyph
    // pictures stand at their characters' document positions.
    void setReflectAndShadow();
    CharBoxes calculateCharBoundRect();
    void clearResourse();
    // The bytes of the pass's pictures (glyphs, their shadows and
    // reflections, with what their effects keep). A text of a page not shown
    // gives them back; restorePictures() makes them again as they were,
    // within the budget of the page being built, if any.
    qint64 pictureBytes() const;
    void releasePictures();
    void restorePictures();

    double getTextHeight() const { return m_textHeight; }
    void setVrow2();
    void updaTextRectWidth();

    // Courseware words to framework values and back.
    static Qt::Alignment pptAlign2TextAlign(const QString &align);
    static QString textAlign2PptAlign(Qt::Alignment align);
    static QTextListFormat::Style pptBullet2QTextListFormat(const QString &bullet);
    static QString QTextListFormat2pptBullet(QTextListFormat::Style style);
    static QString textTextHeight2pptTextHeight(double value);

    // Remove groups of custom properties from a character format.
    static void clearShadowProperty(QTextCharFormat &fmt);
    static void clearReflectProperty(QTextCharFormat &fmt);
    static void cleartextProperty(QTextCharFormat &fmt);
    static void clearProperty(QTextCharFormat &fmt);

    // What the last rendering pass made (read by owners' tests and tools).
    const CharBoxes &charBoxes() const { return m_charBoxes; }
    const QList<QGraphicsPixmapItem *> &glyphItems() const { return m_glyphItems; }
    const QList<QGraphicsPixmapItem *> &shadowItems() const { return m_shadowItems; }
    const QList<QGraphicsPixmapItem *> &reflectionItems() const { return m_reflectItems; }
    const QList<QGraphicsPathItem *> &bulletItems() const { return m_bulletItems; }
    double fontFactor() const { return m_fontFactor; }

signals:
    void sigTextHeight(double h);
    void sigTextCursorChanged(QVariantMap map);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void alignParagraphSpacing();
    // Draws the characters past the pictured ones in their fill colours.
    void paintPlainText(QPainter *painter, const QRectF &exposed);
    // Logs that the characters from m_plainFrom on are drawn plainly, `spent`
    // naming the allowance that ran out.
    void tellDrawnPlainly(const QString &spent) const;
    void makeBullet(int paragraph, const QList<QRectF> &boxes, const QTextCursor &walk);
    QGraphicsPixmapItem *makeGlyph(const QString &text, const QTextCharFormat &fmt, const QRectF &box,
                                   GlyphPainting::Pictures &pictures);
    void makeShadow(QGraphicsPixmapItem *glyph, const QTextCharFormat &fmt, const QRectF &box);
    void makeReflection(QGraphicsPixmapItem *glyph, const QTextCharFormat &fmt, const QRectF &box);
    QPixmap fillPictureOf(const QString &file, QSize size);
    // What a glyph's cast shadow and reflection show of its picture.
    static QPixmap castShadowPicture(const QPixmap &glyph, double skew);
    static QPixmap reflectionPicture(const QPixmap &glyph);
    // The fill picture of `file`, which glyphs were drawn without, arrived.
    void fillArrived(const QString &file);
    void applyTextIndentStep(QTextBlockFormat &block, double value) const;

    QList<QGraphicsPathItem *> m_bulletItems;
    const double m_fontFactor;
    CharBoxes m_charBoxes;
    // What a rendering pass depends on besides the document's contents.
    struct PassInputs
    {
        int contentEdits;
        double width;
        double opacity;
        QFont defaultFont;
        int screenWidth;
        bool operator==(const PassInputs &o) const
        {
            return contentEdits == o.contentEdits && width == o.width && opacity == o.opacity &&
                   defaultFont == o.defaultFont && screenWidth == o.screenWidth;
        }
    };
    // Edits of the document's text and formats, and the inputs of the
    // pictures on show.
    int m_contentEdits = 0;
    std::optional<PassInputs> m_lastPass;
    // The glyph items and glyph picture pixels this text holds of the
    // budget of the page it was built with.
    PageBudgetHold m_glyphItemsHold{PageBudget::Unit::GlyphItems};
    PageBudgetHold m_glyphPixelsHold{PageBudget::Unit::GlyphPixels};
    // Document position of the first character the pictures leave to the
    // item to draw plainly; -1 when every character has its picture.
    int m_plainFrom = -1;
    double m_textHeight = 0;
    double m_lastReportedHeight;
    bool m_hasReportedHeight = false;
    // The first height to report stands for the text unbroken by its width
    // (setPPTParagraphsAtWidth).
    bool m_firstHeightUnbroken = false;
    bool m_isTextEdit = false;
    bool m_picturesReleased = false;
    QList<QGraphicsPixmapItem *> m_glyphItems;
    QList<QGraphicsPixmapItem *> m_shadowItems;
    QList<QGraphicsPixmapItem *> m_reflectItems;
    // The pictures filling glyphs, given back while the text is on no scene.
    TextFillPictures m_fills{[this](const QString &file) { fillArrived(file); }};
    // A glyph drawn with its fill's stand-in, with its cast shadow and
    // reflection: drawn again from the outline it had once the fill arrives.
    struct StandingIn
    {
        QGraphicsPixmapItem *glyph = nullptr;
        QGraphicsPixmapItem *cast = nullptr;
        QGraphicsPixmapItem *reflection = nullptr;
        QPainterPath path;
        QTextCharFormat fmt;
        QSizeF box;
        double skew = 0;
    };
    QVector<StandingIn> m_standingIn;
};
