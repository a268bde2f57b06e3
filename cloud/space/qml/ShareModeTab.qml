import QtQuick 2.15

// One mode tab of the share dialog: blue text and a blue bar at its foot while
// current.
Item {
    id: tab

    property string text
    property bool current: false

    signal clicked()

    width: page.vw(56)
    height: page.vw(34)

    Text {
        anchors.centerIn: parent
        text: tab.text
        color: tab.current ? "#1486FA" : "#222222"
        font.pixelSize: page.vw(14)
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: page.vw(4)
        radius: page.vw(2)
        color: "#1486FA"
        visible: tab.current
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: tab.clicked()
    }
}
