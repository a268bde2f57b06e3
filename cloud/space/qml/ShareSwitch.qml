import QtQuick 2.15

// The "加密" switch: grey with the knob at the left while off, blue with the
// knob at the right while on.
Rectangle {
    id: toggle

    property bool on: false

    signal clicked()

    width: page.vw(32)
    height: page.vw(18)
    radius: height / 2
    color: on ? "#1486FA" : "#CCCCCC"

    Rectangle {
        x: toggle.on ? toggle.width - width - page.vw(2) : page.vw(2)
        anchors.verticalCenter: parent.verticalCenter
        width: page.vw(14)
        height: page.vw(14)
        radius: width / 2
        color: "#FFFFFF"
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: toggle.clicked()
    }
}
