import QtQuick 2.15

// One entry of the row menu: centred text, blue while the pointer is on it.
Item {
    id: entry

    property string text

    signal clicked()

    width: page.vw(98)
    height: page.vw(38)

    Text {
        anchors.centerIn: parent
        text: entry.text
        color: area.containsMouse ? "#1486FA" : "#666666"
        font.pixelSize: page.vw(14)
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: entry.clicked()
    }
}
