import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15

// The row menu: rename, move, new copy (files only) and delete. It closes on
// any choice.
Menu {
    id: menu

    property bool newCopyBtnVisible: true

    signal renameBtnClicked()
    signal moveBtnClicked()
    signal newCopyBtnClicked()
    signal deleteBtnClicked()

    width: page.vw(98)
    padding: 0
    topPadding: page.vw(4)
    bottomPadding: page.vw(4)

    background: Rectangle {
        implicitWidth: page.vw(98)
        radius: page.vw(4)
        color: "#FFFFFF"
        layer.enabled: true
        layer.effect: DropShadow {
            radius: page.vw(16)
            samples: 32
            color: "#313B4140"
        }
    }

    CommonMenuItem {
        objectName: "renameItem"
        text: qsTr("重命名")
        onTriggered: menu.renameBtnClicked()
    }

    CommonMenuItem {
        objectName: "moveItem"
        text: qsTr("移动到")
        onTriggered: menu.moveBtnClicked()
    }

    CommonMenuItem {
        objectName: "newCopyItem"
        text: qsTr("新建副本")
        visible: menu.newCopyBtnVisible
        height: visible ? implicitHeight : 0
        onTriggered: menu.newCopyBtnClicked()
    }

    CommonMenuItem {
        objectName: "deleteItem"
        text: qsTr("删除")
        onTriggered: menu.deleteBtnClicked()
    }
}
