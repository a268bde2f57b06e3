/*
 * Carries both sides of a stamp's erasure, picture and outline, for whoever applies the record.
 * Each value has its own setter, and one left unset reads back as a null pixmap or an empty path.
 * Qt shares pixmap and path data implicitly, so storing them here copies no pixels up front.
 */
#pragma once

#include "undo/BaseRecord.h"

#include <QPainterPath>
#include <QPixmap>

// A pattern-pen stamp partly erased: its picture and outline before and after.
class RecordPenTuAnItemChangeData : public BaseRecord
{
public:
    explicit RecordPenTuAnItemChangeData(int type);

    QPixmap getOriPixmap() const { return m_oriPixmap; }
    void setOriPixmap(QPixmap const &pixmap) { m_oriPixmap = pixmap; }
    QPixmap getNewPixmap() const { return m_newPixmap; }
    void setNewPixmap(QPixmap const &pixmap) { m_newPixmap = pixmap; }
    QPainterPath getOriPath() const { return m_oriPath; }
    void setOriPath(QPainterPath const &path) { m_oriPath = path; }
    QPainterPath getNewPath() const { return m_newPath; }
    void setNewPath(QPainterPath const &path) { m_newPath = path; }

private:
    QPixmap m_oriPixmap;
    QPixmap m_newPixmap;
    QPainterPath m_oriPath;
    QPainterPath m_newPath;
};
