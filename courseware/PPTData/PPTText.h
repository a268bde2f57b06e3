#pragma once

#include "PPTData/PPTBrush.h"
#include "PPTData/PPTReflection.h"
#include "PPTData/PPTShadow.h"

#include <QList>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Character and paragraph style.
struct PPTTextStyle
{
    QString fontName;
    double fontSize = 0;
    PPTBrush fill;
    QString background;
    QString outline;
    double lineHeight = 0;
    double wordSpace = 0;
    double opacity = 0;
    PPTShadow shadow;
    PPTReflection reflection;
    bool bold = false;
    bool em = false;
    bool underline = false;
    bool strikethrough = false;
    bool superscript = false;
    bool subscript = false;
    QString align;
    double indent = 0;
    QString bullet;
};

// One run of text in one style.
struct PPTInline
{
    QString text;
    PPTTextStyle style;
};

struct PPTParagraph
{
    QList<PPTInline> inlines;
    PPTTextStyle style;
};

// The rich text of a text element or the inner text of a shape.
struct PPTText
{
    QList<PPTParagraph> paragraphs;
    QString anchor;
    QString verticalType;
    PPTTextStyle style;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
