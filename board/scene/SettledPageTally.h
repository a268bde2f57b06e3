#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// How the board view's paints went while the pen wrote: served from the
// settled page's picture (with the strokes' own pieces), or painted from the
// page's items. With TAVLO_PAINT_TALLY naming a file, the counts are written
// there a moment after they change, for a benchmark that watches the
// program from outside.
class SettledPageTally : public QObject
{
    Q_OBJECT
public:
    explicit SettledPageTally(QObject *parent = nullptr);

    void noteServed();
    void noteFellBack();
    int served() const { return m_served; }
    int fellBack() const { return m_fellBack; }

private:
    void changed();
    void write() const;

    int m_served = 0;
    int m_fellBack = 0;
    QString m_file;
    QTimer m_writeSoon;
};
