/*
 * Sets up, places and paints the rich text item, and strips custom properties from formats. The
 * document lays the characters out in a transparent colour, and child pictures at the same
 * positions show them. An owner calls makeInnerText once and placeInRect on a shape change, which
 * leads through setRect to the rendering pass. paint then only decides which pictures are visible
 * and draws the characters that have none.
 */
#include "shapes/MyTextItem.h"

#include "canvas/GraphicsItemTypes.h"
#include "shapes/TextConstants.h"
#include "shapes/TextFormatProperty.h"

#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <QtDebug>

MyTextItem::MyTextItem(QGraphicsItem *parent)
    : QGraphicsTextItem(parent)
    , m_fontFactor(TextConstants::CoursewareFontFactor)
{
    setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    QFont font;
    font.setPointSize(TextConstants::DefaultPointSize);
    document()->setDefaultFont(font);
    // The document only lays out; the glyph pictures show the text.
    setDefaultTextColor(QColor(0, 0, 0, 0));
    // contentsChange also fires when only formatting changes, so a restyled text counts as edited
    // even with the same characters.
    connect(document(), &QTextDocument::contentsChange, this, [this] { ++m_contentEdits; });
}

MyTextItem *MyTextItem::makeInnerText(QGraphicsItem *owner, const QString &family, int pointSize)
{
    auto *text = new MyTextItem(nullptr);
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(pointSize);
    text->setFont(font);
    // The parent comes last, so the owner receives a text that already has its font.
    text->setParentItem(owner);
    return text;
}

MyTextItem::~MyTextItem()
{
    clearResourse();
}

QRectF MyTextItem::boundingRect() const
{
    return QGraphicsTextItem::boundingRect();
}

int MyTextItem::type() const
{
    return BoardItemType::CloseShape;
}

void MyTextItem::setFont(QFont font)
{
    // textCursor returns a copy, so the changed cursor has to be set back. Without a selection the
    // merged font applies to what is inserted next at the cursor.
    QTextCursor cursor = textCursor();
    QTextCharFormat fmt = cursor.charFormat();
    fmt.setFont(font);
    fmt.setBackground(QBrush(QColor(0, 0, 0, 0)));
    cursor.mergeCharFormat(fmt);
    setTextCursor(cursor);
    update();
}

void MyTextItem::setRect(QRectF r)
{
    // A document given the width it has is laid out again all the same.
    if (textWidth() != r.width())
        setTextWidth(r.width());
    // Runs even when the width stays the same, because the contents may have changed since the
    // last pass.
    setReflectAndShadow();
}

// Only the corner and the width of r are used. The text stands at the top afterwards, so an owner
// with another anchor has to move it again.
void MyTextItem::placeInRect(const QRectF &r)
{
    setPos(r.topLeft());
    qDebug() << "m_textItem pos===" << pos();
    setRect(r);
    update();
    qDebug() << "  m_textItem " << pos();
}

void MyTextItem::setIsTextEditEnabel(bool on)
{
    m_isTextEdit = on;
    if (on)
        setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
    update();
}

void MyTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Hiding the pictures of the selected characters lets the framework's
    // selection highlight show through.
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (int i = 0; i < m_glyphItems.size(); ++i) {
        // Glyph items are indexed by document position and the end is exclusive: a selection from
        // 2 to 5 hides items 2, 3 and 4.
        const bool selected = cursor.hasSelection() && i >= start && i < end;
        // True when the item is in the wrong state: visible though selected, or hidden though not.
        if (m_glyphItems.at(i)->isVisible() == selected)
            m_glyphItems.at(i)->setVisible(!selected);
    }
    QStyleOptionGraphicsItem plain(*option);
    // Without the selected and focus flags the framework does not draw its dashed frame around the
    // text.
    plain.state = QStyle::State_None;
    QGraphicsTextItem::paint(painter, &plain, widget);
    paintPlainText(painter, option->exposedRect);
}

void MyTextItem::focusOutEvent(QFocusEvent *event)
{
    QGraphicsTextItem::focusOutEvent(event);
}

void MyTextItem::setVrow2()
{
    setRotation(90);
}

void MyTextItem::updaTextRectWidth()
{
    // Measures the text as one line in the font at the cursor, then adds a margin: an advance of
    // 180 gives a width of 200.
    const QFontMetricsF metrics(textCursor().charFormat().font());
    setTextWidth(metrics.horizontalAdvance(toPlainText()) + 20);
}

void MyTextItem::clearShadowProperty(QTextCharFormat &fmt)
{
    using namespace TextFormatProperty;
    // Changes only the format passed in. The caller has to set that format on the text, since
    // merging it would not remove properties already there.
    for (int property :
         {ShadowNull, ShadowColor, ShadowBlur, ShadowDistance, ShadowDirection, ShadowOpacity, ShadowHorizontalSkew})
        fmt.clearProperty(property);
}

void MyTextItem::clearReflectProperty(QTextCharFormat &fmt)
{
    using namespace TextFormatProperty;
    for (int property : {ReflectionNull, ReflectionDepth, ReflectionOffset, ReflectionOpacity})
        fmt.clearProperty(property);
}

void MyTextItem::cleartextProperty(QTextCharFormat &fmt)
{
    using namespace TextFormatProperty;
    // Without these, fillColour falls back to black and the glyph is again served from the shared
    // cache.
    for (int property : {FillPicture, FillColor, FillKind})
        fmt.clearProperty(property);
}

void MyTextItem::clearProperty(QTextCharFormat &fmt)
{
    using namespace TextFormatProperty;
    for (int property : {OutlineWidth, OutlineColor, ListMarker})
        fmt.clearProperty(property);
    // Fonts and other standard properties are not touched; only the custom groups go.
    clearShadowProperty(fmt);
    clearReflectProperty(fmt);
    cleartextProperty(fmt);
}
