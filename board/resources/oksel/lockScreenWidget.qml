import QtQuick 2.15
import QtQuick.Window 2.15

// The lock page: black over the whole board; a tap on the lock unlocks.
Rectangle {
    id: root

    signal unLock()

    function vw(px) {
        return Math.max(1, px * Screen.width / 1920)
    }

    color: "#000000"

    Item {
        anchors.centerIn: parent
        width: vw(160)
        height: vw(160 + 24 + 30)

        Column {
            anchors.fill: parent
            spacing: 0

            Image {
                objectName: "lockIcon"
                width: vw(160)
                height: vw(160)
                source: "qrc:/mainwindow/moreTools/qv_icon_teaching_suoping1@2x.png"

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.unLock()
                }
            }

            Text {
                topPadding: vw(24)
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("已锁定白板")
                font.pixelSize: vw(20)
                font.bold: true
                color: "#FFFFFF"
            }
        }
    }
}
