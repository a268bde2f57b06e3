#pragma once

#include "undo/BaseRecord.h"

#include <QMap>
#include <QVariant>

// Property names of the restyling records.
namespace RecordProperty {
constexpr const char *BorderColor = "borderColorStr";   // QString colour text
constexpr const char *BorderSize = "borderSize";        // double width
constexpr const char *BorderTypeName = "borderTypeStr"; // QString "solid", "dot", "dash"
constexpr const char *BorderType = "borderType";        // int Qt::PenStyle
constexpr const char *FillColor = "fillColorStr";       // QString colour text
} // namespace RecordProperty

// A border or fill property changed: old and new values by property name.
class RecordShapePropertyData : public BaseRecord
{
    Q_OBJECT
public:
    explicit RecordShapePropertyData(int type);

    void setOldData(QString const &key, QVariant const &value) { m_oldValues.insert(key, value); }
    void setNewData(QString const &key, QVariant const &value) { m_newValues.insert(key, value); }
    // Invalid when the key is absent.
    QVariant getOldData(QString const &key) const { return m_oldValues.value(key); }
    QVariant getNewData(QString const &key) const { return m_newValues.value(key); }
    // The first key of the new values (in key order); empty when there is none.
    QString getProperName() const;

private:
    QMap<QString, QVariant> m_oldValues;
    QMap<QString, QVariant> m_newValues;
};
