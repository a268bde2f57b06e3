import QtQuick 2.15

// The trail of opened folders. The root always shows; the deepest folders show
// as far as they fit, and "..." stands for those left out between them. Every
// entry but the last goes back to its folder.
Item {
    id: trail

    property var dirList: []
    property var showDirList: []

    signal entryClicked(string id)

    function entryText(entry, first) {
        return (first ? "" : " / ") + (entry.resourceName === undefined ? "" : entry.resourceName)
    }

    function fit() {
        const entries = trail.dirList
        if (entries.length === 0) {
            showDirList = []
            return
        }
        const available = trail.width
        let used = measure.itemAt(0).width + page.vw(30)
        const shown = [entries[0]]
        for (let i = entries.length - 1; i >= 1; --i) {
            used += measure.itemAt(i).width
            if (used >= available)
                break
            shown.splice(1, 0, entries[i])
        }
        if (shown.length < entries.length)
            shown.splice(1, 0, { id: -1, resourceName: "..." })
        showDirList = shown
    }

    // The whole trail laid out once, unseen, to measure its entries.
    Row {
        opacity: 0
        enabled: false
        onWidthChanged: trail.fit()

        Repeater {
            id: measure
            model: trail.dirList
            TrailText { text: trail.entryText(modelData, index === 0) }
        }
    }

    onWidthChanged: fit()
    onDirListChanged: Qt.callLater(fit)

    Row {
        anchors.verticalCenter: parent.verticalCenter

        Repeater {
            model: trail.showDirList

            TrailText {
                readonly property bool last: index === trail.showDirList.length - 1
                objectName: "trailEntry_" + index
                text: trail.entryText(modelData, index === 0)
                color: area.containsMouse && !last ? "#444444" : "#888888"

                MouseArea {
                    id: area
                    anchors.fill: parent
                    enabled: !parent.last
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: trail.entryClicked(String(modelData.id))
                }
            }
        }
    }
}
