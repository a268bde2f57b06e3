#pragma once

#include <QPoint>

#include <functional>

// A drag of a media player by its face, in global pixels. The faces report
// the pointer in the player's own coordinates, which the player maps to
// global ones itself (a face's own mapping is wrong once the player moved).
// Every report is the offset from the press point: while moving with
// isRecord false, and at the release, when the pointer moved along either
// axis, with isRecord true. A click without movement reports nothing.
class PlayerDrag
{
public:
    using Report = std::function<void(double offsetX, double offsetY, bool isRecord)>;

    explicit PlayerDrag(Report report);

    void press(const QPoint &global);
    void moveTo(const QPoint &global);
    // Whether the pointer moved since the press (a drag, not a click).
    bool release(const QPoint &global);

private:
    Report m_report;
    double m_pressX = 0;
    double m_pressY = 0;
    bool m_pressed = false;
};
