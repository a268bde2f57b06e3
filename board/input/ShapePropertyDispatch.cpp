// Undo and redo of restyling records: the stored border or fill value goes
// back through the restyling operation of the item's class, chosen by type().

#include "RecordToolkit.h"

#include "BaseCloseGraphicsItem.h"
#include "CustomPathItem.h"
#include "GeometryLineItem.h"
#include "PenPathItem.h"
#include "RecordShapePropertyData.h"

#include <QColor>
#include <QVariant>

namespace {

// The item as class T when its type() says it is one. The rich text item
// shares the closed shapes' type() without being a board item, so the cast
// is always checked.
template <typename T> T *itemAs(BaseGraphicsItem *item, int type)
{
    return item->type() == type ? dynamic_cast<T *>(item) : nullptr;
}

// Each dispatch says whether a handler took the value; the previous value the
// handler returns is not needed here.
bool dispatchBorderColor(BaseGraphicsItem *item, const QString &colorText)
{
    QColor color;
    color.setNamedColor(colorText);
    if (auto *line = itemAs<GeometryLineItem>(item, BoardItemType::Line))
        line->onBorderColorChanged(colorText);
    else if (auto *shape = itemAs<BaseCloseGraphicsItem>(item, BoardItemType::CloseShape))
        shape->onBorderColorChanged(colorText);
    else if (auto *stroke = itemAs<CustomPathItem>(item, BoardItemType::CustomPath))
        stroke->onBorderColorChanged(color);
    else if (auto *piece = itemAs<PenPathItem>(item, BoardItemType::PenPath))
        piece->onBorderColorChanged(color);
    else
        return false;
    return true;
}

bool dispatchBorderStyle(BaseGraphicsItem *item, const QString &style)
{
    if (auto *line = itemAs<GeometryLineItem>(item, BoardItemType::Line))
        line->onBorderTypeChanged(style);
    else if (auto *shape = itemAs<BaseCloseGraphicsItem>(item, BoardItemType::CloseShape))
        shape->onBorderTypeChanged(style);
    else
        return false;
    return true;
}

bool dispatchBorderWidth(BaseGraphicsItem *item, int width)
{
    if (auto *line = itemAs<GeometryLineItem>(item, BoardItemType::Line))
        line->onBorderSizeChanged(width);
    else if (auto *shape = itemAs<BaseCloseGraphicsItem>(item, BoardItemType::CloseShape))
        shape->onBorderSizeChanged(width);
    else
        return false;
    return true;
}

bool dispatchFillColor(BaseGraphicsItem *item, const QString &colorText)
{
    auto *shape = itemAs<BaseCloseGraphicsItem>(item, BoardItemType::CloseShape);
    if (!shape)
        return false;
    shape->onFillColorChanged(QColor(), colorText);
    return true;
}

// The element's name of a line style stored as text, or as a Qt::PenStyle
// number; false for a number that has no name.
bool styleName(const QVariant &value, QString *name)
{
    if (value.type() == QVariant::String) {
        *name = value.toString();
        return true;
    }
    switch (value.toInt()) {
    case Qt::SolidLine:
        *name = QStringLiteral("solid");
        return true;
    case Qt::DotLine:
        *name = QStringLiteral("dot");
        return true;
    case Qt::DashLine:
        *name = QStringLiteral("dash");
        return true;
    case Qt::DashDotLine:
        *name = QStringLiteral("dashDot");
        return true;
    default:
        return false;
    }
}

void applyProperty(const QString &name, const QVariant &value, BaseGraphicsItem *item)
{
    bool applied = false;
    if (name == QLatin1String(RecordProperty::BorderColor)) {
        applied = dispatchBorderColor(item, value.toString());
    } else if (name == QLatin1String(RecordProperty::BorderType) ||
               name == QLatin1String(RecordProperty::BorderTypeName)) {
        QString style;
        applied = styleName(value, &style) && dispatchBorderStyle(item, style);
    } else if (name == QLatin1String(RecordProperty::BorderSize)) {
        applied = dispatchBorderWidth(item, static_cast<int>(value.toDouble()));
    } else if (name == QLatin1String(RecordProperty::FillColor)) {
        applied = dispatchFillColor(item, value.toString());
    }
    if (applied)
        item->update();
}

} // namespace

void RecordToolkit::ShapePropertyUndo(RecordShapePropertyData *record, BaseGraphicsItem *item)
{
    if (!record || !item)
        return;
    const QString name = record->getProperName();
    applyProperty(name, record->getOldData(name), item);
}

void RecordToolkit::ShapePropertyRedo(RecordShapePropertyData *record, BaseGraphicsItem *item)
{
    if (!record || !item)
        return;
    const QString name = record->getProperName();
    applyProperty(name, record->getNewData(name), item);
}
