import QtQuick 2.15

// A text action of a row ("下载", "分享", "接受", "忽略"), 72 x 24.
Item {
    id: button

    property string text
    property color textColor: "#444444"
    // "下载" and "分享" turn blue on a light background while hovered.
    property bool hoverable: true

    signal clicked()

    width: page.vw(72)
    height: page.vw(24)

    Rectangle {
        anchors.centerIn: parent
        width: label.implicitWidth + page.vw(18) + page.vw(8)
        height: label.implicitHeight + 2 * page.vw(6)
        radius: page.vw(4)
        color: button.hoverable && area.containsMouse ? "#EEEEEE" : "transparent"

        Text {
            id: label
            x: page.vw(18)
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.hoverable && area.containsMouse ? "#1486FA" : button.textColor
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
