import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15

// The drop-down of the link's validity: shows the current entry's text; its
// list offers every entry of `entries` ({text, timeScope}). The list opens
// below the box, or above it where the dialog's window ends too soon (the
// window would cut it off).
Rectangle {
    id: box

    property var entries: []
    property int currentIndex: 0

    signal chosen(int index)

    width: page.vw(78)
    height: page.vw(28)
    radius: page.vw(4)
    color: "#FFFFFF"
    border.width: 1
    border.color: "#DDDDDD"

    Text {
        objectName: "timeScopeText"
        x: page.vw(6)
        anchors.verticalCenter: parent.verticalCenter
        text: box.entries.length > box.currentIndex ? box.entries[box.currentIndex].text : ""
        color: "#666666"
        font.pixelSize: page.vw(14)
    }

    Image {
        anchors.right: parent.right
        anchors.rightMargin: page.vw(8)
        anchors.verticalCenter: parent.verticalCenter
        width: page.vw(8)
        height: page.vw(4)
        source: "qrc:/Nubra/images/arrowDown.png"
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: list.open()
    }

    Popup {
        id: list
        objectName: "timeScopeList"
        onAboutToShow: {
            const gap = page.vw(4)
            const bottom = box.mapToItem(null, 0, box.height + gap + height).y
            y = bottom <= box.Window.height ? box.height + gap : -height - gap
        }
        width: page.vw(80)
        height: page.vw(136)
        padding: 0
        background: Rectangle {
            radius: page.vw(4)
            color: "#FFFFFF"
            border.width: 1
            border.color: "#E4E4E4"
        }

        contentItem: Column {
            Repeater {
                model: box.entries

                delegate: Item {
                    objectName: "timeScopeEntry_" + modelData.timeScope
                    width: page.vw(80)
                    height: page.vw(34)

                    Text {
                        anchors.centerIn: parent
                        text: modelData.text
                        color: entryArea.containsMouse ? "#1486FA" : "#666666"
                        font.pixelSize: page.vw(14)
                    }

                    MouseArea {
                        id: entryArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            list.close()
                            box.chosen(index)
                        }
                    }
                }
            }
        }
    }
}
