import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15

// The row menu of the recycle bin: "永久删除" alone, which acts at once.
Popup {
    id: menu

    signal deleteBtnClicked()

    // The choice is handed on once the menu has closed.
    property bool chosen: false

    onClosed: {
        if (chosen) {
            chosen = false
            deleteBtnClicked()
        }
    }

    width: page.vw(98)
    // Kept inside the page, shadow and all, where a row's more button sits
    // too near its edge for the menu to open below the button as it is.
    margins: page.vw(16)
    padding: 0
    topPadding: page.vw(4)
    bottomPadding: page.vw(4)

    background: Rectangle {
        radius: page.vw(4)
        color: "#FFFFFF"
        layer.enabled: true
        layer.effect: DropShadow {
            radius: page.vw(16)
            samples: 32
            color: "#313B4140"
        }
    }

    contentItem: Item {
        implicitWidth: page.vw(98)
        implicitHeight: page.vw(38)

        Text {
            anchors.centerIn: parent
            text: qsTr("永久删除")
            color: "#E94747"
            font.pixelSize: page.vw(14)
        }

        MouseArea {
            objectName: "permanentDeleteItem"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                menu.chosen = true
                menu.close()
            }
        }
    }
}
