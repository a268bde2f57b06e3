#include "pages/PPTEditSliderData.h"

#include "canvas/BaseGraphicsItem.h"
#include "pages/AnimationData.h"
#include "pages/WorkingKeys.h"

#include <QSet>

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

void PPTEditSliderData::addWorkingCopies(const QList<PPTElement> &list, const GroupPlacement &placement,
                                         WorkingKeys &keys, QStringList *members)
{
    for (const PPTElement &element : list) {
        const QString key = keys.next(element.id);
        if (element.group.isEmpty()) {
            // A page built again keeps the copies its items point to.
            if (!elementMap.contains(key)) {
                // A member takes the turn and the opacity of the groups around it.
                auto *copy = new PPTElement(element);
                copy->id = key;
                const QPointF centre =
                    placement.turn.map(QRectF(element.left, element.top, element.width, element.height).center());
                copy->left = centre.x() - element.width / 2;
                copy->top = centre.y() - element.height / 2;
                copy->rotate = element.rotate + placement.rotation;
                copy->opacity = element.opacity * placement.opacity;
                elementMap.insert(key, copy);
            }
            if (members) {
                members->append(key);
                m_placements.insert(key, placement);
            }
            continue;
        }
        if (!elementMap.contains(key))
            elementMap.insert(key, new PPTElement(element));
        // The group turns about its own centre, inside the groups around it.
        const QPointF centre = QRectF(element.left, element.top, element.width, element.height).center();
        const QTransform turn = QTransform::fromTranslate(-centre.x(), -centre.y()) *
                                QTransform().rotate(element.rotate) *
                                QTransform::fromTranslate(centre.x(), centre.y()) * placement.turn;
        QStringList groupMembers;
        addWorkingCopies(element.group,
                         {turn, placement.rotation + element.rotate, placement.opacity * element.opacity}, keys,
                         &groupMembers);
        m_groupMembers.insert(key, groupMembers);
        if (members)
            *members += groupMembers;
    }
}

void PPTEditSliderData::appendShown(const QList<PPTElement> &list, WorkingKeys &keys, QList<PPTElement *> &shown) const
{
    for (const PPTElement &listed : list) {
        const QString key = keys.next(listed.id);
        // A group shows nothing of its own: its members stand in its place.
        if (!listed.group.isEmpty())
            appendShown(listed.group, keys, shown);
        else if (PPTElement *working = getElementByID(key))
            shown.append(working);
    }
}

QList<PPTEditSliderData::PPTElement *> PPTEditSliderData::shownElements() const
{
    QList<PPTElement *> shown;
    WorkingKeys keys(elements);
    appendShown(elements, keys, shown);
    return shown;
}

void PPTEditSliderData::initData()
{
    WorkingKeys keys(elements);
    addWorkingCopies(elements, GroupPlacement(), keys, nullptr);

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
        // An animation of a group plays on all its members at once; the list
        // is the group's own, shared, so a page of many animations on one
        // large group holds it once.
        data->unitMembers = m_groupMembers.value(animation.elId);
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
    WorkingKeys keys(elements);
    saveElements(elements, keys);
}

void PPTEditSliderData::saveElements(QList<PPTElement> &list, WorkingKeys &keys) const
{
    for (PPTElement &element : list) {
        const QString key = keys.next(element.id);
        const PPTElement *copy = elementMap.value(key, nullptr);
        if (!copy) {
            // Its members keep their places in the keys all the same.
            saveElements(element.group, keys);
            continue;
        }
        const QString id = element.id;
        const double fileOpacity = element.opacity;
        QList<PPTElement> members = std::move(element.group);
        element = *copy;
        element.id = id;
        element.group = std::move(members);
        if (!element.group.isEmpty()) {
            saveElements(element.group, keys);
            continue;
        }
        const auto placed = m_placements.constFind(key);
        if (placed == m_placements.constEnd())
            continue;
        // Back into the group's frame: the turns and the fading taken off.
        const QPointF centre =
            placed->turn.inverted().map(QRectF(copy->left, copy->top, copy->width, copy->height).center());
        element.left = centre.x() - copy->width / 2;
        element.top = centre.y() - copy->height / 2;
        element.rotate = copy->rotate - placed->rotation;
        // Under a group of no opacity the member's own cannot be told.
        element.opacity = qFuzzyIsNull(placed->opacity) ? fileOpacity : copy->opacity / placed->opacity;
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

QSet<QString> PPTEditSliderData::entranceTargets() const
{
    QSet<QString> targets;
    QSet<QString> groupsDone;
    for (const AnimationStep &step : qAsConst(animationSteps)) {
        for (const AnimationData *data : step) {
            if (!data || data->GetType() != AnimationEntrance)
                continue;
            if (data->unitMembers.isEmpty()) {
                targets.insert(data->GetShapeID());
                continue;
            }
            // A group's members once, however often the group enters.
            if (groupsDone.contains(data->GetShapeID()))
                continue;
            groupsDone.insert(data->GetShapeID());
            for (const QString &member : data->unitMembers)
                targets.insert(member);
        }
    }
    return targets;
}

void PPTEditSliderData::updateAnimationState()
{
    for (const QString &target : entranceTargets()) {
        if (BaseGraphicsItem *item = queryItem(target))
            item->setVisible(false);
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

void PPTEditSliderData::giveBackItems()
{
    deleteDetachedItems();
    // The build wrote defaults into the copies its items point to.
    qDeleteAll(elementMap);
    elementMap.clear();
    m_groupMembers.clear();
    m_placements.clear();
    WorkingKeys keys(elements);
    addWorkingCopies(elements, GroupPlacement(), keys, nullptr);
    visited = false;
}
