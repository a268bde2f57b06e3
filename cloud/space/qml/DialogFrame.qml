import QtQuick 2.15
import QtQuick.Window 2.15
import QtGraphicalEffects 1.15

// The frame of the page's dialogs: a frameless, transparent window modal to
// the page, holding a white card with a drop shadow and a close icon. Each
// time it shows it centres itself on the page widget; pressing on the card and
// moving drags it. The close icon closes without calling any callback.
Window {
    id: frame

    default property alias content: card.data
    property alias card: card
    property alias closeIcon: closeImage
    // The close icon was clicked (before the frame closes).
    signal closeClicked()

    flags: Qt.Dialog | Qt.FramelessWindowHint
    modality: Qt.WindowModal
    color: "transparent"

    onVisibleChanged: {
        if (visible) {
            x = ($nubra.width - width) / 2 + $nubra.x
            y = ($nubra.height - height) / 2 + $nubra.y
        }
    }

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.margins: page.vw(10)
        radius: page.vw(4)
        color: "#FFFFFF"
        layer.enabled: true
        layer.effect: DropShadow {
            radius: page.vw(4)
            samples: 8
            color: "#331C2379"
        }

        MouseArea {
            property point pressedAt
            anchors.fill: parent
            onPressed: pressedAt = Qt.point(mouse.x, mouse.y)
            onPositionChanged: {
                frame.x += mouse.x - pressedAt.x
                frame.y += mouse.y - pressedAt.y
            }
        }

        Image {
            id: closeImage
            objectName: "closeIcon"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: page.vw(6)
            anchors.rightMargin: page.vw(6)
            width: page.vw(24)
            height: page.vw(24)
            source: "qrc:/Nubra/images/close.png"
            z: 1

            MouseArea {
                objectName: "closeArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    frame.closeClicked()
                    frame.close()
                }
            }
        }
    }
}
