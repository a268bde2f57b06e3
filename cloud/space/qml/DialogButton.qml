import QtQuick 2.15

// "取消" (secondary) and "确定" (primary) of the dialogs, 96 x 32 unless sized
// otherwise.
Rectangle {
    id: button

    property string text
    property bool primary: false
    property int fontSize: 14

    signal clicked()

    width: page.vw(96)
    height: page.vw(32)
    radius: page.vw(4)
    border.width: primary ? 0 : 1
    border.color: area.containsMouse || area.pressed ? "#55A9FF" : "#DDDDDD"
    color: primary ? (area.pressed ? "#106BC8" : (area.containsMouse ? "#439EFB" : "#1486FA"))
                   : (area.pressed ? "#C5E1FF" : (area.containsMouse ? "#E6F2FF" : "#F4F4F5"))

    Text {
        anchors.centerIn: parent
        text: button.text
        color: button.primary ? "#FEFEFE" : (area.containsMouse || area.pressed ? "#55A9FF" : "#888888")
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
