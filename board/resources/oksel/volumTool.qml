// The volume pop-up of the audio players; the board window shows it for the
// player that asked last and connects sigVolumChange to that player.
import QtQuick 2.13
import QtQuick.Window 2.13

Item {
    id: root

    property real ratio: Screen.width / 1920.0
    property int mVolumValue: 30

    signal sigVolumChange(var volum)

    function vw(px) { return Math.max(1, px * ratio) }
    function setVolum(value) { volumSlider.value = value }

    width: vw(160)
    height: vw(48)

    Rectangle {
        anchors.fill: parent
        color: "#cc333333"
        radius: root.vw(8)

        MediaSlider {
            id: volumSlider
            objectName: "volumSlider"
            anchors.left: parent.left
            anchors.leftMargin: root.vw(11)
            anchors.verticalCenter: parent.verticalCenter
            width: root.vw(130)
            from: 0
            to: 100
            value: root.mVolumValue
            grooveHeight: root.vw(4)
            grooveRadius: root.vw(2)
            playedRadius: root.vw(2)
            handleSize: root.vw(16)
            onDragged: root.sigVolumChange(value)
        }
    }
}
