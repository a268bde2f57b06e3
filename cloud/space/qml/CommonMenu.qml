import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15

// The row menu: rename, move, new copy (files only) and delete. It closes on
// any choice.
Popup {
    id: menu

    property bool newCopyBtnVisible: true

    signal renameBtnClicked()
    signal moveBtnClicked()
    signal newCopyBtnClicked()
    signal deleteBtnClicked()

    // The choice is handed on once the menu has closed, so that a popup it
    // opens (the name editor) is not closed with it.
    property string chosen

    function choose(entry) {
        chosen = entry
        close()
    }

    onClosed: {
        const entry = chosen
        chosen = ""
        if (entry === "rename")
            renameBtnClicked()
        else if (entry === "move")
            moveBtnClicked()
        else if (entry === "newCopy")
            newCopyBtnClicked()
        else if (entry === "delete")
            deleteBtnClicked()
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
        implicitHeight: deleteItem.y + deleteItem.height

        CommonMenuItem {
            id: renameItem
            objectName: "renameItem"
            text: qsTr("重命名")
            onClicked: menu.choose("rename")
        }

        CommonMenuItem {
            id: moveItem
            objectName: "moveItem"
            y: renameItem.y + renameItem.height
            text: qsTr("移动到")
            onClicked: menu.choose("move")
        }

        CommonMenuItem {
            id: newCopyItem
            objectName: "newCopyItem"
            y: moveItem.y + moveItem.height
            visible: menu.newCopyBtnVisible
            height: visible ? page.vw(38) : 0
            text: qsTr("新建副本")
            onClicked: menu.choose("newCopy")
        }

        CommonMenuItem {
            id: deleteItem
            objectName: "deleteItem"
            y: newCopyItem.y + newCopyItem.height
            text: qsTr("删除")
            onClicked: menu.choose("delete")
        }
    }
}
