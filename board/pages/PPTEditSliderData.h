#pragma once

#include "PPTData/PPTSlide.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTransform>

class AnimationData;
class BaseGraphicsItem;
class WorkingKeys;

// The board's model of one page: a courseware slide (its fields come first)
// plus what the board needs to show and play it: working copies of the
// elements (the board items point to them), the page's board items, its
// animation steps, a thumbnail path and whether the board has built the
// page's items yet. The elements list is in paint order, the first lowest.
class PPTEditSliderData : public Bralen::Kesh_Desktop::PPTData::PPTSlide
{
public:
    using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;
    using PPTAnimation = Bralen::Kesh_Desktop::PPTData::PPTAnimation;
    using AnimationStep = QList<AnimationData *>;

    PPTEditSliderData();
    // Frees the working copies and the animation records; board items are
    // not the page's to delete.
    ~PPTEditSliderData();
    PPTEditSliderData(const PPTEditSliderData &) = delete;
    PPTEditSliderData &operator=(const PPTEditSliderData &) = delete;

    // Builds the element table (group members included) and the animation
    // steps from the slide fields; called once, after they are set. Each
    // courseware animation gives one record; that of a group names its
    // members (AnimationData::targets), on each of which it plays.
    void initData();

    void setPPTImg(const QString &path) { pptImg = path; }
    QString getPPTImg() const { return pptImg; }
    void clear() {}

    PPTElement *getElementByID(const QString &id) const;
    // The working copies the board shows, in paint order: a group is
    // replaced by its members (to any depth), each of which stands on its own
    // at the place the courseware gives it on the page.
    QList<PPTElement *> shownElements() const;
    void addElement(PPTElement *element);
    void updateElement(PPTElement *element);
    void removeElement(const QString &id);
    // Writes the working copies back into the elements they were made from,
    // group members into their groups: what a group's turn and opacity gave
    // a member is taken off again, and a group keeps its member list.
    void saveElement();
    void topElement(const PPTElement *element);
    void bottomElement(const PPTElement *element);
    // Position in elements of the first entry with the element's id; 0 for
    // null and -1 when no entry has that id.
    int getElementIndex(const PPTElement *element) const;

    void addDrawItem(const QString &uid, BaseGraphicsItem *item);
    BaseGraphicsItem *queryItem(const QString &uid) const;
    void removeDrawItem(const QString &uid);
    // The ids of the board items that an entrance animation of some step
    // shows: its element, or the members of the group it names. A group
    // entering in many steps is gone through once.
    QSet<QString> entranceTargets() const;
    // Hides the entrance targets.
    void updateAnimationState();
    // For whoever frees the page: deletes its board items that stand in no
    // graphics scene (a scene deletes its own) and forgets them all.
    void deleteDetachedItems();
    // A page left as its build made it gives its items back: they are
    // deleted (none may stand in a scene) and the working copies made again
    // from the elements, so that its next showing builds it as its first
    // did.
    void giveBackItems();

    // Working copies by element id (see workingKey), owned.
    QHash<QString, PPTElement *> elementMap;
    QString pptImg;
    // Step k is what the k-th forward click plays on this page.
    QList<AnimationStep> animationSteps;
    // Every board item of the page by uid; not owned.
    QHash<QString, BaseGraphicsItem *> drawItems;
    bool visited = false;

private:
    // What the groups around a member give its working copy.
    struct GroupPlacement
    {
        QTransform turn;
        double rotation = 0;
        double opacity = 1;
    };

    int firstIndexOf(const QString &id) const;
    // Working copies of the elements and of their group members, one each,
    // under the keys of WorkingKeys. A member's copy stands where its groups'
    // turns (each about its group's centre) put it, turned and faded by them
    // as well; members gets the keys of the members.
    void addWorkingCopies(const QList<PPTElement> &list, const GroupPlacement &placement, WorkingKeys &keys,
                          QStringList *members);
    void appendShown(const QList<PPTElement> &list, WorkingKeys &keys, QList<PPTElement *> &shown) const;
    void saveElements(QList<PPTElement> &list, WorkingKeys &keys) const;

    // The keys of the members of each group, to any depth.
    QHash<QString, QStringList> m_groupMembers;
    // By the key of each member's working copy.
    QHash<QString, GroupPlacement> m_placements;
};
