import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// A drop-down list in its own frameless window, opened under a field; it hides
// as soon as it loses the focus.
Window {
    id: list
    // Entries (maps), the member each row shows, and the test for the row of
    // the current entry (none when null).
    property var model: []
    property string textRole: "text"
    property var isCurrent: null
    property bool clickable: true
    property int maxRows: 10

    signal picked(var entry)

    function openBelow(field) {
        var corner = field.mapToGlobal(0, field.height)
        x = corner.x
        y = corner.y + vw(2)
        show()
        requestActivate()
        view.forceActiveFocus()
    }

    width: vw(160)
    height: Math.max(Math.min(view.count, maxRows), 1) * vw(26)
    flags: Qt.FramelessWindowHint | Qt.Tool
    color: "#00000000"

    onActiveFocusItemChanged: {
        if (!activeFocusItem)
            hide()
    }

    Rectangle {
        anchors.fill: parent
        radius: vw(2)
        border.width: 1
        border.color: "#E4E4E4"
        color: "#FFFFFF"
    }

    ListView {
        id: view
        anchors.fill: parent
        clip: true
        focus: true
        model: list.model
        ScrollBar.vertical: ScrollBar {
            policy: view.count > list.maxRows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        delegate: Rectangle {
            readonly property bool current: list.isCurrent ? list.isCurrent(modelData) : false
            objectName: "choice_" + index
            width: view.width
            height: vw(26)
            color: current ? "#1A1486FA" : "transparent"
            Text {
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: vw(10)
                text: modelData[list.textRole] === undefined ? "" : modelData[list.textRole]
                font.pixelSize: vw(12)
                color: parent.current ? "#1486FA" : "#666666"
            }
            MouseArea {
                anchors.fill: parent
                enabled: list.clickable
                cursorShape: list.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: {
                    list.picked(modelData)
                    list.hide()
                }
            }
        }
    }
}
