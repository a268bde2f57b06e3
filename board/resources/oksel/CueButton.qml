// A cue-point button of the media faces: its text in a thin frame, white
// when it is the current one or under the pointer, light grey otherwise.
import QtQuick 2.13

Rectangle {
    id: button

    property real ratio: 1
    property string label
    property bool current: false
    readonly property bool lit: current || mouse.containsMouse

    signal clicked()

    width: 52 * ratio
    height: 22 * ratio
    radius: 4 * ratio
    color: "transparent"
    border.width: 1
    border.color: lit ? "#FFFFFF" : "#DDDDDD"

    Text {
        anchors.centerIn: parent
        text: button.label
        font.pixelSize: 14 * button.ratio
        color: button.lit ? "#FFFFFF" : "#DDDDDD"
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
