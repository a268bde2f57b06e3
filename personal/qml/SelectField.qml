import QtQuick 2.15
import QtQuick.Controls 2.15

// A field that shows the chosen entry and opens a choice list when clicked;
// it takes no typing.
TextField {
    id: field
    signal clicked

    width: vw(160)
    height: vw(26)
    readOnly: true
    leftPadding: vw(6)
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    font.pixelSize: vw(12)
    color: "#666666"
    background: Rectangle {
        radius: vw(2)
        border.width: 1
        border.color: "#DDDDDD"
    }

    Image {
        anchors.right: parent.right
        anchors.rightMargin: vw(8)
        anchors.verticalCenter: parent.verticalCenter
        width: vw(6)
        height: vw(4)
        source: "qrc:/Selvik/images/qv_icon_print_lower@2x.png"
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: field.clicked()
    }
}
