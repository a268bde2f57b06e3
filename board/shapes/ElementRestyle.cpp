/*
 * Swaps single style fields of an element through one shared template, exchange. Each public
 * function only supplies a lambda that picks the field.
 */
#include "shapes/ElementRestyle.h"

namespace ElementRestyle {

namespace {

// Writes value into the field that `field` selects and returns the old value.
template <typename Value, typename Field>
Value exchange(PPTElement *element, Field field, const Value &value, const Reapply &reapply)
{
    if (!element)
        return Value();
    // A copy, taken before the write. The callback runs after the write, so it sees the new value.
    const Value old = field(*element);
    field(*element) = value;
    reapply();
    return old;
}

} // namespace

QString borderColor(PPTElement *element, const QString &color, const Reapply &reapply)
{
    // The lambda must return a reference; a deduced return type would be a copy, and the
    // assignment in exchange would not reach the element.
    return exchange(
        element, [](PPTElement &e) -> QString & { return e.shape.outline.brush.color; }, color, reapply);
}

double borderWidth(PPTElement *element, double width, const Reapply &reapply)
{
    return exchange(
        element, [](PPTElement &e) -> double & { return e.shape.outline.width; }, width, reapply);
}

QString borderStyle(PPTElement *element, const QString &style, const Reapply &reapply)
{
    return exchange(
        element, [](PPTElement &e) -> QString & { return e.shape.outline.style; }, style, reapply);
}

QString fillColor(PPTElement *element, const QString &color, const Reapply &reapply)
{
    return exchange(
        element, [](PPTElement &e) -> QString & { return e.shape.fill.color; }, color, reapply);
}

} // namespace ElementRestyle
