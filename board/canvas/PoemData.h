#pragma once

#include <QList>
#include <QString>

// One run of text in a poem line or in its translation.
struct PeomInlineData
{
    QString Text;
    bool IsImportant = false;
    bool IsAnnotation = false;
    QString AnnotationId;
};

// One classical poem, read from the poem text of a courseware element.
struct PoemData
{
    int theme = 0;
    QString title;
    QString introduce;
    QString wiki;
    QString author;
    QString authorIntroduce;
    QString authorWiki;
    QString describe;
    QString audio;
    QList<QList<PeomInlineData>> paragraphs;   // one entry per paragraph
    QList<QList<PeomInlineData>> translations; // one entry per paragraph
};
