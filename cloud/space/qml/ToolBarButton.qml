import QtQuick 2.15

// An icon and a text on the tool bar, with a light background while hovered.
Rectangle {
    id: button

    property url icon
    property string text

    signal clicked()

    radius: page.vw(4)
    color: area.containsMouse ? "#F6F6F6" : "transparent"

    Row {
        anchors.centerIn: parent
        spacing: page.vw(6)

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: page.vw(16)
            height: page.vw(16)
            source: button.icon
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: "#666666"
            font.pixelSize: page.vw(14)
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
