import QtQuick 2.15
import QtQuick.Window 2.15
import QtGraphicalEffects 1.15

// The QR code of the share link beside the share dialog, with a button that
// copies it to the clipboard. Not modal; it closes once it holds no focused
// item any more (another window was activated).
Window {
    id: popup

    property string link

    flags: Qt.Dialog | Qt.FramelessWindowHint
    color: "transparent"
    width: page.vw(188)
    height: page.vw(258)

    onActiveFocusItemChanged: {
        if (visible && activeFocusItem === null)
            close()
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: page.vw(10)
        radius: page.vw(4)
        color: "#FFFFFF"
        focus: true
        layer.enabled: true
        layer.effect: DropShadow {
            radius: page.vw(4)
            samples: 8
            color: "#331C2379"
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter

            Item {
                width: 1
                height: page.vw(10)
            }

            Text {
                width: page.vw(126)
                anchors.horizontalCenter: parent.horizontalCenter
                wrapMode: Text.Wrap
                lineHeight: 0.7
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("扫二维码，打开链接即可分享给你的好友")
                color: "#666666"
                font.pixelSize: page.vw(14)
            }

            Item {
                width: 1
                height: page.vw(8)
            }

            Item {
                width: page.vw(128)
                height: page.vw(128)
                anchors.horizontalCenter: parent.horizontalCenter

                Image {
                    objectName: "qrImage"
                    anchors.fill: parent
                    visible: popup.link !== ""
                    fillMode: Image.PreserveAspectFit
                    sourceSize: Qt.size(page.vw(128), page.vw(128))
                    source: popup.link !== "" ? "image://GrapImageProvider/" + popup.link : ""
                }
            }

            Item {
                width: 1
                height: page.vw(4)
            }

            Rectangle {
                objectName: "copyQrButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.vw(128)
                height: page.vw(30)
                border.width: 1
                border.color: "#DDDDDD"

                Text {
                    anchors.centerIn: parent
                    text: qsTr("复制二维码")
                    color: "#444444"
                    font.pixelSize: page.vw(14)
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        if ($qrcode.copy(popup.link))
                            commonToolTip._show(qsTr("复制成功"))
                    }
                }
            }
        }
    }
}
