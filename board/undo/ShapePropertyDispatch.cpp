// Undo and redo of restyling records: the stored border or fill value goes
// back through the item's own restyling (BaseGraphicsItem::restore*).

#include "undo/RecordToolkit.h"

#include "canvas/BaseGraphicsItem.h"
#include "undo/RecordShapePropertyData.h"

#include <QVariant>

namespace {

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
        applied = item->restoreBorderColor(value.toString());
    } else if (name == QLatin1String(RecordProperty::BorderType) ||
               name == QLatin1String(RecordProperty::BorderTypeName)) {
        QString style;
        applied = styleName(value, &style) && item->restoreBorderStyle(style);
    } else if (name == QLatin1String(RecordProperty::BorderSize)) {
        applied = item->restoreBorderWidth(value.toDouble());
    } else if (name == QLatin1String(RecordProperty::FillColor)) {
        applied = item->restoreFillColor(value.toString());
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
