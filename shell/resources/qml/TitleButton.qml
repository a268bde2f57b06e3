import QtQuick 2.15
import QtQuick.Controls 2.15

// A window button of the title bar: its icon, swapped for the hover icon while
// the pointer is over it.
Button {
    id: button

    property real size: 24
    property url normalIcon: ""
    property url hoverIcon: ""
    property bool pointerInside: false

    width: size
    height: size
    padding: 0
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0

    contentItem: Image {
        source: button.pointerInside ? button.hoverIcon : button.normalIcon
        sourceSize: Qt.size(button.width * 2, button.height * 2)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    background: Rectangle {
        color: "transparent"

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            cursorShape: Qt.PointingHandCursor
            onEntered: button.pointerInside = true
            onExited: button.pointerInside = false
        }
    }
}
