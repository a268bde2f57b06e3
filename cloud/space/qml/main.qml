import QtQuick 2.15
import QtQuick.Window 2.15

// The cloud-space page: the courseware, teaching-plan and recycle-bin views,
// one shown at a time, and the page's one tool tip. Sizes are design pixels of
// a 1920-pixel wide screen, converted by vw().
Item {
    id: page
    objectName: "nubraPage"

    property real ratio: Screen.width / 1920
    property string curView: "courseware"

    function vw(px) {
        return Math.max(px * ratio, 1)
    }

    CoursewareView {
        objectName: "coursewareView"
        anchors.fill: parent
        visible: page.curView === "courseware"
        onViewChanged: page.curView = view
    }

    TeachingPlanView {
        objectName: "teachingPlanView"
        anchors.fill: parent
        visible: page.curView === "teachingPlan"
        onViewChanged: page.curView = view
    }

    RecycleBinView {
        objectName: "recycleBinView"
        anchors.fill: parent
        visible: page.curView === "recycleBin"
        onViewChanged: page.curView = view
    }

    CommonToolTip {
        id: commonToolTip
        objectName: "commonToolTip"
    }
}
