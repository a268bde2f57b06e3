import QtQuick 2.15
import QtQuick.Controls 2.15

// A navigation button of the side bar: icon and text beside it (wide style) or
// text under it (narrow style).
Button {
    id: button

    property int styleSheet: 1
    property url iconSource: ""
    property bool pointerInside: false

    function vm(w) { return w * $ratio }

    checkable: true
    height: styleSheet === 1 ? vm(44) : vm(64)
    padding: 0
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0

    background: Rectangle {
        radius: vm(4)
        color: button.checked ? "#E9ECF1" : (button.pointerInside ? "#F1F3F6" : "transparent")

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            cursorShape: Qt.PointingHandCursor
            onEntered: button.pointerInside = true
            onExited: button.pointerInside = false
        }
    }

    contentItem: Item {
        Image {
            objectName: "sideButtonIcon"
            x: button.styleSheet === 1 ? vm(10) : vm(15)
            y: button.styleSheet === 1 ? vm(5) : vm(6)
            width: vm(34)
            height: vm(34)
            sourceSize: Qt.size(vm(34), vm(34))
            source: button.iconSource
            smooth: true
        }

        Text {
            objectName: "sideButtonText"
            x: button.styleSheet === 1 ? vm(55) : 0
            y: button.styleSheet === 1 ? 0 : vm(42)
            width: button.styleSheet === 1 ? vm(150) : parent.width
            height: button.styleSheet === 1 ? parent.height : vm(20)
            horizontalAlignment: button.styleSheet === 1 ? Text.AlignLeft : Text.AlignHCenter
            verticalAlignment: button.styleSheet === 1 ? Text.AlignVCenter : Text.AlignTop
            text: button.text
            font.family: $fontFamily
            font.pixelSize: vm(14)
            color: "#222222"
        }
    }
}
