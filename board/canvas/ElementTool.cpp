/*
 * Turns courseware colour texts, outlines, fills and gradients into Qt colours, pens and brushes,
 * and builds elements with default values. ToColor is the parser behind solid brushes, gradient
 * stops and the fill brush, while the pen lets QColor read its colour text. FillDefaultElementData
 * prepares an element whose outline and fill GetPenStyle and GetBrushStyle can read afterwards.
 * GetPenStyle also writes to the element, so a later call sees what an earlier one stored. Poem
 * cards take a separate path: their JSON text is parsed into a PoemData.
 */
#include "canvas/ElementTool.h"

#include "PPTData/PPTBrush.h"
#include "PPTData/PPTElement.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

using Bralen::Kesh_Desktop::PPTData::PPTBrush;
using Bralen::Kesh_Desktop::PPTData::PPTElement;

namespace {
// The gradient direction is computed with this value of pi, as courseware
// authored elsewhere expects.
constexpr double GradientPi = 3.14159265358;

const char *const DefaultShapeColor = "#FF4E85D6";
const char *const TransparentColor = "#00000000";
const char *const TransparentWhite = "#00FFFFFF";

// Decides the fallbacks of a missing outline: these sources get a visible stroke, the others a
// transparent one.
bool isLineSource(GraphicsSource source)
{
    return source == GS_Line || source == GS_Points;
}

bool hasPenAndBrush(GraphicsItemType kind)
{
    return kind == GIT_Shape || kind == GIT_Line;
}

// A group that is not hexadecimal counts as 0, so "#GG0000" becomes opaque black rather than an
// invalid colour.
int hexGroup(QString const &text, int position)
{
    bool ok = false;
    const int value = text.mid(position, 2).toInt(&ok, 16);
    return ok ? value : 0;
}

bool inByteRange(int value)
{
    return value >= 0 && value <= 255;
}

// Missing or wrongly typed keys give an empty text or false, and a part without an "Inlines" array
// gives an empty list.
QList<PeomInlineData> poemInlines(QJsonObject const &part)
{
    QList<PeomInlineData> runs;
    const QJsonArray inlines = part.value("Inlines").toArray();
    for (const QJsonValue &value : inlines) {
        const QJsonObject object = value.toObject();
        PeomInlineData run;
        run.Text = object.value("Text").toString();
        run.IsImportant = object.value("IsImportant").toBool();
        run.IsAnnotation = object.value("IsAnnotation").toBool();
        run.AnnotationId = object.value("AnnotationId").toString();
        runs.append(run);
    }
    return runs;
}

// Positions are passed on unchanged, so the brush must supply them within 0 to 1 in ascending
// order, as QGradient requires.
QGradientStops gradientStops(PPTBrush const &brush)
{
    QGradientStops stops;
    for (const auto &stop : brush.gradientColor)
        stops.append(QGradientStop(stop.position, ElementTool::ToColor(stop.color)));
    return stops;
}

// Start and end of a linear gradient whose direction is `angle` degrees,
// clockwise from upwards, across rect.
QLinearGradient linearGradient(double angle, QRectF const &rect)
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // tan(0) is 0 and would make the slope below infinite, so the upward gradient is built
    // directly.
    if (angle == 0)
        return QLinearGradient(QPointF(x + w / 2, y + h), QPointF(x + w / 2, y));

    // Rectangle coordinates: X to the right from the left edge, Y upwards from
    // the top edge (the bottom edge lies at -h); the line Y = kX + c runs
    // through the centre.
    const double k = 1 / std::tan(angle * GradientPi / 180);
    const double c = -h / 2 - k * w / 2;
    // The diagonal's angle above the horizontal, in degrees, so 90 - t is the direction from the
    // centre to the top right corner. For a 200 x 100 rectangle t is about 26.6, and directions
    // from 0 to about 63.4 leave through the top edge.
    const double t = std::atan(h / w) * 180 / GradientPi;
    // Where the line crosses the four edges, extended if need be; the branches below pick the pair
    // lying on the rectangle. With w = 200, h = 100 and 45 degrees, k is 1 and c is -150, so
    // bottom is (50, -100) and top is (150, 0).
    const QPointF bottom((-h - c) / k, -h), top(-c / k, 0);
    const QPointF left(0, c), right(w, k * w + c);

    QPointF start(w / 2, -h / 2), end(w / 2, -h / 2);
    // Neighbouring ranges share their limits. There the line runs through two corners, so either
    // branch gives the same points, up to rounding.
    if (angle <= 90 - t || angle >= 270 + t) {
        start = bottom;
        end = top;
    } else if (angle >= 90 - t && angle <= 90 + t) {
        start = left;
        end = right;
    } else if (angle >= 90 + t && angle <= 270 - t) {
        start = top;
        end = bottom;
    } else if (angle >= 270 - t && angle <= 270 + t) {
        start = right;
        end = left;
    }
    // Y pointed upwards until here; subtracting it returns to Qt's downward axis. The 45 degree
    // example runs from (x + 50, y + 100) to (x + 150, y).
    return QLinearGradient(QPointF(x + start.x(), y - start.y()), QPointF(x + end.x(), y - end.y()));
}
} // namespace

ProtetyTypes ElementTool::GetBaseShapePropertyType()
{
    return ItemProperty::flags(ItemProperty::CloseShape);
}

QColor ElementTool::ToColor(QString const &text)
{
    int alpha = 255, red, green, blue;
    if (text.size() == 7) {
        red = hexGroup(text, 1);
        green = hexGroup(text, 3);
        blue = hexGroup(text, 5);
    } else if (text.size() == 9) {
        alpha = hexGroup(text, 1);
        red = hexGroup(text, 3);
        green = hexGroup(text, 5);
        blue = hexGroup(text, 7);
    } else {
        return QColor(Qt::black);
    }
    // Two hexadecimal digits cannot exceed 255, but a group such as "-1" parses as a negative
    // number and is caught here.
    if (!inByteRange(alpha) || !inByteRange(red) || !inByteRange(green) || !inByteRange(blue))
        return QColor();
    return QColor(red, green, blue, alpha);
}

QString ElementTool::ColorToStr(QColor const &color)
{
    // Padding to two digits keeps the groups at the fixed positions ToColor reads. Red 255 with
    // alpha 128 becomes "#80ff0000", which ToColor turns back into the same colour.
    const auto hex = [](int value) { return QString("%1").arg(value, 2, 16, QLatin1Char('0')); };
    QString text("#");
    if (color.alpha() != 255)
        text += hex(color.alpha());
    return text + hex(color.red()) + hex(color.green()) + hex(color.blue());
}

QBrush ElementTool::GetSolidOrGradBrush(PPTBrush const &brush, QRectF const &rect)
{
    if (brush.type == "solid")
        return QBrush(ToColor(brush.color));
    if (brush.type != "gradient")
        return QBrush();

    if (brush.gradientType == "radial") {
        const int w = static_cast<int>(rect.width());
        const int h = static_cast<int>(rect.height());
        // Half the diagonal as radius lets the circle reach the corners: 300 x 400 gives 500 / 2 =
        // 250. Centre and radius are in the coordinates of rect, so the brush fits only a shape
        // drawn there.
        QRadialGradient gradient(rect.center(), std::sqrt(double(w) * w + double(h) * h) / 2);
        gradient.setStops(gradientStops(brush));
        return QBrush(gradient);
    }
    // A brush without a gradient type is treated as linear; an unknown type falls through to the
    // empty brush.
    if (brush.gradientType.isEmpty() || brush.gradientType == "linear") {
        QLinearGradient gradient = linearGradient(brush.gradientRotate, rect);
        gradient.setStops(gradientStops(brush));
        return QBrush(gradient);
    }
    return QBrush();
}

QString ElementTool::GetGraphicsTypeName(GraphicsItemType kind)
{
    switch (kind) {
    case GIT_Shape:
    case GIT_Line:
        return "geometry";
    case GIT_Text:
        return "text";
    default:
        return "unknown";
    }
}

QString ElementTool::GetTypeName(QString const &name)
{
    if (name == "line")
        return QCoreApplication::translate("ElementTool", "直线");
    if (name == "arrow")
        return QCoreApplication::translate("ElementTool", "箭头");
    if (name.isEmpty())
        return QCoreApplication::translate("ElementTool", "图形");
    return QStringLiteral("图形");
}

void ElementTool::GetPenStyle(PPTElement *element, GraphicsItemType kind, GraphicsSource source, QPen &pen)
{
    if (!element || !hasPenAndBrush(kind))
        return;
    auto &outline = element->shape.outline;

    // An unlisted style leaves the pen with the style the caller gave it.
    if (outline.style == "solid")
        pen.setStyle(Qt::SolidLine);
    else if (outline.style == "dot")
        pen.setStyle(Qt::DotLine);
    else if (outline.style == "dash")
        pen.setStyle(Qt::DashLine);
    else if (outline.style == "dashDot")
        pen.setStyle(Qt::DashDotLine);

    // Must come before the colour is read, since an empty name gives an invalid colour. The
    // fallback stays in the element, so on the next call source no longer decides the colour.
    if (outline.brush.color.isEmpty())
        outline.brush.color = isLineSource(source) ? QStringLiteral("blue") : QString(TransparentColor);
    QColor color;
    // ToColor would not do here: "blue" has neither of the lengths it parses and would come out
    // black.
    color.setNamedColor(outline.brush.color);
    pen.setColor(color);

    if (outline.width != 0) {
        // The fraction is dropped: 2.7 gives a pen 2 wide.
        pen.setWidth(static_cast<int>(outline.width));
    } else if (isLineSource(source)) {
        outline.width = 2.0;
        pen.setWidth(2);
    } else {
        // A pen of width 0 is cosmetic in Qt and still draws a one-pixel line, so it is the
        // transparent colour that hides the outline. The element keeps its own colour text.
        pen.setColor(QColor(TransparentColor));
        pen.setWidth(0);
    }
}

void ElementTool::GetBrushStyle(PPTElement const *element, GraphicsItemType kind, QBrush &brush)
{
    if (!element || !hasPenAndBrush(kind))
        return;
    const auto &fill = element->shape.fill;
    // The fill type is not examined here; gradients are built by GetSolidOrGradBrush. A fill that
    // is not working still gets a solid pattern, but with alpha 0, so it shows nothing.
    brush.setColor(fill.isWorking ? ToColor(fill.color) : QColor(TransparentWhite));
    brush.setStyle(Qt::SolidPattern);
}

ElementTool::PPTElement *ElementTool::FillDefaultElementData(GraphicsItemType kind, GraphicsSource source,
                                                             QString const &name, ProtetyTypes flags)
{
    if (kind == GIT_PenPath || kind == GIT_Poem)
        return nullptr;

    auto *element = new PPTElement;
    element->name = GetTypeName(name);
    element->type = GetGraphicsTypeName(kind);

    // This block and the text block are independent: an element with both flags gets both sets of
    // defaults.
    if (flags.testFlag(PT_ShapeData)) {
        auto &shape = element->shape;
        shape.shapeType = name;
        shape.outline.brush.isWorking = true;
        if (isLineSource(source)) {
            shape.outline.style = "solid";
            shape.outline.width = 2.0;
            shape.outline.brush.type = "solid";
            shape.outline.brush.color = DefaultShapeColor;
            shape.outline.lineBegin = "noEnd";
            shape.outline.lineEnd = "noEnd";
        } else if (source == GS_Rect || source == GS_Icon) {
            shape.fill.isWorking = true;
            shape.fill.type = "solid";
            shape.fill.color = DefaultShapeColor;
            // No outline colour is set here. As long as it is empty, GetPenStyle makes it
            // transparent, so the shape shows its fill without a visible border.
            shape.outline.style = "solid";
            shape.outline.width = 1.0;
        }
        shape.shadow.isWorking = true;
        element->reflection.isWorking = true;
    }

    if (flags.testFlag(PT_TextStyle)) {
        auto &style = element->text.style;
        style.fontName = "Microsoft YaHei UI";
        style.fontSize = 12.0;
        style.fill.isWorking = true;
        style.fill.type = "solid";
        style.fill.color = "#FF000000";
        style.lineHeight = 0;
        style.wordSpace = 0;
        style.opacity = 0;
        style.indent = 0;
        style.bold = false;
        style.underline = false;
        style.strikethrough = false;
        style.superscript = false;
        style.subscript = false;
        element->shape.shadow.isWorking = true;
        element->reflection.isWorking = true;
    }
    return element;
}

PoemData ElementTool::GetPoemData(QString const &text)
{
    PoemData poem;
    if (text.isEmpty())
        return poem;

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "Json格式错误！" << error.error;
        return poem;
    }
    // Valid JSON whose root is an array gives an empty object here, not an error.
    const QJsonObject root = document.object();

    // An explicit null keeps the field's default. An absent key reads as undefined, which is not
    // null, and so sets an empty string.
    const auto readString = [&root](const char *key, QString &field) {
        const QJsonValue value = root.value(key);
        if (!value.isNull())
            field = value.toString();
    };
    const QJsonValue theme = root.value("theme");
    if (!theme.isNull())
        poem.theme = theme.toInt();
    readString("title", poem.title);
    readString("introduce", poem.introduce);
    readString("wiki", poem.wiki);
    readString("author", poem.author);
    readString("authorIntroduce", poem.authorIntroduce);
    readString("authorWiki", poem.authorWiki);
    readString("describe", poem.describe);
    readString("audio", poem.audio);

    const QJsonValue paragraphs = root.value("paragraphs");
    if (!paragraphs.isNull()) {
        const QJsonArray list = paragraphs.toArray();
        for (const QJsonValue &entry : list) {
            const QJsonObject paragraph = entry.toObject();
            // Both lists grow by one per entry, even when a part is missing and yields no runs, so
            // a paragraph and its translation share the same index.
            poem.paragraphs.append(poemInlines(paragraph.value("content").toObject()));
            poem.translations.append(poemInlines(paragraph.value("translation").toObject()));
        }
    }
    return poem;
}
