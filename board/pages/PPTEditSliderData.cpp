#include "pages/PPTEditSliderData.h"

#include "canvas/BaseGraphicsItem.h"
#include "pages/AnimationData.h"

#include <utility>

namespace {

const QLatin1String kOnPageClick("onPageClick");
const QLatin1String kWithPrevious("withPrevious");
const QLatin1String kAfterPrevious("afterPrevious");

AnimationType animationKind(const QString &type)
{
    if (type == QLatin1String("out"))
        return AnimationExit;
    if (type == QLatin1String("action"))
        return AnimationEmphasis;
    return AnimationEntrance;
}

} // namespace

PPTEditSliderData::PPTEditSliderData() = default;

PPTEditSliderData::~PPTEditSliderData()
{
    qDeleteAll(elementMap);
    for (const AnimationStep &step : qAsConst(animationSteps))
        qDeleteAll(step);
}

void PPTEditSliderData::addWorkingCopies(const QList<PPTElement> &list)
{
    for (const PPTElement &element : list) {
        if (!elementMap.contains(element.id))
            elementMap.insert(element.id, new PPTElement(element));
        addWorkingCopies(element.group);
    }
}

void PPTEditSliderData::appendShown(const QList<PPTElement> &list, QList<PPTElement *> &shown) const
{
    for (const PPTElement &listed : list) {
        // A group shows nothing of its own: its members stand in its place.
        if (!listed.group.isEmpty())
            appendShown(listed.group, shown);
        else if (PPTElement *working = getElementByID(listed.id))
            shown.append(working);
    }
}

QList<PPTEditSliderData::PPTElement *> PPTEditSliderData::shownElements() const
{
    QList<PPTElement *> shown;
    appendShown(elements, shown);
    return shown;
}

void PPTEditSliderData::initData()
{
    addWorkingCopies(elements);

    AnimationStep current;
    for (const PPTAnimation &animation : qAsConst(animations)) {
        if (animation.trigger == kOnPageClick && !current.isEmpty()) {
            animationSteps.append(current);
            current.clear();
        }
        // Any other trigger belongs to no step and never plays.
        if (animation.trigger != kOnPageClick && animation.trigger != kWithPrevious &&
            animation.trigger != kAfterPrevious)
            continue;
        auto *data = new AnimationData(animationKind(animation.type));
        data->record = animation;
        data->playID = animation.id;
        data->SetName(animation.effect);
        data->SetShapeID(animation.elId);
        current.append(data);
    }
    if (!current.isEmpty())
        animationSteps.append(current);
}

PPTEditSliderData::PPTElement *PPTEditSliderData::getElementByID(const QString &id) const
{
    return elementMap.value(id, nullptr);
}

void PPTEditSliderData::addElement(PPTElement *element)
{
    if (!element || elementMap.contains(element->id))
        return;
    elementMap.insert(element->id, new PPTElement(*element));
    elements.append(*element);
}

void PPTEditSliderData::updateElement(PPTElement *element)
{
    if (!element)
        return;
    if (PPTElement *copy = elementMap.value(element->id, nullptr))
        *copy = *element;
}

int PPTEditSliderData::firstIndexOf(const QString &id) const
{
    if (id.isEmpty())
        return -1;
    for (int i = 0; i < elements.size(); ++i) {
        if (elements.at(i).id == id)
            return i;
    }
    return -1;
}

void PPTEditSliderData::removeElement(const QString &id)
{
    const int index = firstIndexOf(id);
    if (index >= 0)
        elements.removeAt(index);
}

void PPTEditSliderData::saveElement()
{
    for (PPTElement &element : elements) {
        if (const PPTElement *copy = elementMap.value(element.id, nullptr))
            element = *copy;
    }
}

void PPTEditSliderData::topElement(const PPTElement *element)
{
    if (!element)
        return;
    const int index = firstIndexOf(element->id);
    if (index >= 0 && index == elements.size() - 1)
        return;
    // An element that is not in the list yet is only added on top.
    if (index >= 0)
        elements.removeAt(index);
    elements.append(*element);
}

void PPTEditSliderData::bottomElement(const PPTElement *element)
{
    if (!element)
        return;
    const int index = getElementIndex(element);
    if (index == 0)
        return;
    // An element that is not in the list yet is only added at the bottom.
    if (index > 0)
        elements.removeAt(index);
    elements.prepend(*element);
}

int PPTEditSliderData::getElementIndex(const PPTElement *element) const
{
    if (!element)
        return 0;
    return firstIndexOf(element->id);
}

void PPTEditSliderData::addDrawItem(const QString &uid, BaseGraphicsItem *item)
{
    if (!item || drawItems.contains(uid))
        return;
    drawItems.insert(uid, item);
}

BaseGraphicsItem *PPTEditSliderData::queryItem(const QString &uid) const
{
    return drawItems.value(uid, nullptr);
}

void PPTEditSliderData::removeDrawItem(const QString &uid)
{
    drawItems.remove(uid);
}

void PPTEditSliderData::updateAnimationState()
{
    for (const AnimationStep &step : qAsConst(animationSteps)) {
        for (const AnimationData *data : step) {
            if (!data || data->GetType() != AnimationEntrance)
                continue;
            if (BaseGraphicsItem *item = queryItem(data->GetShapeID()))
                item->setVisible(false);
        }
    }
}

void PPTEditSliderData::deleteDetachedItems()
{
    const QHash<QString, BaseGraphicsItem *> items = std::exchange(drawItems, {});
    for (BaseGraphicsItem *item : items) {
        // A child goes with its parent.
        if (!item->scene() && !item->parentItem())
            delete item;
    }
}
