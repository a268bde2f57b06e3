import QtQuick 2.15
import QtQuick.Controls 2.15
import GlobalModule 1.0

// The folder picker of the move operations: every folder of the view's
// resource type as a tree under the root. "确定" hands the picked folder's id
// to the caller ("" when none is picked), "取消" calls the cancel callback, the
// close icon closes only.
DialogFrame {
    id: dialog

    property string curId: ""
    property var confirmCB: null
    property var cancelCB: null
    property alias dirTree: treeManager.dirTree
    property alias resourceType: treeManager.resourceType
    // Ids of the nodes whose sub-list is hidden; every node starts expanded.
    property var collapsed: ({})
    readonly property var rows: flatten(treeManager.dirTree, collapsed)

    function _show(confirmCB, cancelCB) {
        curId = ""
        collapsed = {}
        treeManager.search()
        dialog.confirmCB = confirmCB
        dialog.cancelCB = cancelCB
        show()
        raise()
    }

    // The shown nodes in order, each with its level and whether it has
    // children; the sub-lists of collapsed nodes are left out.
    function flatten(tree, collapsed) {
        const shown = []
        const pending = tree.slice().reverse()
        while (pending.length > 0) {
            const node = pending.pop()
            const children = node.children || []
            shown.push({ "id": node.id, "resourceName": node.resourceName, "level": node.level,
                         "hasChildren": children.length > 0 })
            if (!collapsed[node.id]) {
                for (let i = children.length - 1; i >= 0; --i)
                    pending.push(children[i])
            }
        }
        return shown
    }

    function toggle(id) {
        const next = Object.assign({}, collapsed)
        if (next[id])
            delete next[id]
        else
            next[id] = true
        collapsed = next
    }

    width: page.vw(320)
    height: page.vw(294)

    FileDirTreeManager {
        id: treeManager
        onError: commonToolTip._show(res.code === undefined ? "" : String(res.code))
    }

    Text {
        x: page.vw(16)
        y: page.vw(12)
        text: qsTr("选择目录")
        color: "#222222"
        font.pixelSize: page.vw(12)
        font.bold: true
    }

    Text {
        x: page.vw(16)
        y: page.vw(30)
        text: qsTr("需要移动到哪个文件夹")
        color: "#666666"
        font.pixelSize: page.vw(12)
    }

    Rectangle {
        y: page.vw(58)
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.vw(268)
        height: page.vw(164)
        radius: page.vw(4)
        color: "#F4F4F5"

        ListView {
            id: tree
            objectName: "dirTreeList"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: dialog.rows
            ScrollBar.vertical: ScrollBar {}

            delegate: Rectangle {
                id: node

                readonly property var entry: modelData

                objectName: "dirNode_" + entry.id
                width: tree.width
                height: page.vw(32)
                color: dialog.curId === entry.id || hover.hovered ? "#1A1486FA" : "transparent"

                HoverHandler {
                    id: hover
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: dialog.curId = node.entry.id
                }

                Item {
                    id: arrowCell
                    objectName: "dirArrow_" + node.entry.id
                    x: page.vw(10) + node.entry.level * page.vw(22) - (width - arrow.width) / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: page.vw(18)
                    height: page.vw(18)

                    Image {
                        id: arrow
                        objectName: "dirArrowIcon"
                        anchors.centerIn: parent
                        width: page.vw(6)
                        height: page.vw(4)
                        source: "qrc:/Nubra/images/arrowDown.png"
                        opacity: node.entry.hasChildren ? 1 : 0
                        rotation: dialog.collapsed[node.entry.id] ? -90 : 0
                    }

                    MouseArea {
                        anchors.fill: parent
                        enabled: node.entry.hasChildren
                        cursorShape: Qt.PointingHandCursor
                        onClicked: dialog.toggle(node.entry.id)
                    }
                }

                Row {
                    x: arrowCell.x + (arrowCell.width + arrow.width) / 2 + page.vw(6)
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: page.vw(6)

                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: page.vw(16)
                        height: page.vw(14)
                        source: "qrc:/Nubra/images/dirFolder.png"
                    }

                    Text {
                        objectName: "dirName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, node.width - parent.x - page.vw(22))
                        elide: Text.ElideRight
                        text: node.entry.resourceName
                        color: "#222222"
                        font.pixelSize: page.vw(12)
                    }
                }
            }
        }
    }

    Row {
        y: page.vw(234)
        anchors.right: parent.right
        anchors.rightMargin: page.vw(16)
        spacing: page.vw(8)

        DialogButton {
            objectName: "cancelButton"
            width: page.vw(66)
            height: page.vw(24)
            fontSize: 12
            text: qsTr("取消")
            onClicked: {
                dialog.close()
                if (dialog.cancelCB)
                    dialog.cancelCB()
            }
        }

        DialogButton {
            objectName: "confirmButton"
            primary: true
            width: page.vw(66)
            height: page.vw(24)
            fontSize: 12
            text: qsTr("确定")
            onClicked: {
                const picked = dialog.curId
                dialog.close()
                if (dialog.confirmCB)
                    dialog.confirmCB(picked)
            }
        }
    }
}
