import QtQuick 2.15

// A white button with a 1-pixel border in its text colour (the batch buttons).
Rectangle {
    id: button

    property string text
    property color textColor: "#1486FA"

    signal clicked()

    width: page.vw(72)
    height: page.vw(34)
    radius: page.vw(4)
    color: "#FFFFFF"
    border.width: 1
    border.color: textColor

    Text {
        anchors.centerIn: parent
        text: button.text
        color: button.textColor
        font.pixelSize: page.vw(14)
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
