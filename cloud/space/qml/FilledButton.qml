import QtQuick 2.15

// A blue button with white text.
Rectangle {
    id: button

    property string text
    property int fontSize: 14
    property color textColor: "#FFFFFF"

    signal clicked()

    radius: page.vw(4)
    color: area.pressed ? "#106BC8" : (area.containsMouse ? "#439EFB" : "#1486FA")

    Text {
        anchors.centerIn: parent
        text: button.text
        color: button.textColor
        font.pixelSize: page.vw(button.fontSize)
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
